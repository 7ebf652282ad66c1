#pragma once

#include "view/window/direction.h"
#include "view/window/scrollaxis.h"

/// Which part of a laid-out document a window shows: margins, scroll positions, and the way between
/// the coordinates of the two. What scrolls answers whether anything moved.
class Viewport {
public:
    /// Where `reveal` puts its target.
    enum class Placement { Nearest, Top, Bottom };

    /// `border` holds the widths of the four margins. With `redrawOnScroll`, scrolling repaints the
    /// window in place of moving its contents.
    Viewport(GUIWindowSystem& system, const GUIRect& border, bool showScrollbars,
             bool redrawOnScroll);

    ScrollAxis& horizontal() { return horizontal_; }
    const ScrollAxis& horizontal() const { return horizontal_; }
    ScrollAxis& vertical() { return vertical_; }
    const ScrollAxis& vertical() const { return vertical_; }

    const GUIRect& border() const { return border_; }
    void setBorder(const GUIRect& border) { border_ = border; }

    /// The room for the document: the client area less margins and scroll bars.
    GUISize pageSize() const;

    /// Takes the box of a document that was laid out for that room, and sets up the scroll bars.
    void setContent(const GUIRect& content, GUISize page);
    void clearContent() { displayRect_ = {}; }
    bool hasContent() const { return displayRect_.isSet(); }

    /// That box with the margins around it; unset without content.
    const GUIRect& displayRect() const { return displayRect_; }

    /// Where the document's (0, 0) lies in the window.
    GUIPoint origin() const;

    /// The client area in the document's coordinates.
    GUIRect visibleRect() const;

    bool canScroll(GUIDirection direction) const;
    bool scrollVertical(GUIDirection direction, int barValue, int lineHeight);
    bool scrollHorizontal(GUIDirection direction, int barValue);

    /// Whether either bar has anywhere to go.
    bool isScrollable() const;

    /// Scrolls a rectangle of the document into view. Its top left wins when it is too large.
    bool reveal(const GUIRect& target, Placement placement);

    /// In heights of the window, counted from 1.
    int pageCount() const;
    int currentPage() const;

private:
    int verticalTarget(GUIDirection direction, int barValue, int lineHeight) const;
    int horizontalTarget(GUIDirection direction, int barValue) const;
    bool scrollTo(GUIPoint position);

    GUIWindowSystem& system_;
    ScrollAxis horizontal_;
    ScrollAxis vertical_;
    GUIRect border_;
    GUIRect displayRect_;
    bool showScrollbars_;
    bool redrawOnScroll_;
};
