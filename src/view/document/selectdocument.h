#pragma once

#include <optional>
#include <vector>

#include "layout/atoms/atombase.h"
#include "view/document/atomdocument.h"

/// A document as a viewer needs it: laid out for a width, with a selection, a caret and found
/// places, which it marks in the tree. Points and rectangles are in the page's coordinates. A
/// canvas is used only for measuring.
class SelectDocument : public AtomDocument {
public:
    /// What `getCaretRect` answers while there is no caret.
    static constexpr GUIRect kNoCaret{-1, -1, 0, 0};

    using AtomDocument::AtomDocument;

    // These two clear the selection.
    int parse(ImgLoaderCallbacks* callbacks = nullptr, std::string_view styleName = {},
              bool deleteOld = true) override;
    void changeExternalReferences(std::string_view records) override;
    using AtomDocument::parse;

    void removeExternalReference(std::string_view record) override;

    /// Breaks the lines, after a new parse if records were set since the last. False without a
    /// tree, or when not all of it could be placed.
    virtual bool layout(int width, GUICanvas& canvas);

    // Selection and caret.

    /// It starts where it was begun and ends at the caret, so it may run backwards.
    const AtomRange& selection() const { return selection_; }
    bool anySelection() const { return selection_.start != selection_.end; }

    /// Sets the caret, and leaves nothing selected.
    void startSelection(AtomPosition position);
    void startSelection(GUICanvas& canvas, GUIPoint point, AtomSelection unit);

    /// Moves the caret, and with it the end of the selection.
    void endSelection(AtomPosition position);
    void expandSelection(GUICanvas& canvas, GUIPoint point, AtomSelection unit);

    void selectAll();

    /// Also takes the caret away.
    void clearSelection();

    /// The selection as a "Position=" value, the lower end first; or its start twice.
    RString composePosition(bool startOnly = false) const;

    /// The word that holds the caret; empty when that is not in a word.
    std::optional<AtomRange> getCurrentWord();

    /// The box around the selection; unset before the layout.
    GUIRect getDisplayRect(GUICanvas& canvas);
    GUIRect getCaretRect(GUICanvas& canvas);

    /// Both boxes are kept until the selection changes or `layout` runs, or until this call.
    void discardRectangles();

    /// The character at a point. With `strict`, a point beside the text hits nothing.
    std::optional<AtomPosition> getAtomPosition(GUICanvas& canvas, GUIPoint point, bool strict);

    /// Where a caret would move to; to the boundary when the step would leave the text. `distance`
    /// is the height of a page when moving by pages, otherwise 0.
    std::optional<AtomPosition> movePosition(AtomPosition position, AtomBase::Margin direction,
                                             AtomSelection unit, GUICanvas& canvas,
                                             int distance = 0);

    // Found places.

    /// By their starts. A parse keeps the list, but its new tree does not show them.
    const std::vector<AtomRange>& foundPlaces() const { return foundPlaces_; }

    AtomRange addFoundPlace(AtomPosition one, AtomPosition other);

    /// From the position to the last letter of its word. Empty without a tree, or when that word is
    /// a found place already.
    std::optional<AtomRange> addFoundWord(AtomPosition position);

    /// Returns the places that it has removed.
    std::vector<AtomRange> clearAllFoundPlaces();

    /// The place after or before a range, wrapping around at the ends; with `restart` the first or
    /// the last. Empty only when there are none.
    std::optional<AtomRange> findFoundPlace(const AtomRange& range, bool forward,
                                            bool restart) const;

    /// Whether exactly that place is selected.
    bool isFirstFoundPlace() const;
    bool isLastFoundPlace() const;

    // Anchors. Their ranges include both ends. Null means that there is none.

    const AtomAnchor* findAnchor(AtomPosition position) const {
        return anchors().findAnchor(position);
    }

    /// The anchor after or before the selection, wrapping around at the ends.
    const AtomAnchor* findAnchor(bool forward) const {
        return anchors().findAnchor(selection_, forward);
    }

    /// A bare offset would be taken for a direction.
    const AtomAnchor* findAnchor(int) const = delete;

    /// The anchor must be one of this document.
    void selectAnchor(const AtomAnchor& anchor);
    const AtomAnchor* selectAnchor(GUICanvas& canvas, GUIPoint point);
    const AtomAnchor* selectedAnchor() const { return selectedAnchor_; }

    /// The records of the anchors in a range, in the selection, and at a position.
    std::vector<RString> allAnchors(AtomPosition from, AtomPosition to) const;
    std::vector<RString> allSelectedAnchors() const;
    std::vector<RString> allAnchorsOn(AtomPosition position) const;

private:
    std::optional<AtomPosition> hitAt(GUICanvas& canvas, const AtomBase::HitTest& hit);

    /// Both do nothing unless `from` lies before `to`.
    void mark(OverlayAttributes attrs, AtomPosition from, AtomPosition to);
    void unmark(OverlayAttributes attrs, AtomPosition from, AtomPosition to);

    AtomRange selection_{AtomPosition::STARTOFALL, AtomPosition::STARTOFALL};
    const AtomAnchor* selectedAnchor_ = nullptr;
    std::vector<AtomRange> foundPlaces_;
    std::optional<GUIRect> displayRect_;
    std::optional<GUIRect> caretRect_;
};
