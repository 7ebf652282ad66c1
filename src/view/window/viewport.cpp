/*
 * Maps between window and document by two scroll positions and `displayRect_`, the document's box
 * plus its margins. A layout asks `pageSize` for its room and hands the result to `setContent`,
 * which derives both scroll ranges from the overflow. Scrolling and `reveal` compute a target,
 * clamp it and go through `scrollTo`, the one place here that moves or repaints the contents.
 */
#include "view/window/viewport.h"

#include <algorithm>

#include "view/drawing/translation.h"

namespace {

using enum GUIDirection;

constexpr int kMinStep = 10;

/// So many lines stay in view when a page is turned.
constexpr int kPageOverlapLines = 2;

/// Unlike `std::clamp`, this takes a range that is upside down.
int clampTo(int position, ScrollRange range) {
    // The lower bound is applied last and wins: 7 in {10, 4} gives 10.
    return std::max(std::min(position, range.max), range.min);
}

}  // namespace

Viewport::Viewport(GUIWindowSystem& system, const GUIRect& border, bool showScrollbars,
                   bool redrawOnScroll)
    : system_(system),
      horizontal_(system, ScrollAxis::Orientation::Horizontal),
      vertical_(system, ScrollAxis::Orientation::Vertical),
      border_(border),
      showScrollbars_(showScrollbars),
      redrawOnScroll_(redrawOnScroll) {}

GUISize Viewport::pageSize() const {
    const GUIRect client = system_.getClientRect();
    GUISize size{client.right - border_.left - border_.right,
                 client.bottom - border_.top - border_.bottom};
    // A bar that is wanted but not there yet has its width set aside now, so that the layout still
    // fits once it appears.
    if (system_.hasVertScrollbar() != showScrollbars_)
        size.width -= system_.getVertScrollbarWidth();
    // The height is counted as if there were no horizontal bar, since only `setContent` learns
    // whether the document is too wide.
    if (system_.hasHorzScrollbar()) size.height += system_.getHorzScrollbarHeight();
    return size;
}

void Viewport::setContent(const GUIRect& content, GUISize page) {
    displayRect_ = {content.left - border_.left, content.right + border_.right,
                    content.top - border_.top, content.bottom + border_.bottom};

    const int tooWide = std::max(content.width() - page.width, 0);
    const int barThickness = tooWide > 0 ? system_.getVertScrollbarWidth() : 0;
    const int tooHigh = std::max(content.height() - page.height + barThickness, 0);

    system_.enableHorzScrollbar(tooWide > 0 && showScrollbars_);
    horizontal_.setOverflow(tooWide, page.width);
    system_.enableVertScrollbar(tooHigh > 0 && showScrollbars_);
    vertical_.setOverflow(tooHigh, page.height);

    // Where bars are wanted, the vertical one stays visible but disabled without overflow, so the
    // width of the page does not change.
    if (tooHigh == 0 || !showScrollbars_) system_.showVertScrollbar(showScrollbars_);
    if (!showScrollbars_) system_.showHorzScrollbar(false);
}

GUIPoint Viewport::origin() const {
    if (!hasContent()) return {};
    // With a left margin of 10, a document starting at 0 has a box from -10; scrolled by 30, its
    // origin lies at 10 - 30 = -20.
    return {-displayRect_.left - horizontal_.position(), -displayRect_.top - vertical_.position()};
}

GUIRect Viewport::visibleRect() const {
    return system_.getClientRect() - origin();
}

bool Viewport::canScroll(GUIDirection direction) const {
    switch (direction) {
        case DirHome:
        case DirEnd: return true;
        case DirPageUp:
        case DirLineUp: return vertical_.position() > 0;
        case DirLineDown:
        case DirPageDown: return vertical_.position() < vertical_.limit();
        case DirRight: return horizontal_.position() < horizontal_.barRange().max;
        case DirLeft: return horizontal_.position() > horizontal_.barRange().min;
        default: return false;
    }
}

bool Viewport::scrollVertical(GUIDirection direction, int barValue, int lineHeight) {
    const int target = verticalTarget(direction, barValue, lineHeight);
    return scrollTo({horizontal_.position(), clampTo(target, {0, vertical_.limit()})});
}

int Viewport::verticalTarget(GUIDirection direction, int barValue, int lineHeight) const {
    const int position = vertical_.position();
    const int line = std::max(lineHeight, redrawOnScroll_ ? 1 : kMinStep);
    // A client bottom of 399 and lines of 20 give a step of 359. The minimum keeps the step
    // positive when the window is lower than the overlap.
    const int page =
        std::max(system_.getClientRect().bottom - kPageOverlapLines * lineHeight, kMinStep);
    switch (direction) {
        case DirHome: return 0;
        case DirPageUp: return position - page;
        case DirLineUp: return position - line;
        case DirLineDown: return position + line;
        case DirPageDown: return position + page;
        case DirEnd: return vertical_.limit();
        case DirPosition: return vertical_.positionOf(barValue);
        default: return position;
    }
}

bool Viewport::scrollHorizontal(GUIDirection direction, int barValue) {
    const int target = horizontalTarget(direction, barValue);
    return scrollTo({clampTo(target, horizontal_.barRange()), vertical_.position()});
}

int Viewport::horizontalTarget(GUIDirection direction, int barValue) const {
    const int position = horizontal_.position();
    const int width = system_.getClientRect().right;
    const int step = std::max(width / 10, kMinStep);
    const int page = std::max(width * 4 / 5, kMinStep);
    switch (direction) {
        case DirHome: return horizontal_.barRange().min;
        case DirPageUp: return position - page;
        case DirLineUp: return position - step;
        case DirLineDown: return position + step;
        case DirPageDown: return position + page;
        case DirEnd: return horizontal_.barRange().max;
        case DirPosition: return horizontal_.positionOf(barValue);
        default: return position;
    }
}

bool Viewport::isScrollable() const {
    return hasContent() && !(horizontal_.barRange().isEmpty() && vertical_.barRange().isEmpty());
}

bool Viewport::reveal(const GUIRect& target, Placement placement) {
    const GUIRect visible = visibleRect();
    // `Top` and `Bottom` go on even when the target is in view, since they ask for an alignment.
    if (placement == Placement::Nearest && visible.isInside(target)) return false;

    const GUIPoint toTopLeft{target.left - visible.left, target.top - visible.top};
    const GUIPoint toBottomRight{target.right - visible.right, target.bottom - visible.bottom};
    int wanted = 0;
    if (placement == Placement::Top) wanted = toTopLeft.y;
    if (placement == Placement::Bottom) wanted = toBottomRight.y;

    // With 0 to 499 visible, a target at 600 to 620 moves by min(max(0, 121), 600) = 121, just
    // enough to show its end. One at 100 to 900 moves by min(401, 100) = 100, so that its start is
    // not pushed out.
    const int dx = std::min(std::max(0, toBottomRight.x), toTopLeft.x);
    const int dy = std::min(std::max(wanted, toBottomRight.y), toTopLeft.y);
    return scrollTo({clampTo(horizontal_.position() + dx, horizontal_.barRange()),
                     clampTo(vertical_.position() + dy, vertical_.barRange())});
}

bool Viewport::scrollTo(GUIPoint position) {
    const GUIPoint shift = GUIPoint{horizontal_.position(), vertical_.position()} - position;
    // A bar that reports back the position already stored ends here, without another scroll.
    if (shift == GUIPoint{}) return false;

    redrawOnScroll_ ? system_.invalidate() : system_.scrollWindow(shift.x, shift.y);
    if (shift.x != 0) horizontal_.setPosition(position.x, true);
    if (shift.y != 0) vertical_.setPosition(position.y, true);
    return true;
}

int Viewport::pageCount() const {
    const int height = system_.getClientRect().bottom;
    // Taking 1 off first keeps an exact fit from adding a page: 798 over 399 gives 797 / 399 + 1 =
    // 2.
    return hasContent() && height > 0 ? (displayRect_.height() - 1) / height + 1 : 1;
}

int Viewport::currentPage() const {
    const int height = system_.getClientRect().bottom;
    if (!hasContent() || height <= 0) return 1;
    // With a height of 400 and a top margin of 10, page 2 begins at position 11: (11 + 400 - 10 -
    // 1) / 400 + 1 = 2.
    return (vertical_.position() + height - border_.top - 1) / height + 1;
}
