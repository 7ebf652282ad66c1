// What a table answers once it is laid out.

#include "layout/atoms/extent.h"
#include "layout/table/tableatom.h"
#include "layout/table/tableframes.h"
#include "view/drawing/translation.h"

namespace {

/// The cell of a row in which a caret at `x` arrives: the one that holds `x`, or else the nearest
/// with content on its left. A cell from further up takes no caret that is on its way down.
TableItemAtom* arrivalCell(const TableRowNode& row, int rowIndex, int x, bool down,
                           const TableItemAtom* left) {
    TableItemAtom* found = nullptr;
    for (TableItemAtom* cell : row.cells) {
        // A cell that spans rows stands in the slots of each of them, so on the way down it may
        // only be entered in its first row.
        if (!cell || cell == left || (down && cell->row() != rowIndex)) continue;
        // An empty cell leaves the earlier find in place. If the right edges are 50 and 100 and
        // the second cell is empty, a caret at 70 arrives in the first.
        if (!cell->isEmpty()) found = cell;
        // Boxes follow each other from left to right, so the first one whose right edge reaches
        // `x` ends the search.
        if (cell->box().right >= x) break;
    }
    return found;
}

}  // namespace

std::optional<GUIRect> TableAtom::getDrawRectangle(GUICanvas&, AtomPosition, AtomPosition, bool) {
    return drawRect_;
}

std::optional<GUIRect> TableAtom::getRangeRectangle(GUICanvas& canvas, const AtomRange& range,
                                                    bool caret, AtomPosition from, AtomPosition to,
                                                    bool hyphen) {
    // Cell boxes mean something only after `getBreakPos` has laid the table out and set
    // `drawRect_`.
    if (!drawRect_ || children().empty()) return std::nullopt;

    const auto cellFor = [&](AtomPosition position) -> TableItemAtom& {
        TableItemAtom* cell = cellReaching(position);
        // A position that no cell reaches counts as in the last cell. There is one, because a
        // table without children has already been turned away.
        return cell ? *cell : cellAt(children().size() - 1);
    };
    TableItemAtom& endCell = cellFor(range.end);
    if (!caret) return endCell.box().getUnion(cellFor(range.start).box());

    // The cell answers in the coordinates of its own content, and adding the content origin turns
    // that into the table's.
    const auto box = endCell.getRangeRectangle(canvas, range, true, from, to, hyphen);
    return box ? *box + endCell.contentOrigin() : box;
}

/// There must be a row.
const TableRowNode& TableAtom::getRowAtYPos(int y) const {
    const auto& rows = grid_.rows();
    // Relies on the tops rising from row to row, as `placeRows` sets them. With tops 2, 20 and 40,
    // a `y` of 25 gives the second row, 20 still gives the first, and so does 1, which lies above
    // them all.
    const auto below =
        std::ranges::partition_point(rows, [&](const TableRowNode& row) { return row.top < y; });
    return below == rows.begin() ? rows.front() : *std::prev(below);
}

std::optional<AtomPosition> TableAtom::hitAt(GUICanvas& canvas, const HitTest& hit,
                                             AtomPosition from, AtomPosition to) {
    if (!drawRect_ || grid_.rows().empty()) return std::nullopt;

    int column = 0;
    for (std::int64_t right = 0; column < columns_.size(); ++column) {
        right += info_.spacing + columns_[column].width;
        if (right > hit.point.x) break;
    }
    // A point beyond the last column leaves `column` at the number of columns. `getCell` then
    // returns null, as it does for a free slot or a row that is too short.
    TableItemAtom* cell = getRowAtYPos(hit.point.y).getCell(column);
    if (!cell) return std::nullopt;

    HitTest inCell = hit;
    inCell.point = hit.point - cell->contentOrigin();
    return cell->hitAt(canvas, inCell, from, to);
}

std::optional<AtomPosition> TableAtom::createAtomPosition(AtomPosition position,
                                                          const CaretMove& move) {
    // Only vertical moves need the geometry of the table; the others are left to the base class.
    if (!move.isVertical() || move.unit == AtomSelection::Boundary) {
        return ContainerAtom::createAtomPosition(position, move);
    }
    if (!drawRect_ || children().empty() || !move.canvas || !move.caret.isSet()) {
        return std::nullopt;
    }
    return moveVertically(position, move);
}

/// A caret that comes from outside the table counts as in the first cell on its way.
TableItemAtom* TableAtom::cellHoldingCaret(AtomPosition position, bool down) const {
    if (TableItemAtom* cell = findCell(position)) return cell;
    // Null when the caret has the table behind it, so that the move finds nothing here.
    if (down) return position <= getStartOffset() ? &cellAt(0) : nullptr;
    return position >= getEndOffset() ? &cellAt(children().size() - 1) : nullptr;
}

std::optional<AtomPosition> TableAtom::moveVertically(AtomPosition position,
                                                      const CaretMove& move) {
    const bool down = move.isForward();
    const auto& rows = grid_.rows();
    // Serves only to tell whether the caret lies below all rows, in which case the move ends.
    const auto caretRow = std::ranges::partition_point(
        rows, [&](const TableRowNode& row) { return row.top + row.height <= move.caret.top; });
    TableItemAtom* current = cellHoldingCaret(position, down);
    if (caretRow == rows.end() || !current) return std::nullopt;

    CaretMove inCell = move;
    inCell.caret = move.caret - current->contentOrigin();
    // The cell that holds the caret has the first say. Other rows are tried only when it finds no
    // further place.
    if (auto found = current->createAtomPosition(position, inCell)) return found;

    // A cell may begin where the one above ends, and then its first place is the caret's own.
    const int step = down ? 1 : -1;
    // Starts beyond all rows that the cell covers. From a cell in row 1 with a row span of 2, the
    // way down goes on in row 3 and the way up in row 0.
    for (int row = down ? current->row() + current->rowSpan() : current->row() - 1;
         row >= 0 && row < grid_.rowCount(); row += step) {
        TableItemAtom* next = arrivalCell(rows[row], row, move.caret.left, down, current);
        if (!next) return std::nullopt;

        const GUIRect content = next->getDrawRectangle(*move.canvas).value_or(kZeroRect);
        // Keeps the caret's x and aims at the edge of the content that is met first: the top on
        // the way down, the bottom on the way up.
        const GUIPoint entry{move.caret.left - next->contentOrigin().x,
                             down ? content.top : content.bottom};
        const std::optional<AtomPosition> found = next->hitAt(*move.canvas, {entry, move.unit});
        if (found != position) return found;

        // The hit gave back the position the caret already has, so the move is tried once more
        // from inside this cell.
        inCell.caret = move.caret - next->contentOrigin();
        const std::optional<AtomPosition> inside = next->createAtomPosition(position, inCell);
        if (inside && *inside != position) return inside;
        // Leaves `row` at the far side of the cell, and the loop's step then goes past it. On the
        // way down, a cell in row 2 with a row span of 3 sets 4, and the search goes on in row 5.
        row = down ? next->row() + next->rowSpan() - 1 : next->row();
    }
    return std::nullopt;
}

bool TableAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition from,
                     AtomPosition to, bool hyphen, const AtomRange& range) {
    if (!drawRect_) return false;
    if (info_.frame != 0) drawTableFrame(canvas, *drawRect_ + origin, outerFrameWidth(canvas));

    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        // Needs the children in the order of their tops, as a later cell that lies higher would be
        // left out.
        if (cell.box().top >= clip.bottom) break;
        // The frame lines reach beyond the box. With the clip starting at 100, a cell that ends at
        // 99 is still drawn, and one that ends at 98 is not.
        if (cell.box().bottom + kCellFrameOverhang <= clip.top) continue;

        drawCellFrame(canvas, cell.box() + origin, cell.frameFlags());
        cell.draw(canvas, origin + cell.contentOrigin(), clip - cell.contentOrigin(), from, to,
                  hyphen, range);
    }
    return true;
}
