/*
 * Holds the slot, spans, requested width and box of a table cell, and positions its content within
 * the box. The grid sets the slot and widens the spans. Layout then breaks the content with
 * `getBreakPos` before it calls `place`, which needs the size of the result.
 */
#include "layout/table/tableitematom.h"

#include "layout/atoms/extent.h"
#include "markup/style/styletree.h"
#include "view/drawing/guicanvas.h"

// Values out of range are clamped: a row span of 0 becomes 1. `noWidth` overrules a given width.
TableItemAtom::TableItemAtom(int startOffset, StyleTree* style, const TableItemInfo& info)
    : ListContainerAtom(startOffset, style),
      fixedWidth_(info.noWidth ? 0 : std::clamp(info.width, 0, kMaxLineRoom)),
      rowSpan_(std::clamp(info.rowSpan, 1, kMaxInitialSpan)),
      columnSpan_(std::clamp(info.columnSpan, 1, kMaxInitialSpan)) {}

// The copy keeps the size of the box but not its place, which a layout has to set again.
TableItemAtom::TableItemAtom(const TableItemAtom& other, AtomPosition from, AtomPosition to)
    : ListContainerAtom(other, from, to),
      box_{0, other.box_.width(), 0, other.box_.height()},
      fixedWidth_(other.fixedWidth_),
      row_(other.row_),
      column_(other.column_),
      rowSpan_(other.rowSpan_),
      columnSpan_(other.columnSpan_),
      frameFlags_(other.frameFlags_) {}

std::unique_ptr<AtomBase> TableItemAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<TableItemAtom>(*this, from, to) : nullptr;
}

void TableItemAtom::setSlot(int row, int column) {
    row_ = row;
    column_ = column;
}

void TableItemAtom::spanTo(int row, int column) {
    // Spans never shrink here. A cell that starts in row 1 and is to reach row 3 gets a row span
    // of 3.
    rowSpan_ = std::max(rowSpan_, row - row_ + 1);
    columnSpan_ = std::max(columnSpan_, column - column_ + 1);
}

void TableItemAtom::addContainerStyle(const AtomStyle* style) {
    addOwnStyle(style);
    addAtomStyle(style, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
    for (const auto& child : children()) {
        if (child->isContainer()) static_cast<ContainerAtom&>(*child).addOwnStyle(style);
    }
}

int TableItemAtom::getFixedWidth(GUICanvas& canvas) const {
    return canvas.calcDisplaySize({fixedWidth_, 0}).width;
}

BreakResult TableItemAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                                       AtomPosition from) {
    if (children().empty()) return {Fit::Fits, getEndOffset()};
    return ListContainerAtom::getBreakPos(canvas, bounds, from);
}

void TableItemAtom::place(GUICanvas& canvas, const GUIRect& box, int inset) {
    const GUIRect content = getDrawRectangle(canvas).value_or(kZeroRect);
    // The height left over inside the insets. A box 50 high with inset 5 and content 20 high has
    // 20 to spare, of which Middle puts 10 above the content and Bottom all 20.
    const int spare = box.height() - 2 * inset - content.height();
    box_ = box;
    // Taking off `content.top` makes the content meet the inset even if its rectangle does not
    // start at 0.
    contentOrigin_ = {box.left + inset, box.top + inset - content.top};

    switch (styleTree()->attrs().alignment.vertical) {
        case VAlignType::Bottom: contentOrigin_.y += spare; break;
        case VAlignType::Middle: contentOrigin_.y += spare / 2; break;
        default: break;
    }
}

std::ostream& TableItemAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayAs("TableItemAtom", out, indent);
}
