#pragma once

#include <optional>

#include "layout/atoms/atomposition.h"
#include "view/window/guiwindownotify.h"

class GUIWindowSystem;

/// Sets the mouse cursor, and tells a window's owner once about each change of what it points at.
class HoverTracker {
public:
    struct Word {
        AtomRange range;
        int attrs;
    };

    /// `notify` may be null.
    HoverTracker(GUIWindowSystem& system, GUIWindowNotify* notify)
        : system_(system), notify_(notify) {}

    void pointAt(const GUIWindowNotify::Records& anchors, const std::optional<Word>& word);

    /// The mouse is beside the text.
    void pointAtNothing();

    /// For a new document, whose anchors and words are others even where they look the same.
    void reset();

private:
    GUIWindowSystem& system_;
    GUIWindowNotify* notify_;
    GUIWindowNotify::Records anchors_;
    std::optional<AtomRange> word_;
};
