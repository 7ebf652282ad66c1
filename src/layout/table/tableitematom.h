#pragma once

#include "layout/lines/listcontaineratom.h"
#include "layout/table/tableinfo.h"

/// A cell of a table: a stack of paragraphs in a box that the table sizes and places.
class TableItemAtom final : public ListContainerAtom {
public:
    static constexpr int kMaxInitialSpan = 256;

    /// Spans are kept between 1 and `kMaxInitialSpan`.
    TableItemAtom(int startOffset, StyleTree* style, const TableItemInfo& info);
    TableItemAtom(const TableItemAtom& other, AtomPosition from, AtomPosition to);

    /// The first slot that the cell covers, counted from 0.
    int row() const { return row_; }
    int column() const { return column_; }
    void setSlot(int row, int column);

    int rowSpan() const { return rowSpan_; }
    int columnSpan() const { return columnSpan_; }
    bool isSpanned() const { return rowSpan_ > 1 || columnSpan_ > 1; }

    /// Widens the spans until they reach the slot.
    void spanTo(int row, int column);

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
    int row_ = 0;
    int column_ = 0;
    int rowSpan_ = 1;
    int columnSpan_ = 1;
    FrameFlags frameFlags_ = 0;
};
