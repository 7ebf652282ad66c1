/*
 * Records which cell covers which slots while a table is filled row by row. `currentRow_` is the
 * row being filled: `appendCell` and `expandCell` take its first free slot, and `appendRow` moves
 * on. The grid grows for spans that reach beyond it, and its cell pointers are not owned.
 */
#include "layout/table/tablegrid.h"

#include "layout/table/tableitematom.h"

int TableRowNode::getFirstFreeCell() {
    // `covered_` only moves forward, which holds as long as no slot is emptied again.
    while (getCell(covered_)) {
        ++covered_;
    }
    return covered_;
}

TableItemAtom* TableRowNode::getCell(int column) const {
    return column >= 0 && column < std::ssize(cells) ? cells[column] : nullptr;
}

void TableGrid::createEmptyTable(int columns, int rows) {
    TableRowNode row;
    row.cells.resize(columns);
    rows_.assign(rows, row);
    columnCount_ = columns;
    currentRow_ = 0;
}

void TableGrid::appendRow() {
    if (++currentRow_ == rowCount()) rows_.emplace_back();
}

/// The slot, for which the grid grows if it has to.
TableItemAtom*& TableGrid::provide(int row, int column) {
    if (row >= rowCount()) rows_.resize(row + 1);
    std::vector<TableItemAtom*>& cells = rows_[row].cells;
    if (column >= std::ssize(cells)) cells.resize(column + 1);
    columnCount_ = std::max(columnCount_, column + 1);
    return cells[column];
}

void TableGrid::appendCell(TableItemAtom& cell) {
    if (currentRow_ < 0) appendRow();
    cell.setSlot(currentRow_, rows_[currentRow_].getFirstFreeCell());

    for (int row = 0; row < cell.rowSpan(); ++row) {
        for (int column = 0; column < cell.columnSpan(); ++column) {
            TableItemAtom*& slot = provide(cell.row() + row, cell.column() + column);
            // A slot that another cell already covers stays with that cell.
            if (!slot) slot = &cell;
        }
    }
}

std::optional<TableGrid::Slot> TableGrid::expandCell(int rowsUp, int columnsLeft) {
    // Also catches a grid with no row started, where `currentRow_` is -1.
    if (currentRow_ < rowsUp) return std::nullopt;

    TableRowNode& row = rows_[currentRow_];
    const int column = row.getFirstFreeCell();
    TableItemAtom* cell = rows_[currentRow_ - rowsUp].getCell(column - columnsLeft);
    // Unlike `appendCell`, this does not lengthen a full row.
    if (!cell || column == std::ssize(row.cells)) return std::nullopt;

    row.cells[column] = cell;
    cell->spanTo(currentRow_, column);
    return Slot{currentRow_, column};
}
