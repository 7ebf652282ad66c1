/*
 * Blinks a caret by flipping one flag from a timer and asking the widget to repaint the caret's
 * rectangle; the widget's paint event then has to call paint().
 */
#include "viewer/textview/blinkingcaret.h"

#include <algorithm>

#include <QPainter>
#include <QWidget>

namespace {

constexpr int kBlinkMilliseconds = 500;
constexpr QSize kMinSize(1, 16);
constexpr QSize kMaxSize(2, 20);

}  // namespace

BlinkingCaret::BlinkingCaret(QWidget& widget) : widget_(widget) {
    timer_.setInterval(kBlinkMilliseconds);
    timer_.callOnTimeout([this] { setLit(!lit_); });
}

void BlinkingCaret::setSize(int width, int height) {
    // A size of 5 by 12 becomes 2 by 16.
    rect_.setSize(QSize(width, height).expandedTo(kMinSize).boundedTo(kMaxSize));
}

void BlinkingCaret::moveTo(QPoint position) {
    if (position == rect_.topLeft()) return;
    const bool shown = timer_.isActive();
    // Hiding comes first, so that the old place is repainted. Showing it again starts lit, with a
    // full interval ahead.
    setShown(false);
    rect_.moveTopLeft(position);
    setShown(shown);
}

void BlinkingCaret::setShown(bool shown) {
    shown ? timer_.start() : timer_.stop();
    setLit(shown);
}

void BlinkingCaret::setLit(bool lit) {
    if (std::exchange(lit_, lit) != lit) widget_.update(rect_);
}

void BlinkingCaret::paint(QPainter& painter) const {
    if (lit_) painter.fillRect(rect_, Qt::black);
}
