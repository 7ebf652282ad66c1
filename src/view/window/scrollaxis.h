#pragma once

#include "view/window/guiwindowsystem.h"

/// The scroll position in one direction, and the bar that shows it. Positions are pixels; a long
/// range is scaled down for the bar.
class ScrollAxis {
public:
    enum class Orientation { Horizontal, Vertical };

    ScrollAxis(GUIWindowSystem& system, Orientation orientation)
        : system_(system), vertical_(orientation == Orientation::Vertical) {}

    int position() const { return position_; }

    /// The highest position.
    int limit() const { return limit_; }

    /// The positions that the bar offers.
    ScrollRange barRange() const;
    int positionOf(int barValue) const;

    /// Moves the bar, but not the window's contents.
    void setPosition(int position, bool redraw);
    void setRange(int min, int max, bool redraw);

    /// Here the range includes the page. False when the bar cannot take that.
    bool setInfo(int min, int max, int page, bool redraw);

    /// Sets the bar up for a document that is `overflow` pixels larger than the page.
    void setOverflow(int overflow, int page);

private:
    bool setBarInfo(int min, int max, int page, bool redraw);

    GUIWindowSystem& system_;
    bool vertical_;
    int position_ = 0;
    int limit_ = 100;
    double scale_ = 1;  ///< Pixels for each unit of the bar.
};
