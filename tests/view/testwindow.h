/*
 * Plays the part of a toolkit window: it draws on a `FixedCanvas` and records what `GUIWindow`
 * asks of it, such as carets, invalid rectangles and scroll bars, in public members that a test
 * reads afterwards. Tests drive it through the inherited methods, `resize` and `repaint`. A bar
 * whose value changes calls the window's scroll methods, so control can pass back and forth
 * between the two until the value stands.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "support/fixedcanvas.h"
#include "view/window/guiwindow.h"

/// A window on a `FixedCanvas`, whose scroll bars report every change back as a toolkit's do.
class TestWindow : public GUIWindow {
public:
    struct Bar {
        ScrollRange range;
        int value = 0;
        bool enabled = false;
    };

    using GUIWindow::GUIWindow;

    FixedCanvas canvas;
    GUISize size{232, 131};  ///< Room for 20 characters and 5 lines.
    // While off, `beginPaint` returns null, as if drawing were allowed only inside `paint`.
    bool drawsAnyTime = false;
    // While off, the `set...ScrollbarInfo` calls return false and leave the bar as it was.
    bool takesScrollInfo = true;

    Bar vertical, horizontal;
    std::vector<GUIRect> invalidRects;
    int invalidations = 0;
    // The sum of all shifts since construction, not the last one.
    GUIPoint scrolled;
    GUIPoint caret;
    bool caretVisible = false;
    int caretsCreated = 0;
    bool captured = false;
    int cursor = -1;

    void resize(int width, int height) {
        size = {width, height};
        onResize(width, height);
    }

    /// The texts of a repaint of the whole window.
    std::string repaint() {
        canvas.clear();
        paint(getClientRect());
        return canvas.placedTexts();
    }

    // The far edges are size - 1, so 232 by 131 gives 0 to 231 and 0 to 130.
    GUIRect getClientRect() override { return {0, size.width - 1, 0, size.height - 1}; }
    bool isValidWindow() override { return true; }
    GUICanvas& getCanvas() override { return canvas; }
    // Activations must not nest: a second one before `deactivateCanvas` fails the test.
    void activateCanvas() override { EXPECT_FALSE(std::exchange(active_, true)); }
    void deactivateCanvas() override { EXPECT_TRUE(std::exchange(active_, false)); }
    std::unique_ptr<GUIPaintState> beginPaint() override {
        return drawsAnyTime ? std::make_unique<GUIPaintState>() : nullptr;
    }

    void invalidate() override { ++invalidations; }
    void invalidateRect(const GUIRect& rect) override { invalidRects.push_back(rect); }
    void updateWindow() override {}
    void scrollWindow(int dx, int dy) override { scrolled = {scrolled.x + dx, scrolled.y + dy}; }

    void createSolidCaret(int, int) override { ++caretsCreated; }
    void destroyCaret() override {}
    void setCaretPos(int x, int y) override { caret = {x, y}; }
    void showCaret() override { caretVisible = true; }
    void hideCaret() override { caretVisible = false; }

    void setCapture() override { captured = true; }
    void releaseCapture() override { captured = false; }
    // Focus and an enabled caret are one state here.
    void setFocus() override { setCaretEnabled(true); }
    bool hasFocus() override { return caretEnabled(); }
    void setCurrentCursor(int kind) override { cursor = kind; }
    // The shift of 1000 marks a position that went through this conversion.
    GUIPoint mousePosToContextMenuPos(int x, int y) override { return {x + 1000, y}; }

    bool hasVertScrollbar() override { return false; }
    bool hasHorzScrollbar() override { return false; }
    int getVertScrollbarWidth() override { return 0; }
    int getHorzScrollbarHeight() override { return 0; }
    void enableVertScrollbar(bool on) override { vertical.enabled = on; }
    void enableHorzScrollbar(bool on) override { horizontal.enabled = on; }
    void showVertScrollbar(bool) override {}
    void showHorzScrollbar(bool) override {}
    void setVertScrollbarPos(int value, bool) override { move(vertical, value); }
    void setHorzScrollbarPos(int value, bool) override { move(horizontal, value); }
    void setVertScrollbarRange(int min, int max, bool) override { setRange(vertical, {min, max}); }
    void setHorzScrollbarRange(int min, int max, bool) override {
        setRange(horizontal, {min, max});
    }
    void setVertScrollbarPageHeight(int) override {}
    void setHorzScrollbarPageWidth(int) override {}
    bool setVertScrollbarInfo(int min, int max, int page, bool) override {
        // The largest start of a page is max - page + 1: content from 0 to 829 with a page of 130
        // can be scrolled from 0 to 700.
        return takesScrollInfo && setRange(vertical, {min, max - page + 1});
    }
    bool setHorzScrollbarInfo(int min, int max, int page, bool) override {
        return takesScrollInfo && setRange(horizontal, {min, max - page + 1});
    }
    ScrollRange getVertScrollRange() const override { return vertical.range; }
    ScrollRange getHorzScrollRange() const override { return horizontal.range; }

private:
    bool setRange(Bar& bar, ScrollRange range) {
        bar.range = range;
        // The old value may lie outside the new range; moving the bar to it clamps it and reports
        // the change if there is one.
        move(bar, bar.value);
        return true;
    }

    void move(Bar& bar, int value) {
        value = std::clamp(value, bar.range.min, bar.range.max);
        // The value is stored before the window is told, so if the window sets the bar to the same
        // value in reply, that call ends here instead of going round again.
        if (std::exchange(bar.value, value) == value) return;
        &bar == &vertical ? scrollVertical(DirPosition, value)
                          : scrollHorizontal(DirPosition, value);
    }

    bool active_ = false;
};
