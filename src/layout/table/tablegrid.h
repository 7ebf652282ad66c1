#pragma once

#include <optional>
#include <vector>

class TableItemAtom;

/// One slot of a row.
struct TableCellNode {
    TableItemAtom* cell = nullptr;  ///< The cell that covers it, if any.
    bool spanned = false;           ///< That cell covers other slots, too.
    bool origin = false;            ///< The first slot that the cell was given.
    bool last = false;              ///< The last slot that the cell was given.
};

struct TableRowNode {
    /// Rows may be shorter than the table is wide.
    std::vector<TableCellNode> cells;

    // Set by layout.
    int top = 0;
    int height = 0;

    /// The index of the first slot without a cell; the number of slots when there is none.
    int getFirstFreeCell();

    /// Null behind the last slot.
    TableCellNode* getCell(int column);

private:
    int covered_ = 0;  ///< No slot before this one is free.
};

/// Which cell of a table covers which slots. Rows and columns count from 0.
class TableGrid {
public:
    struct Slot {
        int row;
        int column;
    };

    /// A slot that a cell has taken over, and the cell's first slot in that row or column.
    struct Expansion {
        Slot taken;
        std::optional<Slot> origin;
    };

    std::vector<TableRowNode>& rows() { return rows_; }
    const std::vector<TableRowNode>& rows() const { return rows_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columnCount_; }

    /// Starts afresh with empty slots, in the first row.
    void createEmptyTable(int columns, int rows);

    /// Goes on to the next row, which is made unless it is there already.
    void appendRow();

    /// Gives the cell the first free slot of the current row, and as many more as it spans.
    void appendCell(TableItemAtom& cell);

    /// Gives the first free slot of the current row to the cell on its left, or to the one above.
    /// Empty when there is no such slot or cell.
    std::optional<Expansion> expandCellLeft();
    std::optional<Expansion> expandCellUp();

private:
    TableCellNode* at(int row, int column);
    TableCellNode& provide(int row, int column);
    std::optional<Slot> freeSlot();
    std::optional<Slot> findOrigin(Slot slot, int rowStep, int columnStep);

    std::vector<TableRowNode> rows_;
    int columnCount_ = 0;
    int currentRow_ = -1;
};
