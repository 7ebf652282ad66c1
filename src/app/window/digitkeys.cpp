#include "app/window/digitkeys.h"

#include <array>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The keyboard's own codes for the keys of the digit row, which stay where they are whatever the
// layout; on X and on Wayland alike.
constexpr std::array kDigitRow{std::pair{10u, Qt::Key_1}, std::pair{11u, Qt::Key_2},
                               std::pair{12u, Qt::Key_3}, std::pair{13u, Qt::Key_4},
                               std::pair{14u, Qt::Key_5}, std::pair{15u, Qt::Key_6},
                               std::pair{16u, Qt::Key_7}, std::pair{17u, Qt::Key_8},
                               std::pair{18u, Qt::Key_9}, std::pair{19u, Qt::Key_0}};

constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier;

/// The window whose shortcut the action is: that of the widget it belongs to, or of the menu bar
/// its menu hangs from. A menu is a window of its own only while it is open.
const QWidget* ownerWindow(const QAction& action) {
    for (QObject* owner = action.parent(); owner; owner = owner->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(owner);
        if (widget && !widget->inherits("QMenu")) return widget->window();
    }
    return nullptr;
}

/// The only enabled, shown command of the window with that shortcut; none where two have it.
/// Commands whose shortcut holds only while their own widget has the focus are left to it.
QAction* soleCommand(const QWidget& window, const QKeySequence& shortcut) {
    QAction* found = nullptr;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->isEnabled() || !action->isVisible() ||
            action->shortcutContext() != Qt::WindowShortcut || ownerWindow(*action) != &window ||
            !action->shortcuts().contains(shortcut))
            continue;
        if (found) return nullptr;
        found = action;
    }
    return found;
}

}  // namespace

std::optional<QKeyCombination> digitRowShortcut(const QKeyEvent& press) {
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    if (!(modifiers & kCommandModifiers) || (modifiers & ~(kCommandModifiers | Qt::MetaModifier)))
        return std::nullopt;
    if (press.key() >= Qt::Key_0 && press.key() <= Qt::Key_9) return std::nullopt;
    for (const auto& [code, digit] : kDigitRow) {
        if (press.nativeScanCode() == code) return QKeyCombination(modifiers, digit);
    }
    return std::nullopt;
}

DigitKeys::DigitKeys() {
    qApp->installEventFilter(this);
}

bool DigitKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    const std::optional<QKeyCombination> digit = digitRowShortcut(press);
    if (!digit) return false;
    // The key reaches the window first, then the focus widget; it is taken there, once.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || watched != focus || QApplication::activePopupWidget()) return false;

    const QWidget& window = *focus->window();
    if (soleCommand(window, QKeySequence(press.keyCombination()))) return false;
    QAction* command = soleCommand(window, QKeySequence(*digit));
    if (!command) return false;
    QKeyEvent wanted(QEvent::ShortcutOverride, digit->key(), digit->keyboardModifiers());
    wanted.ignore();
    QApplication::sendEvent(focus, &wanted);
    if (wanted.isAccepted()) return false;
    command->trigger();
    return true;
}
