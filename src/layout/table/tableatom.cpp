// How a table is built and copied, and what text it gives.

#include "layout/table/tableatom.h"

#include "layout/table/tableinstr.h"

namespace {

/// In extracted text, a cell is preceded by so many blanks for each column before it.
constexpr int kBlanksPerColumn = 8;

/// A style sheet may pass on any number from a document. Within these limits even nested tables
/// have sizes that fit an int.
TableInfo withinLimits(TableInfo info) {
    constexpr int kWidestGap = 255;
    constexpr int kMostPercent = 400;
    // The pointers lead into the parameter, which is a copy; the caller's values stay as they are.
    for (int* gap : {&info.frame, &info.spacing, &info.padding}) {
        *gap = std::clamp(*gap, 0, kWidestGap);
    }
    // The limit depends on the unit: a percentage ends at 400, an absolute width at
    // `kMaxLineRoom`. Negative widths become 0.
    info.width = std::clamp(info.width, 0, info.widthInPercent ? kMostPercent : kMaxLineRoom);
    return info;
}

}  // namespace

TableAtom::TableAtom(int startOffset, StyleTree* style, const TableInfo& info)
    : ContainerAtom(startOffset, style), info_(withinLimits(info)) {}

// The container copies the cells, but the copied grid still points to those of `other` and has to
// be connected anew. Column sizes, collected styles and the drawing rectangle are not taken over,
// so they start empty.
TableAtom::TableAtom(const TableAtom& other)
    : ContainerAtom(other, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL),
      info_(other.info_),
      grid_(other.grid_) {
    // Each copied cell takes its first slot; all other slots then follow the first.
    std::vector<TableRowNode>& rows = grid_.rows();
    // Cleared in full first, so that no slot can keep a pointer into the other table, whose
    // lifetime is independent of this one.
    for (TableRowNode& row : rows) {
        std::ranges::fill(row.cells, nullptr);
    }
    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        rows[cell.row()].cells[cell.column()] = &cell;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < std::ssize(rows[row].cells); ++column) {
            // The other grid tells which cell covers a slot. If its cell at row 0, column 0 also
            // covers column 1, slot 1 here gets the new cell already entered in slot 0. That is
            // why the loop above has to be complete before this one starts. Slots empty in the
            // other grid stay null.
            const TableItemAtom* source = other.grid_.rows()[row].cells[column];
            if (source) rows[row].cells[column] = rows[source->row()].cells[source->column()];
        }
    }
}

std::unique_ptr<AtomBase> TableAtom::copy(AtomPosition from, AtomPosition to) const {
    // A range that touches the table yields all of it, cells outside the range included.
    return overlaps(from, to) ? std::make_unique<TableAtom>(*this) : nullptr;
}

TableItemAtom& TableAtom::cellAt(std::size_t index) const {
    // The cast holds because `expandAtom` lets nothing but cells in.
    return static_cast<TableItemAtom&>(*children()[index]);
}

/// The first cell that ends at or behind the position, or null.
TableItemAtom* TableAtom::cellReaching(AtomPosition position) const {
    const std::size_t index = firstChildReaching(position);
    return index < children().size() ? &cellAt(index) : nullptr;
}

TableItemAtom* TableAtom::findCell(AtomPosition position) const {
    TableItemAtom* cell = cellReaching(position);
    // The cell reached may start only behind the position, which then lies in front of it and
    // belongs to no cell.
    return cell && cell->getStartOffset() <= position ? cell : nullptr;
}

bool TableAtom::expandAtom(std::unique_ptr<AtomBase>&& child) {
    // A refused child stays with the caller.
    if (child->getAtomType() != kTableItemAtom) return false;

    auto& cell = static_cast<TableItemAtom&>(*child);
    // A default for tables without a style table; where an entry exists, `applyStyleTable`
    // replaces these flags.
    cell.setFrameFlags(info_.frame != 0 ? kFullFrame : 0);
    // The grid keeps a plain pointer to the cell. It stays valid when the ownership moves to the
    // container below, since the cell itself does not move.
    grid_.appendCell(cell);
    columnSizesValid_ = false;
    return ContainerAtom::expandAtom(std::move(child));
}

bool TableAtom::addFormatInstr(std::unique_ptr<FormatInstr>&& instr) {
    // An instruction of another kind is refused and stays with the caller; one that was followed
    // is destroyed at once instead of being stored.
    if (!handleFormatInstr(*instr)) return false;
    instr.reset();
    columnSizesValid_ = false;
    return true;
}

bool TableAtom::handleFormatInstr(const FormatInstr& instr) {
    switch (instr.type()) {
        case FormatInstr::Type::TableRow: grid_.appendRow(); return true;
        case FormatInstr::Type::TableSize: {
            const auto& size = static_cast<const TableSizeInstr&>(instr);
            // An invalid or late size is ignored by `setSize`, yet the instruction still counts as
            // handled.
            setSize(size.columns, size.rows);
            return true;
        }
        case FormatInstr::Type::TableExpand:
            expandCell(static_cast<const TableExpandInstr&>(instr).down);
            return true;
        case FormatInstr::Type::TableRowStyle: {
            const auto& part = static_cast<const TableRowStyleInstr&>(instr);
            styleTable_.appendRowStyle(part.row, part.firstColumn, part.lastColumn, part.style,
                                       part.frame);
            return true;
        }
        case FormatInstr::Type::TableColumnStyle: {
            const auto& part = static_cast<const TableColumnStyleInstr&>(instr);
            styleTable_.appendColStyle(part.column, part.firstRow, part.lastRow, part.style,
                                       part.frame);
            return true;
        }
        default: return false;
    }
}

void TableAtom::setSize(int columns, int rows) {
    // A new grid would leave the cells that are there already without a place.
    if (!children().empty() || !TableSizeInstr::isValidSize(columns, rows)) return;
    grid_.createEmptyTable(columns, rows);
    // The two calls take their arguments in opposite order: here the rows come first.
    styleTable_.createStyleTable(rows, columns);
}

void TableAtom::expandCell(bool down) {
    // Down means that the slot joins the cell above it, otherwise the cell to its left. The grid
    // returns the slot that was joined, or nothing if there was none.
    const std::optional<TableGrid::Slot> slot =
        down ? grid_.expandCellUp() : grid_.expandCellLeft();
    if (!slot) return;

    // The cell takes over the lines of the slots in its first row and column.
    const TableItemAtom& cell = *grid_.rows()[slot->row].cells[slot->column];
    // For a cell that starts at row 0, column 0, the slots (0, 1) and (1, 0) hand on their lines,
    // but (1, 1) does not.
    if (cell.row() != slot->row && cell.column() != slot->column) return;
    // The grid counts from 0 and the style table from 1.
    const auto* taken = styleTable_.getCellStyle(slot->row + 1, slot->column + 1);
    auto* origin = styleTable_.getCellStyle(cell.row() + 1, cell.column() + 1);
    if (taken && origin) origin->frameFlags |= taken->frameFlags;
}

bool TableAtom::setFinished(int endOffset) {
    // The styles must reach the cells before the table of styles is emptied, and before the
    // container finishes.
    applyStyleTable();
    styleTable_ = {};
    return ContainerAtom::setFinished(endOffset);
}

void TableAtom::applyStyleTable() {
    for (std::size_t index = 0; index < children().size(); ++index) {
        TableItemAtom& cell = cellAt(index);
        const auto* entry = styleTable_.getCellStyle(cell.row() + 1, cell.column() + 1);
        // Without an entry, as in a table that was given no size, the cell keeps the frame it got
        // on entry. Empty cells are skipped as well.
        if (!entry || cell.isEmpty()) continue;

        if (entry->rowStyle) cell.addContainerStyle(entry->rowStyle);
        if (entry->columnStyle) cell.addContainerStyle(entry->columnStyle);
        // Replaces the flags even if the entry has none, so in a table with a style table only the
        // lines asked for remain.
        cell.setFrameFlags(entry->frameFlags);
    }
}

void TableAtom::formatChanged(ChangeType change) {
    // Column limits do not depend on the room offered, so a new width neither discards them nor
    // reaches the cells.
    if (change == ChangeType::Width) return;
    columnSizesValid_ = false;
    ContainerAtom::formatChanged(change);
}

void TableAtom::formatChanged(const AtomRange& range) {
    columnSizesValid_ = false;
    ContainerAtom::formatChanged(range);
}

bool TableAtom::isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) {
    if (!ContainerAtom::isReformatNeeded(need, image, range)) return false;
    if (range) range->merge({getStartOffset(), getEndOffset()});
    return true;
}

std::string TableAtom::getTextData(AtomPosition from, AtomPosition to, bool hyphen) const {
    std::string text;
    for (int index = 0; index < grid_.rowCount(); ++index) {
        const std::vector<TableItemAtom*>& cells = grid_.rows()[index].cells;

        // A cell from a row further up says nothing about where this row ends.
        const TableItemAtom* last = cells.empty() ? nullptr : cells.back();
        // Without a last cell of its own, the row is neither skipped nor taken as the end of the
        // range.
        if (last && last->row() != index) last = nullptr;
        // The last cell ends the row in reading order, so if it ends before the range, the row's
        // other cells do too.
        if (last && last->getEndOffset() < from) continue;

        for (int column = 0; column < std::ssize(cells); ++column) {
            const TableItemAtom* cell = cells[column];
            // A cell that covers several slots gives its text only once, at its first slot.
            if (!cell || cell->row() != index || cell->column() != column) continue;
            // The indent follows the column, not the text before it: a cell in column 2 is
            // preceded by 16 blanks.
            text.append(static_cast<std::size_t>(kBlanksPerColumn) * column, ' ');
            text += cell->getTextData(from, to, hyphen);
        }
        // The range ends within this row, so the rows below cannot add anything.
        if (last && last->getEndOffset() >= to) break;
    }
    return text;
}

std::ostream& TableAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayAs("TableAtom", out, indent);
}
