#pragma once

#include "view/window/guiwindow.h"

/// The window's canvas, ready to measure for as long as this lives. As a temporary it lasts for one
/// expression: `document.getCaretRect(*ActiveCanvas(window))`.
class GUIWindow::ActiveCanvas {
public:
    explicit ActiveCanvas(GUIWindow& window) : window_(window) {
        if (window.printCopy_) window.styleModified();
        window.activateCanvas();
    }
    ActiveCanvas(const ActiveCanvas&) = delete;
    ActiveCanvas& operator=(const ActiveCanvas&) = delete;
    ~ActiveCanvas() { window_.deactivateCanvas(); }

    GUICanvas& operator*() const { return window_.getCanvas(); }
    GUICanvas* operator->() const { return &window_.getCanvas(); }

private:
    GUIWindow& window_;
};
