/*
 * Turns requests for a caret into calls to the window system, making a new one when the size
 * changes and keeping its show and hide calls strictly in turn.
 */
#include "view/window/caret.h"

#include <utility>

void Caret::showAt(const GUIRect& rect) {
    if (!rect_.isSet() || rect.width() != rect_.width() || rect.height() != rect_.height()) {
        destroy();
        system_.createSolidCaret(rect.width(), rect.height());
    }
    rect_ = rect;
    system_.setCaretPos(rect.left, rect.top);
    if (!std::exchange(shown_, true)) system_.showCaret();
}

void Caret::hide() {
    if (std::exchange(shown_, false)) system_.hideCaret();
}

void Caret::destroy() {
    hide();
    if (std::exchange(rect_, {}).isSet()) system_.destroyCaret();
}
