/*
 * Supplies the steps in which a paragraph's layout differs from that of a plain list. beforeLayout
 * derives a line format from the style, adjustLeftRight turns it into bounds, and createLine hands
 * it to the new line. An instruction may change the format within a line, so insertInstr takes it
 * back from there for the lines that follow. The steps that use format_ therefore work only
 * between beforeLayout and afterLayout.
 */
#include "layout/lines/paragraphatom.h"

#include "layout/atoms/extent.h"
#include "layout/lines/paragraphline.h"
#include "markup/style/styletree.h"

namespace {

/// In hundredths of a blank.
constexpr int kStandardTabWidth = 800;

/// A paragraph makes all its lines itself.
ParagraphLine& asParagraphLine(AlignedAtomLine& line) {
    return static_cast<ParagraphLine&>(line);
}

}  // namespace

// Only a reference to the list is kept, so the list has to outlive the paragraph and its copies.
ParagraphAtom::ParagraphAtom(int startOffset, StyleTree* style, FormatLineList& formatLines)
    : ListContainerAtom(startOffset, style), formatLines_(formatLines) {}

ParagraphAtom::ParagraphAtom(const ParagraphAtom& other, AtomPosition from, AtomPosition to)
    : ListContainerAtom(other, from, to), formatLines_(other.formatLines_) {}

bool ParagraphAtom::addFormatInstr(std::unique_ptr<FormatInstr>&& instr) {
    // An instruction that is not for paragraphs is refused before the move, so the caller still
    // owns it.
    return instr->isForParagraph() && ContainerAtom::addFormatInstr(std::move(instr));
}

std::unique_ptr<AtomBase> ParagraphAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<ParagraphAtom>(*this, from, to) : nullptr;
}

void ParagraphAtom::formatChanged(ChangeType change) {
    ContainerAtom::formatChanged(change);
    // The lines were placed by the old format, so they go whatever the kind of change.
    discardLayout();
}

int ParagraphAtom::getSpace(Margin margin, GUICanvas&, AtomPosition, AtomPosition) {
    const StyleAttrs& style = styleTree()->attrs();
    switch (margin) {
        case Margin::Top: return blanksHigh(style.before.value);
        case Margin::Bottom: return blanksHigh(style.after.value);
        // The left margin is that of the first line. With `left` at 400 and `firstLeft` at -200 it
        // is two blanks, and later lines, which start at four, lie two blanks further in.
        case Margin::Left: return blanksWide(style.left.value + style.firstLeft.value);
        case Margin::Right: return blanksWide(style.right.value);
    }
    return 0;
}

std::optional<MinMaxRectangle> ParagraphAtom::getMinMaxRectangle(GUICanvas& canvas) {
    // Unbounded room gives the widest extent, without wrapping. The lines of that layout stay in
    // place afterwards.
    if (getBreakPos(canvas, kUnboundedRect).fit != Fit::Fits) return std::nullopt;

    MinMaxRectangle extent{narrowestBox(canvas), getDrawRectangle(canvas).value_or(kZeroRect)};
    // The draw rectangle has the left margin taken off, so its left edge moves out again: a line
    // from 20 to 120 with a margin of 20 gives 0 to 100, then -20 to 100. The minimum is built in
    // the lines' coordinates, which include that margin already.
    extent.maximum.left -= getSpace(Margin::Left, canvas);
    extent.maximum.right += getSpace(Margin::Right, canvas);
    extent.minimum.right += getSpace(Margin::Right, canvas);
    return extent;
}

/// Holds the widest child, and each line's indentation with its first atom.
GUIRect ParagraphAtom::narrowestBox(GUICanvas& canvas) {
    GUIRect box = kZeroRect;
    for (std::size_t index = 0; index < lines().size(); ++index) {
        const AlignedAtomLine& line = lines()[index];
        int right = line.rect().left;
        if (!line.isEmpty()) {
            const AlignedAtom& first = line.atoms().front();
            right = first.offset + first.atom->getDrawRectangle(canvas).value_or(kZeroRect).right;
        }
        stackBelow(box, {line.rect().left, right, 0, 0});
    }
    for (const auto& child : children()) {
        stackBelow(box, child->getDrawRectangle(canvas).value_or(kZeroRect));
    }
    return box;
}

std::ostream& ParagraphAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayAs("ParagraphAtom", out, indent);
}

void ParagraphAtom::beforeLayout(const GUIRect& bounds) {
    const StyleAttrs& style = styleTree()->attrs();
    const FormatLineRef last = formatLines_.last();
    format_ = formatLines_.change(
        last, last->changeAll(blanksWide(style.left.value),
                              blanksWide(style.left.value + style.firstLeft.value),
                              saturated(widthOf(bounds) - blanksWide(style.right.value)),
                              blanksWide(kStandardTabWidth)));
}

void ParagraphAtom::afterLayout() {
    // The finished lines hold their own references to their formats.
    format_.reset();
}

void ParagraphAtom::adjustLeftRight(GUIRect& room) const {
    if (lines().empty()) {
        // With no line yet, this is the first one, which has its own indentation and takes the
        // right bound as it is.
        room.left = format_->firstLeft();
        room.right = format_->right();
        return;
    }

    // A paragraph that has begun is finished: where an indentation leaves no room, lines overflow.
    room.left = asParagraphLine(lines().back()).formatLine()->tempLeft();
    // Keeps at least one pixel of room: a left of 300 and a right of 250 give 300 to 301.
    room.right = std::max(format_->right(), room.left + 1);
}

std::unique_ptr<AlignedAtomLine> ParagraphAtom::createLine(const LineStart& start,
                                                           const FormatInstr* lastInstr, int left) {
    return std::make_unique<ParagraphLine>(format_, start, lastInstr, left);
}

ParagraphAtom::Placement ParagraphAtom::insertAtom(AlignedAtomLine& line, GUICanvas& canvas,
                                                   const GUIRect& room, AtomBase& atom) {
    // Refuses a container once the line has begun, and anything that would follow a container. An
    // empty line passes every atom on, so a refused one gets its turn on the next line.
    if (!line.isEmpty() && (atom.isContainer() || line.atoms().back().atom->isContainer())) {
        return Placement::Refused;
    }
    return line.insertAtom(canvas, room, atom);
}

bool ParagraphAtom::insertInstr(AlignedAtomLine& line, GUICanvas& canvas, std::size_t index) {
    const FormatInstr& instr = instructions()[index];
    asParagraphLine(line).insertInstr(canvas, instr, instructions().find(index + 1), formatLines_);
    // Has to follow the insertion, which may have replaced the line's format with one that has a
    // new stop or left border.
    format_ = asParagraphLine(line).formatLine();
    return instr.type() != FormatInstr::Type::BreakLine;
}

void ParagraphAtom::reformatLine(AlignedAtomLine& line, bool isLast) {
    const AtomAlignment& alignment = styleTree()->attrs().alignment;
    // The last line of a justified paragraph is not stretched.
    if (!isLast || !alignment.isJustified()) asParagraphLine(line).reformatLine(alignment);
    // A waiting stop is otherwise settled by the next instruction, and the last line gets no more
    // of them.
    if (isLast) asParagraphLine(line).closeInstrInLine();
}

int ParagraphAtom::getLineSpace(GUICanvas&, const AlignedAtomLine&, const AlignedAtomLine&) {
    return blanksHigh(styleTree()->attrs().lineSpace.value);
}
