#pragma once

#include <optional>
#include <vector>

class TableItemAtom;

struct TableRowNode {
    /// The cell that covers each slot, or null. A row may be shorter than the table is wide.
    std::vector<TableItemAtom*> cells;

    // Set by layout.
    int top = 0;
    int height = 0;

    /// The index of the first slot without a cell; the number of slots when there is none.
    int getFirstFreeCell();

    /// Null for an empty slot, and for one that the row does not have.
    TableItemAtom* getCell(int column) const;

private:
    int covered_ = 0;  ///< No slot before this one is free.
};

/// Which cell of a table covers which slots. Rows and columns count from 0. Each cell is told its
/// first slot and its spans, which never reach beyond the grid.
class TableGrid {
public:
    struct Slot {
        int row;
        int column;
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

    /// Gives the first free slot of the current row to the cell on its left, or to the one above,
    /// and tells that slot. Empty when there is no such slot or cell.
    std::optional<Slot> expandCellLeft() { return expandCell(0, 1); }
    std::optional<Slot> expandCellUp() { return expandCell(1, 0); }

private:
    std::optional<Slot> expandCell(int rowsUp, int columnsLeft);
    TableItemAtom*& provide(int row, int column);

    std::vector<TableRowNode> rows_;
    int columnCount_ = 0;
    int currentRow_ = -1;
};
