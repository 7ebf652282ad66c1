/*
 * Records styles and border lines per slot in one array, row after row, until the table collects
 * them. Indices beyond the grid are pulled to its edge when styles are entered, whereas a lookup
 * there gives null.
 */
#include "layout/table/styletablelist.h"

#include <algorithm>

#include "layout/table/tableinstr.h"

void StyleTableList::createStyleTable(int rows, int columns) {
    *this = {};
    // The reset comes first, so a refused size leaves both counts at 0 and every lookup null.
    if (!TableSizeInstr::isValidSize(columns, rows)) return;
    entries_.resize(rows * columns);
    rows_ = rows;
    columns_ = columns;
}

StyleTableList::Entry* StyleTableList::getCellStyle(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) return nullptr;
    return &entries_[(row - 1) * columns_ + column - 1];
}

void StyleTableList::appendRowStyle(int row, int firstColumn, int lastColumn,
                                    const AtomStyle* style, bool frame) {
    // Without entries the upper bound of the clamps below would be 0, less than their lower bound
    // of 1, which `std::clamp` does not allow.
    if (entries_.empty()) return;
    // In a table of 3 rows, row 4 stands for the bottom line of row 3.
    const FrameFlags line = row > rows_ ? kBottomLine : kTopLine;
    const int last = std::clamp(lastColumn, 1, columns_);
    for (int column = std::clamp(firstColumn, 1, columns_); column <= last; ++column) {
        Entry& entry = *getCellStyle(std::clamp(row, 1, rows_), column);
        // A later style replaces an earlier one, while the lines add up.
        entry.rowStyle = style;
        if (frame) entry.frameFlags |= line;
    }
}

void StyleTableList::appendColStyle(int column, int firstRow, int lastRow, const AtomStyle* style,
                                    bool frame) {
    if (entries_.empty()) return;
    const FrameFlags line = column > columns_ ? kRightLine : kLeftLine;
    const int last = std::clamp(lastRow, 1, rows_);
    for (int row = std::clamp(firstRow, 1, rows_); row <= last; ++row) {
        Entry& entry = *getCellStyle(row, std::clamp(column, 1, columns_));
        entry.columnStyle = style;
        if (frame) entry.frameFlags |= line;
    }
}
