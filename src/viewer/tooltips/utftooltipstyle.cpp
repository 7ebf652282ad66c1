/*
 * Measures, places and paints a tooltip. Measuring and painting set their label up through the
 * same function, so that the text breaks alike in both. The frame that `getSizeHint` adds around
 * the text is what `contentRect` takes off again.
 */
#include "viewer/tooltips/utftooltipstyle.h"

#include <QPainter>

#include "viewer/drawing/kvblabeldrawer.h"
#include "viewer/util/qgeometry.h"

namespace {

/// Between a tooltip and what it is about.
constexpr int kGap = 10;

int insetOf(const UTFTooltipStyle& style) {
    return style.borderWidth + style.innerMargin;
}

/// Leaves the label as large as its text.
void initLabelDrawer(KVBLabelDrawer& label, const UTFTooltipStyle& style, std::string_view text) {
    label.setSingleLine(style.singleLine);
    label.setMaxWidth(style.singleLine ? 0 : style.maxWidth);
    label.setAbbreviation(true);
    label.setFontSize(style.fontSize, style.styleName);
    label.setBkColor({0, 0, 0}, true);
    label.setTextColor(toGUIColor(style.textColor));
    label.setUTFDisplayText(text);
    // Comes last, as the size depends on the font, width and text set above.
    label.sizeToContent();
}

// Tries the right side, then the left, then the screen's right edge, even over the trigger. On a
// screen from 0 to 999, a trigger from 100 to 899 and a width of 300 give 909, then -210, then
// 699.
int leftBeside(const QRect& trigger, int width, const QRect& screen) {
    int left = trigger.right() + kGap;
    if (screen.right() < left + width) left = trigger.left() - width - kGap;
    if (left < screen.left()) left = screen.right() - width;
    return std::max(left, screen.left());
}

}  // namespace

QSize UTFTooltipStyle::getSizeHint(std::string_view text) const {
    KVBLabelDrawer label;
    initLabelDrawer(label, *this, text);
    const int frame = 2 * insetOf(*this);
    // The limits hold for the text before the frame is added, which by default is 4 pixels each
    // way.
    return toQRect(label.getRect()).size().boundedTo({maxWidth, maxHeight}) + QSize(frame, frame);
}

QRect UTFTooltipStyle::getPosition(const QRect& trigger, QSize size, const QRect& screen) const {
    if (!placeBeside) return {trigger.topLeft() - 2 * insetOf(*this) * QPoint(1, 1), size};

    int top = trigger.bottom() + kGap;
    if (screen.bottom() < top + size.height()) top = trigger.top() - kGap - size.height();
    // With no room below or above, the window goes to the bottom of the screen, where it could
    // cover the trigger, so it has to move sideways too.
    const bool movedAside = top < screen.top();
    if (movedAside) top = screen.bottom() - size.height();

    int left = trigger.center().x();
    if (movedAside || screen.right() < left + size.width())
        left = leftBeside(trigger, size.width(), screen);
    return {QPoint(left, top), size};
}

QRect UTFTooltipStyle::contentRect(const QRect& window) const {
    // A negative inset would make the rectangle grow beyond the window.
    return window - (QMargins() + std::max(insetOf(*this), 0));
}

void UTFTooltipStyle::drawBackground(QPainter* painter, const QRect& window) const {
    // The border is what the second, smaller fill leaves uncovered.
    if (borderWidth > 0) painter->fillRect(window, borderColor);
    painter->fillRect(window - (QMargins() + std::max(borderWidth, 0)), backgroundColor);
}

void UTFTooltipStyle::drawContent(QPainter* painter, QWidget* widget, const QRect& content,
                                  std::string_view text) const {
    KVBLabelDrawer label;
    label.startWithPainter(painter);
    label.setParentWindow(widget);
    initLabelDrawer(label, *this, text);

    QRect target = content;
    target.setHeight(std::min(content.height(), label.getSize().height));
    label.setRect(toGUIRect(target));
    label.draw();
}
