#pragma once

#include <optional>
#include <vector>

#include "view/document/atomdocument.h"

class MultiAtomDocument;

/// The tree of one short text. It is laid out once, when it is first measured or drawn; for another
/// text or width, make another item. Its owner must outlive it.
class MultiDocumentItem {
public:
    /// The styles "SelectedColor1" and "SelectedColor2".
    enum class SelectedColor { None, First, Second };

    MultiDocumentItem(MultiAtomDocument& owner, std::shared_ptr<AtomBase> root)
        : owner_(owner), root_(std::move(root)) {}
    virtual ~MultiDocumentItem() = default;

    AtomBase& rootAtom() const { return *root_; }

    /// The box around the text. `maxWidth` counts only for the first layout; 0 is no limit.
    GUIRect getDrawRect(int maxWidth = 0);

    /// Puts the item's (0, 0) at `point`. `clip` is in the item's coordinates.
    bool draw(GUIPoint point, const GUIRect& clip);

    /// The character at a point. With `strict`, a point beside the text hits nothing.
    std::optional<AtomPosition> getAtomPosition(GUICanvas& canvas, GUIPoint point, bool strict);
    std::optional<AtomPosition> getAtomPosition(GUIPoint point, bool strict);

    /// The leaf at a position.
    AtomBase* getAtom(AtomPosition position) const;

    /// Both apply to the whole text.
    void setSelected(bool selected);
    void setSelectedColor(SelectedColor color);

private:
    void layOutOnce(int maxWidth);
    const AtomStyle* styleOf(SelectedColor color) const;

    MultiAtomDocument& owner_;
    std::shared_ptr<AtomBase> root_;
    bool needsLayout_ = true;
    bool selected_ = false;
    SelectedColor selectedColor_ = SelectedColor::None;
};

/// An item that keeps the anchors of its text.
class MultiAnchorDocumentItem final : public MultiDocumentItem {
public:
    MultiAnchorDocumentItem(MultiAtomDocument& owner, AtomDocument::Tree tree);

    /// The records of the anchors that hold the position, their ends included.
    std::vector<RString> allAnchorsOn(AtomPosition position) const;

private:
    ExternalReferenceList records_;
    AtomAnchorList anchors_;
};
