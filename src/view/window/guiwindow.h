#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/geometry/rgbcolor.h"
#include "layout/atoms/atomtypes.h"
#include "view/drawing/guicolor.h"
#include "view/drawing/guiimage.h"
#include "view/window/caret.h"
#include "view/window/guiwindownotify.h"
#include "view/window/guiwindowsystem.h"
#include "view/window/hovertracker.h"
#include "view/window/paging.h"
#include "view/window/viewport.h"

class AtomBase;
class ImageServer;
class SelectDocument;

/// Shows one document: lays it out for the window's width, paints, scrolls and selects. The user
/// interface derives from it, implements `GUIWindowSystem` and feeds its events in.
///
/// Points are in the window's coordinates, and positions are offsets into the markup. Without a
/// document, or before its layout, operations do nothing and answer false or an empty value.
class GUIWindow : public GUIWindowSystem {
public:
    using Direction = GUIDirection;
    using enum GUIDirection;

    static constexpr int border_ = 15;

    struct Options {
        bool showScrollbars = true;
        bool redrawOnScroll = false;  ///< Scrolling repaints all, in place of moving the contents.
        GUIColor textColor{0, 0, 0};  ///< The two colours count once `setColor` says so.
        GUIColor backgroundColor{255, 255, 255};
        GUIRect border{border_, border_, border_, border_};  ///< The widths of the margins.
    };

    /// `notify` may be null.
    explicit GUIWindow(GUIWindowNotify* notify);
    GUIWindow(GUIWindowNotify* notify, const Options& options);
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;
    ~GUIWindow() override;

    // The document and its layout.

    /// The document has been parsed, or is null. Without `relayout` it waits for `onResize`.
    virtual void setDocument(std::unique_ptr<SelectDocument> document, bool relayout = true);
    SelectDocument* document() const { return document_.get(); }
    bool isLaidOut() const;

    /// Breaks the lines for the client area. The size only has to be positive.
    virtual void onResize(int width, int height);

    /// After a change of fonts or styles, call the first and then the second.
    virtual void recombineAllStyles();
    virtual void reformat();

    /// The document's box with the margins; unset before the layout.
    const GUIRect& neededDisplayRect() const { return viewport_.displayRect(); }

    /// The widths of the margins, for the next layout.
    void setBorderRect(const GUIRect& border) { viewport_.setBorder(border); }

    /// Makes room for a picture that has arrived after the parse, and shows it. Both answer false.
    virtual bool callbackImageRead(GUIImage* image, ImageServer* server);
    virtual bool callbackImagesAvailable(ImageServer*) { return false; }

    // Painting and printing.

    /// Draws the document, but neither the margins nor the caret. The canvas must be able to draw.
    virtual bool paint(const GUIRect& rect);

    /// Prints one page of an atom, usually a copy of the document's; see `paging::drawPage`.
    virtual paging::PrintedPage drawpage(AtomBase& atom, GUICanvas& canvas, GUIPoint origin,
                                         const GUIRect& band);

    /// The height at which to break so that the atom and the margins fit into the height of `rect`.
    virtual std::optional<int> findoptimalpageHeight(AtomBase& atom, GUICanvas& canvas,
                                                     const GUIRect& rect);

    /// With `use`, these replace the document's colours of text and background.
    void setColor(const GUIColor& text, const GUIColor& background, bool use);
    void setColor(const RgbColor& text, const RgbColor& background);
    RgbColor getBackgroundColor() const;
    void setSearchMarkerColor(const RgbColor& selected, const RgbColor& normal);

    // Scrolling. `value` is that of the scroll bar, for `DirPosition`.

    virtual void scrollVertical(Direction direction, int value = 0);
    virtual void scrollHorizontal(Direction direction, int value = 0);
    bool canScroll(Direction direction) const { return viewport_.canScroll(direction); }

    int getHorzScrollPos() const { return viewport_.horizontal().position(); }
    int getVertScrollPos() const { return viewport_.vertical().position(); }
    int getHorzScrollLimit() const { return viewport_.horizontal().limit(); }
    int getVertScrollLimit() const { return viewport_.vertical().limit(); }
    int getMaxPages() const { return viewport_.pageCount(); }
    int getCurrentPage() const { return viewport_.currentPage(); }

    /// For setting positions and ranges by hand.
    Viewport& viewport() { return viewport_; }

    virtual GUIPoint mousePosToDocPos(int x, int y);

    /// The position shown in the top-left corner; -1 for none.
    int getTopLeftWindowPos();

    /// Scrolls the line that holds the position to the top, as far as the document reaches. The
    /// selection and the horizontal place stay as they are.
    void scrollToTop(int position);

    // Selection and caret.

    /// Scrolls to the new selection; with `force`, until that stands at the top.
    void setSelection(int start, int end, bool force = false);
    void deleteSelection() { setSelection(-1, -1); }

    /// -1 without a document. With `clamp`, "before everything" is 0.
    int getSelectionStart(bool clamp) const;
    int getSelectionEnd(bool clamp) const;

    /// Whether the selection was made with the mouse or the keyboard.
    bool isUserSelection() const { return userSelection_; }

    /// Takes over a selection of an earlier document of the same text, without scrolling, so that
    /// the caret goes on from where it stood.
    void restoreSelection(int start, int end, bool byUser);

    /// Moves the caret, and with `extend` the end of the selection.
    virtual void keyboardSelection(Direction direction, AtomSelection unit, bool extend);

    /// Scrolls the selection, or the caret only, into view. When `caretOnly` or `always` is set, it
    /// is brought to the top or the bottom edge; otherwise as little moves as possible.
    virtual void updateSelection(bool caretOnly, bool toTop, bool always);

    /// Repaints where the selection differs from the old one.
    virtual void updateChanges(const AtomRange& old);

    /// Follows the keyboard focus. The caret shows while it is enabled and nothing is selected.
    void setCaretEnabled(bool enabled);
    bool caretEnabled() const { return caretEnabled_; }
    virtual void updateCaret();
    /// Where the caret stands now, at the selection's end, also while a selection or the missing
    /// focus hides it. `SelectDocument::kNoCaret` before the layout and where there is none.
    GUIRect caretBox();

    // The mouse.

    virtual void startMouseDrag(int x, int y, AtomSelection unit, bool extend);

    /// For every move, with or without a button.
    virtual void continueMouseDrag(int x, int y, AtomSelection unit);

    /// True when it was a click that has activated anchors.
    virtual bool finishMouseDrag(int x, int y, AtomSelection unit);

    /// A double click. False when it hits nothing.
    virtual bool mouseWordSelection(int x, int y);

    /// The press, the release and the menu of a context click, in this order.
    virtual void startMouseContextSelection(int x, int y);
    virtual void finishMouseContextSelection(int x, int y);
    virtual bool showContextSelectionMenu(int x, int y);

    // Text.

    /// The markup from one position up to, but without, another.
    RString getDocumentData(int from, int to) const;

    /// The selection's markup, from the start of the link or picture in which it begins to the
    /// end of the picture in which it ends.
    RString getSelectedText() const;

    /// The markup before the selection's markup, which the selection continues.
    RString getTextBeforeSelection() const;

    /// Where the tag of the link or picture at a position begins; `ENDOFALL` for none.
    int getDocumentAnchorStart(int position) const;

    /// The text as it is laid out.
    RString getTextData(AtomPosition from, AtomPosition to, bool hyphen = false) const;

    /// The `GUIStyle::DisplayFlag`s at a position.
    int getOutputAttrs(int position) const;

    /// The word at the caret, and the one that a double click at a point would select.
    std::optional<AtomRange> getCurrentWord() const;
    std::optional<AtomRange> getWordUnderPointPositions(GUIPoint point);
    RString getWordUnderPoint(GUIPoint point);

    // Found places. With `clear`, the new ones replace the old.

    /// A value is the position of a word, or the negated position of one two-byte character.
    void addFoundWords(std::span<const int> values, bool clear, bool repaint);
    void addFoundPlaces(std::span<const AtomRange> places, bool clear);
    void clearAllFoundPlaces();
    bool hasFoundPlaces() const;

    /// Selects the next or the previous one, wrapping around; with `restart` the first or the last.
    bool findFoundPlace(bool forward, bool repaint, bool restart);

    // Anchors.

    bool hasAnchors() const;
    std::vector<RString> getAnchors(int from, int to) const;
    void activateSelectedAnchors();

    /// Where the links lie that Return follows: those that hold the caret, or the one that holds
    /// all of the selection. A box for each line of a link, in window coordinates. The user's notes
    /// and the anchors that only carry information are no links.
    std::vector<GUIRect> caretLinkBoxes();

    /// Selects the next or the previous anchor, wrapping around.
    bool findAnchor(bool forward);

    /// Selects the fragment of that name and brings it to the top.
    void setSelectionAnchor(std::string_view name);

    /// Both show the change at once.
    void addExternalReference(std::string_view record);
    void removeExternalReference(std::string_view record);

    /// Applies the styles of all anchors anew. The caller repaints.
    virtual void updateVisibleAnchors();

    void setAnchorDisplay(bool underline, bool colors, bool bands);

    /// 0 turns all three off, 1 and 2 turn them on.
    void setAnchorDisplayMode(int mode);

protected:
    /// Fills the colour table of the document, which exists; by default from the style table.
    virtual void initializeColors();
    virtual void assignColors();

    /// Called after every layout.
    virtual void moveAwayChildren() {}

    /// The copy of the document's atoms that is being printed, if any. It goes with the document.
    std::unique_ptr<AtomBase> printCopy_;

private:
    class ActiveCanvas;
    using Placement = Viewport::Placement;

    AtomBase* rootAtom() const;
    int selectedTextStart() const;
    void layOut();
    void makeRoomFor(AtomRange picture);
    void updateColors();
    void updateRanges(std::span<const AtomRange> ranges);
    void updateAnchorRange(std::string_view record);
    void afterScrolling(bool moved);

    void select(const AtomRange& range, Placement placement);
    GUIRect selectionTarget(bool caretOnly);
    std::optional<AtomPosition> positionAt(GUIPoint point, bool strict);
    void mouseSelection(GUIPoint point, AtomSelection unit, bool extend);
    void hoverOver(GUIPoint point);
    bool activateClickedAnchors(GUIPoint point);
    /// Of letters on one line, in the document's coordinates.
    std::optional<GUIRect> glyphBox(GUICanvas& canvas, AtomPosition from, AtomPosition to);
    bool endDrag();

    std::unique_ptr<SelectDocument> document_;
    GUIWindowNotify* notify_;
    Viewport viewport_;
    Caret caret_;
    HoverTracker hover_;

    GUIColor textColor_;
    GUIColor backgroundColor_;
    bool useColors_ = false;
    RefPtr<GUIImage> lastImage_;

    bool caretEnabled_ = false;
    bool userSelection_ = false;
    bool dragging_ = false;  ///< The mouse is captured.
    bool contextSelecting_ = false;

    // The window system may call back from inside these two.
    bool resizing_ = false;
    bool painting_ = false;
};
