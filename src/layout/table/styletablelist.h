#pragma once

#include <vector>

#include "layout/table/tableinfo.h"

class AtomStyle;

/// The styles and lines that a table under construction has been told for its slots. Rows and
/// columns count from 1.
class StyleTableList {
public:
    struct Entry {
        const AtomStyle* rowStyle = nullptr;
        const AtomStyle* columnStyle = nullptr;
        FrameFlags frameFlags = 0;
    };

    /// Starts afresh. A size that `TableSizeInstr` does not allow leaves no entries.
    void createStyleTable(int rows, int columns);

    /// Null outside the table.
    Entry* getCellStyle(int row, int column);

    /// See `TableRowStyleInstr` and `TableColumnStyleInstr`.
    void appendRowStyle(int row, int firstColumn, int lastColumn, const AtomStyle* style,
                        bool frame);
    void appendColStyle(int column, int firstRow, int lastRow, const AtomStyle* style, bool frame);

private:
    std::vector<Entry> entries_;
    int rows_ = 0;
    int columns_ = 0;
};
