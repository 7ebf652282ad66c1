#pragma once

#include <memory>

#include "base/geometry/geometry.h"

class GUICanvas;

/// Whatever the window system has to keep between `beginPaint` and `endPaint`.
class GUIPaintState {
public:
    virtual ~GUIPaintState() = default;
};

/// The lowest and the highest position of a scroll bar.
struct ScrollRange {
    int min = 0;
    int max = 0;

    bool isEmpty() const { return min == max; }
};

/// All that a `GUIWindow` needs of the window system. Coordinates are those of the client area.
class GUIWindowSystem {
public:
    virtual ~GUIWindowSystem() = default;

    /// From (0, 0) to (width - 1, height - 1): one pixel short.
    virtual GUIRect getClientRect() = 0;
    virtual bool isValidWindow() = 0;

    // The canvas.

    virtual GUICanvas& getCanvas() = 0;

    /// Between these two the canvas can measure; it need not be able to draw. They are never
    /// nested, and `GUIWindow::paint` calls neither.
    virtual void activateCanvas() = 0;
    virtual void deactivateCanvas() = 0;

    /// Lets the canvas draw outside a paint event, until `endPaint`. A window system that cannot
    /// do that answers null, as this base does: it is then asked to repaint the area instead.
    virtual std::unique_ptr<GUIPaintState> beginPaint() { return nullptr; }
    virtual void endPaint(std::unique_ptr<GUIPaintState>) {}

    /// The fonts may have changed since the canvas was last used, as they do for printing.
    virtual void styleModified() {}

    // Repainting.

    /// Both only schedule a repaint.
    virtual void invalidate() = 0;
    virtual void invalidateRect(const GUIRect& rect) = 0;

    /// Carries out the repaints that are due, or lets them happen.
    virtual void updateWindow() = 0;

    /// Moves the contents and invalidates what that uncovers.
    virtual void scrollWindow(int dx, int dy) = 0;

    // The caret.

    virtual void createSolidCaret(int width, int height) = 0;
    virtual void destroyCaret() = 0;
    virtual void setCaretPos(int x, int y) = 0;  ///< Of its top-left corner.
    virtual void showCaret() = 0;
    virtual void hideCaret() = 0;

    // Mouse and keyboard.

    virtual void setCapture() = 0;
    virtual void releaseCapture() = 0;
    virtual void setFocus() = 0;
    virtual bool hasFocus() = 0;

    /// The kinds are those of `GUIWindowNotify`.
    virtual void setCurrentCursor(int kind) = 0;
    virtual GUIPoint mousePosToContextMenuPos(int x, int y) = 0;

    // Scroll bars. One that is set may report its new value back at once, through `scrollVertical`
    // or `scrollHorizontal`.

    /// Whether the bar takes up a part of the client area.
    virtual bool hasVertScrollbar() = 0;
    virtual bool hasHorzScrollbar() = 0;

    virtual int getVertScrollbarWidth() = 0;
    virtual int getHorzScrollbarHeight() = 0;

    virtual void enableVertScrollbar(bool on) = 0;
    virtual void enableHorzScrollbar(bool on) = 0;
    virtual void showVertScrollbar(bool on) = 0;
    virtual void showHorzScrollbar(bool on) = 0;

    virtual void setVertScrollbarPos(int value, bool redraw) = 0;
    virtual void setHorzScrollbarPos(int value, bool redraw) = 0;
    virtual void setVertScrollbarRange(int min, int max, bool redraw) = 0;
    virtual void setHorzScrollbarRange(int min, int max, bool redraw) = 0;
    virtual void setVertScrollbarPageHeight(int page) = 0;
    virtual void setHorzScrollbarPageWidth(int page) = 0;

    /// Sets the page together with a range that includes it. False when the bar cannot do that.
    virtual bool setVertScrollbarInfo(int min, int max, int page, bool redraw) = 0;
    virtual bool setHorzScrollbarInfo(int min, int max, int page, bool redraw) = 0;

    /// An empty range without a bar.
    virtual ScrollRange getVertScrollRange() const = 0;
    virtual ScrollRange getHorzScrollRange() const = 0;

    /// Called after every change of a scroll position or range.
    virtual void notifyScrollpositionChanged() {}
};
