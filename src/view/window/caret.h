#pragma once

#include "view/window/guiwindowsystem.h"

/// Keeps track of the window system's caret, so that it is only told of real changes.
class Caret {
public:
    explicit Caret(GUIWindowSystem& system) : system_(system) {}

    bool isShown() const { return shown_; }

    /// The rectangle is in the window's coordinates.
    void showAt(const GUIRect& rect);
    void hide();
    void destroy();

private:
    GUIWindowSystem& system_;
    GUIRect rect_;  ///< Unset while there is no caret.
    bool shown_ = false;
};
