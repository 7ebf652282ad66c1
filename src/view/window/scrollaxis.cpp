/*
 * Keeps a pixel position and mirrors it in a scroll bar whose units may be coarser. `setOverflow`
 * sets the range through `setInfo` or, if that answers false, through `setRange`. Both store
 * `limit_` and `scale_`, which later conversions use, so the range has to be set before the
 * position.
 */
#include "view/window/scrollaxis.h"

namespace {

constexpr int kMaxBarRange = 20000;

int rounded(double value) {
    return static_cast<int>(value + 0.5);
}

// A span of 50000 gives 2.5 pixels a unit; one below 20000 keeps one pixel a unit.
double scaleFor(int span) {
    return span < kMaxBarRange ? 1 : static_cast<double>(span) / kMaxBarRange;
}

}  // namespace

ScrollRange ScrollAxis::barRange() const {
    const ScrollRange bar = vertical_ ? system_.getVertScrollRange() : system_.getHorzScrollRange();
    return {positionOf(bar.min), positionOf(bar.max)};
}

int ScrollAxis::positionOf(int barValue) const {
    return rounded(scale_ * barValue);
}

void ScrollAxis::setPosition(int position, bool redraw) {
    // Stored before the bar is touched, as the bar may report back at once. The exact pixel is
    // kept: at scale 2.5, position 101 puts the bar at 40, which alone would give 100.
    position_ = position;
    const int value = rounded(position / scale_);
    vertical_ ? system_.setVertScrollbarPos(value, redraw)
              : system_.setHorzScrollbarPos(value, redraw);
    system_.notifyScrollpositionChanged();
}

void ScrollAxis::setRange(int min, int max, bool redraw) {
    limit_ = max;
    scale_ = scaleFor(max - min);
    const ScrollRange bar =
        max - min < kMaxBarRange ? ScrollRange{min, max} : ScrollRange{0, kMaxBarRange};
    vertical_ ? system_.setVertScrollbarRange(bar.min, bar.max, redraw)
              : system_.setHorzScrollbarRange(bar.min, bar.max, redraw);
    system_.notifyScrollpositionChanged();
}

bool ScrollAxis::setInfo(int min, int max, int page, bool redraw) {
    // The last page starts here: an overflow of 300 with a page of 500 arrives as max 799 and
    // gives 300 again.
    limit_ = max - page + 1;

    // A long entry has to scroll by single pixels, so only a horizontal range is scaled here.
    if (vertical_ || limit_ - min < kMaxBarRange) {
        scale_ = 1;
        return setBarInfo(min, max, page, redraw);
    }

    scale_ = scaleFor(limit_ - min);
    limit_ = positionOf(kMaxBarRange);
    const int barPage = rounded(page / scale_);
    const int barMax = barPage + kMaxBarRange - 1;
    const bool exact = positionOf(barMax) == limit_;
    return setBarInfo(0, barMax, exact ? barPage : 1, redraw) && exact;
}

bool ScrollAxis::setBarInfo(int min, int max, int page, bool redraw) {
    system_.notifyScrollpositionChanged();
    return vertical_ ? system_.setVertScrollbarInfo(min, max, page, redraw)
                     : system_.setHorzScrollbarInfo(min, max, page, redraw);
}

void ScrollAxis::setOverflow(int overflow, int page) {
    if (overflow == 0) {
        setRange(0, 0, true);
    } else if (!setInfo(0, overflow - 1 + page, page, true)) {
        vertical_ ? system_.setVertScrollbarPageHeight(page)
                  : system_.setHorzScrollbarPageWidth(page);
        setRange(0, overflow, true);
    }
    // A document that shrank pulls the position back to its new end; without overflow that is 0.
    if (overflow == 0 || position_ > limit_) setPosition(limit_, true);
}
