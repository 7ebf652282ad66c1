// How a table sizes its columns and places its cells.

#include "layout/atoms/extent.h"
#include "layout/table/tableatom.h"
#include "view/drawing/guicanvas.h"

namespace {

/// A column whose cell has no content is this many times as wide as a cell's frame and padding.
constexpr int kEmptyColumnFactor = 3;

/// What a cell asks of its columns, with its frame and padding.
struct CellWidths {
    // Equals `maximum` unless cells may wrap.
    int minimum;
    int maximum;
    int fixed;  ///< 0 for none.
    // False when the content is 0 wide even at its maximum.
    bool hasContent;
};

CellWidths measureCell(GUICanvas& canvas, TableItemAtom& cell, int cellExtra, bool wrap) {
    cell.formatChanged(AtomBase::ChangeType::Width);
    const MinMaxRectangle extent = cell.getMinMaxRectangle(canvas).value_or(MinMaxRectangle());
    const int maximum = extent.maximum.width();
    const int minimum = wrap ? extent.minimum.width() : maximum;
    const int fixed = cell.getFixedWidth(canvas);
    // A fixed width of 0 must stay 0, as it means none; adding the frame and padding would turn it
    // into a request.
    return {minimum + cellExtra, maximum + cellExtra, fixed == 0 ? 0 : fixed + cellExtra,
            maximum != 0};
}

}  // namespace

int TableAtom::getFrameWidth(GUICanvas& canvas) const {
    // Without an outer frame the cells reserve no room for lines either.
    return info_.frame == 0 ? 0 : canvas.getPenWidth(GUIStyle::lightLine());
}

int TableAtom::outerFrameWidth(GUICanvas& canvas) const {
    // Only the outer frame is multiplied. With a pen width of 1 and `frame` at 3 it takes 3
    // pixels, while the line of a cell takes 1.
    return getFrameWidth(canvas) * info_.frame;
}

int TableAtom::cellInset(GUICanvas& canvas) const {
    return getFrameWidth(canvas) + info_.padding;
}

std::int64_t TableAtom::wantedWidth(GUICanvas& canvas, std::int64_t available) const {
    if (!info_.widthGiven) return available;
    // 50 percent of 600 gives 300. The product is formed in 64 bits, so a large width does not
    // overflow before the division.
    if (info_.widthInPercent) return available * info_.width / 100;
    return canvas.calcDisplaySize({info_.width, 0}).width;
}

void TableAtom::recalcColumnSizes(GUICanvas& canvas) {
    // The measurements are reused until `columnSizesValid_` is cleared, so a change to the cells
    // or their content has to clear it.
    if (columnSizesValid_) return;
    columns_.reset(grid_.columnCount());
    const int cellExtra = 2 * cellInset(canvas);

    // Spans come last, to add only what their columns still lack.
    std::vector<std::pair<const TableItemAtom*, CellWidths>> spans;
    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        const CellWidths widths = measureCell(canvas, cell, cellExtra, info_.wrapCells);
        if (cell.isSpanned()) spans.emplace_back(&cell, widths);
        if (cell.columnSpan() > 1) continue;

        // An empty cell has its requested width replaced: with a `cellExtra` of 10 its column is
        // fixed at 30. A fixed width, where there is one, also takes the place of the minimum.
        const int fixed = widths.hasContent ? widths.fixed : kEmptyColumnFactor * cellExtra;
        columns_.calcSpanSizes(1, cell.column(), widths.maximum,
                               fixed != 0 ? fixed : widths.minimum, fixed);
    }
    for (const auto& [cell, widths] : spans) {
        columns_.calcSpanSizes(cell->columnSpan(), cell->column(), widths.maximum, widths.minimum,
                               widths.fixed);
    }
    columns_.sortList();
    columnSizesValid_ = true;
}

std::optional<MinMaxRectangle> TableAtom::getMinMaxRectangle(GUICanvas& canvas) {
    recalcColumnSizes(canvas);
    const std::int64_t perColumn = info_.spacing + 2 * cellInset(canvas);
    const std::int64_t fixed =
        perColumn * columns_.size() + info_.spacing + 2 * outerFrameWidth(canvas);

    int minimum = saturated(fixed + columns_.minTotal());
    int maximum = saturated(fixed + columns_.maxTotal());
    // A percentage cannot be applied here, because the available width is not known yet;
    // `wantedWidth` deals with it during layout.
    if (info_.widthGiven && !info_.widthInPercent) {
        minimum = maximum = std::max(info_.width, minimum);
    }
    return MinMaxRectangle{{0, minimum, 0, kUnboundedExtent}, {0, maximum, 0, kUnboundedExtent}};
}

BreakResult TableAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds, AtomPosition) {
    // Lays out the whole table anew on each call. Drawing, hit tests and vertical caret moves
    // depend on the rectangle stored here.
    drawRect_ = layout(canvas, widthOf(bounds));
    return breakBefore(getStartOffset(), *drawRect_, bounds);
}

// The order of the steps matters. Column widths decide how the cells break, the broken cells
// decide the row heights, and only then are the boxes known in which the content is placed.
GUIRect TableAtom::layout(GUICanvas& canvas, std::int64_t available) {
    calcSpaceSize(canvas);
    recalcColumnSizes(canvas);
    const int frame = outerFrameWidth(canvas);
    const int inset = cellInset(canvas);
    // There is one more space than there are columns, plus the frame on both sides. Three columns
    // with spacing 2 and a frame of 1 give 4 * 2 + 2 = 10.
    const std::int64_t gaps = std::int64_t{info_.spacing} * (columns_.size() + 1) + 2 * frame;
    columns_.calcSizes(saturated(wantedWidth(canvas, available) - gaps), info_.widthGiven);

    // The left edge of each column, and of one more behind the last.
    std::vector<int> edges{frame + info_.spacing};
    for (int column = 0; column < columns_.size(); ++column) {
        edges.push_back(
            saturated(std::int64_t{edges.back()} + columns_[column].width + info_.spacing));
    }
    const auto rightEdgeOf = [&](const TableItemAtom& cell) {
        // The extra edge keeps the index valid for a cell that ends in the last column. A cell
        // across columns also takes the spacing between them: with those edges it runs from 3 to
        // 75, which is 30 + 2 + 40.
        return edges[cell.column() + cell.columnSpan()] - info_.spacing;
    };

    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        layoutCell(canvas, cell, rightEdgeOf(cell) - edges[cell.column()], inset);
    }
    const int bottom = placeRows(canvas, frame, inset);
    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        // The box of a cell that spans rows goes down to the bottom of the last one, spacing
        // included.
        const TableRowNode& lastRow = grid_.rows()[cell.row() + cell.rowSpan() - 1];
        const GUIRect box{edges[cell.column()], rightEdgeOf(cell), grid_.rows()[cell.row()].top,
                          lastRow.top + lastRow.height};
        cell.place(canvas, box, inset);
    }
    return {0, saturated(gaps + columns_.getRealWidth()), 0, bottom + info_.spacing + frame};
}

void TableAtom::layoutCell(GUICanvas& canvas, TableItemAtom& cell, int width, int inset) {
    if (const int fixed = cell.getFixedWidth(canvas); fixed != 0) width = std::min(width, fixed);
    // The content gets a width of at least 1, even if the insets use up the column. Its height is
    // not bounded, as `placeRows` derives the row heights from it.
    cell.getBreakPos(canvas, {0, std::max(width - 2 * inset, 1), 0, kUnboundedExtent});
}

/// Makes each row as high as the cells that end in it need, and tells where the last one ends.
int TableAtom::placeRows(GUICanvas& canvas, int top, int inset) {
    std::vector<TableRowNode>& rows = grid_.rows();
    for (int index = 0; index < grid_.rowCount(); ++index) {
        TableRowNode& row = rows[index];
        row.top = top + info_.spacing;

        int content = 0;
        for (TableItemAtom* cell : row.cells) {
            // A cell counts only in the row where it ends. One that spans columns is met several
            // times, which does not change the maximum.
            if (!cell || cell->row() + cell->rowSpan() - 1 != index) continue;
            const int height = cell->getDrawRectangle(canvas).value_or(kZeroRect).height();
            // Takes off what the rows above already provide. For content 50 high that starts in a
            // row at 10 and ends in one at 40, this row has to add only 20.
            content = std::max(content, height - (row.top - rows[cell->row()].top));
        }
        // A row in which no cell ends is still two insets high.
        row.height = content + 2 * inset;
        top = row.top + row.height;
    }
    return top;
}
