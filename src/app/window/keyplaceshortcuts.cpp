#include "app/window/keyplaceshortcuts.h"

#include <array>
#include <cstddef>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChar>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

namespace {

struct KeyPlace {
    quint32 code;
    Qt::Key key;
};

// The keyboard's own codes for the keys of the digit row and the three rows of letters, which stay
// where they are whatever the layout; on X and on Wayland alike. The letters are those of US keys.
constexpr std::array kDigitRow{KeyPlace{10, Qt::Key_1}, KeyPlace{11, Qt::Key_2},
                               KeyPlace{12, Qt::Key_3}, KeyPlace{13, Qt::Key_4},
                               KeyPlace{14, Qt::Key_5}, KeyPlace{15, Qt::Key_6},
                               KeyPlace{16, Qt::Key_7}, KeyPlace{17, Qt::Key_8},
                               KeyPlace{18, Qt::Key_9}, KeyPlace{19, Qt::Key_0}};
constexpr std::array kLetterRows{
    KeyPlace{24, Qt::Key_Q}, KeyPlace{25, Qt::Key_W}, KeyPlace{26, Qt::Key_E},
    KeyPlace{27, Qt::Key_R}, KeyPlace{28, Qt::Key_T}, KeyPlace{29, Qt::Key_Y},
    KeyPlace{30, Qt::Key_U}, KeyPlace{31, Qt::Key_I}, KeyPlace{32, Qt::Key_O},
    KeyPlace{33, Qt::Key_P}, KeyPlace{38, Qt::Key_A}, KeyPlace{39, Qt::Key_S},
    KeyPlace{40, Qt::Key_D}, KeyPlace{41, Qt::Key_F}, KeyPlace{42, Qt::Key_G},
    KeyPlace{43, Qt::Key_H}, KeyPlace{44, Qt::Key_J}, KeyPlace{45, Qt::Key_K},
    KeyPlace{46, Qt::Key_L}, KeyPlace{52, Qt::Key_Z}, KeyPlace{53, Qt::Key_X},
    KeyPlace{54, Qt::Key_C}, KeyPlace{55, Qt::Key_V}, KeyPlace{56, Qt::Key_B},
    KeyPlace{57, Qt::Key_N}, KeyPlace{58, Qt::Key_M}};

template <std::size_t N>
std::optional<Qt::Key> keyAt(const std::array<KeyPlace, N>& places, quint32 code) {
    for (const auto& [placeCode, key] : places) {
        if (placeCode == code) return key;
    }
    return std::nullopt;
}

/// Qt gives a letter's key as the code of its capital.
bool isLetterBeyondLatin(int key) {
    constexpr int kLastCharacter = 0x10ffff;
    if (key < 0 || key > kLastCharacter) return false;
    const auto character = static_cast<char32_t>(key);
    return QChar::isLetter(character) && QChar::script(character) != QChar::Script_Latin;
}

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

/// Opens the menu of the window's menu bar or presses the button of the window whose underlined
/// letter the key is, as Alt and that letter would where the layout gives it; none where two
/// have the letter.
bool useMnemonic(const QWidget& window, const QKeySequence& shortcut) {
    QMenuBar* bar = nullptr;
    QAction* menu = nullptr;
    QAbstractButton* button = nullptr;
    int found = 0;
    if (auto* own = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        own && own->isVisible() && own->isEnabled()) {
        for (QAction* action : own->actions()) {
            if (!action->isVisible() || !action->isEnabled() ||
                QKeySequence::mnemonic(action->text()) != shortcut)
                continue;
            bar = own;
            menu = action;
            ++found;
        }
    }
    for (QAbstractButton* candidate : window.findChildren<QAbstractButton*>()) {
        if (candidate->window() != &window || !candidate->isVisible() || !candidate->isEnabled() ||
            candidate->shortcut() != shortcut)
            continue;
        button = candidate;
        ++found;
    }
    if (found != 1) return false;
    if (menu) {
        bar->setActiveAction(menu);
    } else {
        if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::ShortcutFocusReason);
        button->animateClick();
    }
    return true;
}

}  // namespace

std::optional<QKeyCombination> keyPlaceShortcut(const QKeyEvent& press) {
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    if (!(modifiers & kCommandModifiers) ||
        (modifiers & ~(kCommandModifiers | Qt::MetaModifier | Qt::ShiftModifier)))
        return std::nullopt;
    std::optional<Qt::Key> key;
    if (isLetterBeyondLatin(press.key())) key = keyAt(kLetterRows, press.nativeScanCode());
    if (!key && !(modifiers & Qt::ShiftModifier) &&
        !(press.key() >= Qt::Key_0 && press.key() <= Qt::Key_9))
        key = keyAt(kDigitRow, press.nativeScanCode());
    if (!key) return std::nullopt;
    return QKeyCombination(modifiers, *key);
}

KeyPlaceShortcuts::KeyPlaceShortcuts() {
    qApp->installEventFilter(this);
}

bool KeyPlaceShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    const std::optional<QKeyCombination> shortcut = keyPlaceShortcut(press);
    if (!shortcut) return false;
    // The key reaches the window first, then the focus widget; it is taken there, once.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || watched != focus || QApplication::activePopupWidget()) return false;

    const QWidget& window = *focus->window();
    if (soleCommand(window, QKeySequence(press.keyCombination()))) return false;
    QKeyEvent wanted(QEvent::ShortcutOverride, shortcut->key(), shortcut->keyboardModifiers());
    wanted.ignore();
    QApplication::sendEvent(focus, &wanted);
    if (wanted.isAccepted()) {
        // As a text field takes Ctrl+C for its own copy.
        QKeyEvent asShortcut(QEvent::KeyPress, shortcut->key(), shortcut->keyboardModifiers(),
                             press.nativeScanCode(), press.nativeVirtualKey(),
                             press.nativeModifiers(), press.text(), press.isAutoRepeat(),
                             press.count(), press.device());
        QApplication::sendEvent(focus, &asShortcut);
        return true;
    }
    QAction* command = soleCommand(window, QKeySequence(*shortcut));
    if (command) {
        command->trigger();
        return true;
    }
    return shortcut->keyboardModifiers() == Qt::AltModifier &&
           useMnemonic(window, QKeySequence(*shortcut));
}
