/*
 * Ties together the parts of a table: the container owns the cells, the grid says which slots they
 * cover, the style list collects lines and styles while the table is built, and the column list
 * holds the widths. Cells and instructions arrive first, and `setFinished` then turns the
 * collected styles into properties of the cells. Whatever alters cells or formats clears
 * `columnSizesValid_`, so that column sizes are not taken for current.
 */
#pragma once

#include "layout/atoms/containeratom.h"
#include "layout/table/columndatalist.h"
#include "layout/table/styletablelist.h"
#include "layout/table/tablegrid.h"
#include "layout/table/tableitematom.h"

/// A grid of cells, which are its children. Its coordinates start at its top-left corner.
///
/// It is built from the instructions of `tableinstr.h` and its cells, in reading order. Row and
/// column styles take effect when it is finished.
class TableAtom final : public ContainerAtom {
public:
    // `info` is brought within limits before it is stored, so the other methods need not check
    // gaps or width again.
    TableAtom(int startOffset, StyleTree* style, const TableInfo& info);

    /// The copy is not laid out.
    TableAtom(const TableAtom& other);

    // The cells in the grid belong to this table; pointers taken from it must not outlive the
    // table.
    const TableGrid& grid() const { return grid_; }
    // A change of format only clears `columnSizesValid_`. The list is not emptied by it and may
    // still show earlier widths.
    const ColumnDataList& columns() const { return columns_; }

    /// The cell that covers the position, or null.
    TableItemAtom* findCell(AtomPosition position) const;

    AtomType getAtomType() const override { return kTableAtom; }

    /// Takes only cells.
    bool expandAtom(std::unique_ptr<AtomBase>&& child) override;
    using AtomBase::expandAtom;

    /// Follows a table instruction at once.
    bool addFormatInstr(std::unique_ptr<FormatInstr>&& instr) override;
    // Drops the collected styles once they are applied. A row or column style that arrives later
    // is accepted but has no effect, because the style list has no entries any more.
    bool setFinished(int endOffset) override;
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    /// A table is always laid out whole.
    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    std::optional<MinMaxRectangle> getMinMaxRectangle(GUICanvas& canvas) override;
    // A change of width alone is ignored; any other also goes on to the cells.
    void formatChanged(ChangeType change) override;
    void formatChanged(const AtomRange& range) override;
    bool isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) override;
    // The table asks for no space on any side, whatever its cells ask for.
    int getSpace(Margin, GUICanvas&, AtomPosition, AtomPosition) override { return 0; }
    int getCountHSpace(AtomPosition, AtomPosition) const override { return 0; }
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                            AtomPosition from = AtomPosition::STARTOFALL,
                                            AtomPosition to = AtomPosition::ENDOFALL,
                                            bool hyphen = false) override;
    std::optional<GUIRect> getRangeRectangle(GUICanvas& canvas, const AtomRange& range, bool caret,
                                             AtomPosition from = AtomPosition::STARTOFALL,
                                             AtomPosition to = AtomPosition::ENDOFALL,
                                             bool hyphen = false) override;
    std::optional<AtomPosition> hitAt(GUICanvas& canvas, const HitTest& hit,
                                      AtomPosition from = AtomPosition::STARTOFALL,
                                      AtomPosition to = AtomPosition::ENDOFALL) override;
    std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                   const CaretMove& move) override;
    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
              AtomPosition from = AtomPosition::STARTOFALL,
              AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
              const AtomRange& range = AtomRange::ALL) override;

    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    // The index must be less than the number of children; it is not checked.
    TableItemAtom& cellAt(std::size_t index) const;
    // May return a cell that starts behind the position; `findCell` filters that case out.
    TableItemAtom* cellReaching(AtomPosition position) const;

    // Returns false, with nothing changed, for an instruction that is not meant for tables.
    bool handleFormatInstr(const FormatInstr& instr);
    // Takes effect only while there are no cells, since the grid is built anew.
    void setSize(int columns, int rows);
    void expandCell(bool down);
    // Needs the cells in their final slots, because a cell's first slot decides which entry it
    // gets.
    void applyStyleTable();

    int getFrameWidth(GUICanvas& canvas) const;
    int outerFrameWidth(GUICanvas& canvas) const;
    int cellInset(GUICanvas& canvas) const;
    std::int64_t wantedWidth(GUICanvas& canvas, std::int64_t available) const;
    void recalcColumnSizes(GUICanvas& canvas);
    GUIRect layout(GUICanvas& canvas, std::int64_t available);
    void layoutCell(GUICanvas& canvas, TableItemAtom& cell, int width, int inset);
    int placeRows(GUICanvas& canvas, int top, int inset);

    const TableRowNode& getRowAtYPos(int y) const;
    TableItemAtom* cellHoldingCaret(AtomPosition position, bool down) const;
    std::optional<AtomPosition> moveVertically(AtomPosition position, const CaretMove& move);

    // Holds the limited values, which a copy takes over unchanged.
    TableInfo info_;
    // Points to children without owning them. A cell that covers several slots is entered in each,
    // so a loop over the slots has to compare `row()` and `column()` to meet it once.
    TableGrid grid_;
    // Filled only during building; empty after `setFinished` and in a copy.
    StyleTableList styleTable_;
    ColumnDataList columns_;
    // Starts false, in a copy too, and is cleared by each cell or instruction accepted and by
    // changes of format other than width.
    bool columnSizesValid_ = false;
    // Empty in a new table and in a copy, which therefore has no rectangle until it is laid out
    // itself.
    std::optional<GUIRect> drawRect_;
};
