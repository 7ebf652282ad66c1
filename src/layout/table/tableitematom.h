#pragma once

#include "layout/lines/listcontaineratom.h"
#include "layout/table/tableinfo.h"

/// A cell of a table: a stack of paragraphs in a box that the table sizes and places.
class TableItemAtom final : public ListContainerAtom {
public:
    /// Spans below 1 count as 1.
    TableItemAtom(int startOffset, StyleTree* style, const TableItemInfo& info);
    TableItemAtom(const TableItemAtom& other, AtomPosition from, AtomPosition to);

    int rowSpan() const { return rowSpan_; }
    int columnSpan() const { return columnSpan_; }
    void setSpans(int rows, int columns);

    FrameFlags frameFlags() const { return frameFlags_; }
    void setFrameFlags(FrameFlags flags) { frameFlags_ = flags; }

    /// Both in the table's coordinates, after its layout.
    const GUIRect& box() const { return box_; }
    GUIPoint contentOrigin() const { return contentOrigin_; }

    /// Puts the laid-out content into the box, `inset` from its edges, as the style aligns it.
    void place(GUICanvas& canvas, const GUIRect& box, int inset);

    /// The requested width on this canvas; 0 for none.
    int getFixedWidth(GUICanvas& canvas) const;

    /// Adds the style to the cell, its paragraphs and all their text.
    void addContainerStyle(const AtomStyle* style);

    AtomType getAtomType() const override { return kTableItemAtom; }
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;
    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    GUIRect box_{0, 0, 0, 0};
    GUIPoint contentOrigin_{0, 0};
    int fixedWidth_;
    int rowSpan_ = 1;
    int columnSpan_ = 1;
    FrameFlags frameFlags_ = 0;
};
