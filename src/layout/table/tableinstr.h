#pragma once

#include "layout/format/formatinstr.h"

class AtomStyle;

// The instructions that tables follow. Rows and columns count from 1.

/// Starts the next row.
struct TableRowInstr final : FormatInstrOf<TableRowInstr, FormatInstr::Type::TableRow> {
    using FormatInstrOf::FormatInstrOf;
};

/// Prepares an empty grid, whose first row is started.
struct TableSizeInstr final : FormatInstrOf<TableSizeInstr, FormatInstr::Type::TableSize> {
    /// The most slots that a grid is prepared with.
    static constexpr int kMaxSlots = 100'000;

    TableSizeInstr(int position, int columns, int rows)
        : FormatInstrOf(position), columns(columns), rows(rows) {}

    /// A table ignores any other size.
    static constexpr bool isValidSize(int columns, int rows) {
        return columns >= 1 && rows >= 1 && columns <= kMaxSlots / rows;
    }

    int columns;
    int rows;
};

/// Gives the next free slot to the cell above it (`down`) or to the one on its left.
struct TableExpandInstr final : FormatInstrOf<TableExpandInstr, FormatInstr::Type::TableExpand> {
    TableExpandInstr(int position, bool down) : FormatInstrOf(position), down(down) {}

    bool down;
};

/// Styles part of a row, and with `frame` draws a line above it. A row behind the last stands for
/// the last, with the line below it. The style may be null, and is not owned.
struct TableRowStyleInstr final
    : FormatInstrOf<TableRowStyleInstr, FormatInstr::Type::TableRowStyle> {
    TableRowStyleInstr(int position, const AtomStyle* style, bool frame, int row, int firstColumn,
                       int lastColumn)
        : FormatInstrOf(position),
          style(style),
          frame(frame),
          row(row),
          firstColumn(firstColumn),
          lastColumn(lastColumn) {}

    const AtomStyle* style;
    bool frame;
    int row;
    int firstColumn;
    int lastColumn;
};

/// The same for a column, with the line on its left or right.
struct TableColumnStyleInstr final
    : FormatInstrOf<TableColumnStyleInstr, FormatInstr::Type::TableColumnStyle> {
    TableColumnStyleInstr(int position, const AtomStyle* style, bool frame, int column,
                          int firstRow, int lastRow)
        : FormatInstrOf(position),
          style(style),
          frame(frame),
          column(column),
          firstRow(firstRow),
          lastRow(lastRow) {}

    const AtomStyle* style;
    bool frame;
    int column;
    int firstRow;
    int lastRow;
};
