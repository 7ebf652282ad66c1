#include "app/window/menukey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

MenuKey::MenuKey() {
    qApp->installEventFilter(this);
}

bool MenuKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    // The key reaches the window first, then the focus widget; it is taken there, once.
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus || QApplication::activePopupWidget() || !focus->isEnabled()) return false;

    // Where the menu key puts it: at the text cursor, where the widget has one.
    const QPoint place = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, place, focus->mapToGlobal(place));
    QApplication::sendEvent(focus, &request);
    return true;
}
