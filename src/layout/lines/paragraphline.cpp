/*
 * Carries out tab instructions within a line and aligns the line once it is full. Text that starts
 * at a stop only needs the pen moved. Where text is to end at a stop or be centred on it, its
 * width is not known yet, so the stop waits in openTab_ until closeInstrInLine shifts the atoms
 * placed since. Changed formats replace format_, from which the paragraph takes the bounds of its
 * next line.
 */
#include "layout/lines/paragraphline.h"

#include <utility>

#include "layout/atoms/extent.h"
#include "layout/format/paragraphinstr.h"

namespace {

// For these alignments the stop fixes the left edge of the text, so its width does not matter.
bool startsAtStop(HAlignType alignment) {
    return alignment == HAlignType::Left || alignment == HAlignType::Standard;
}

int blanksOf(const AlignedAtom& placed) {
    return placed.atom->getCountHSpace(AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
}

void shift(AlignedAtom& placed, int distance) {
    placed.offset += distance;
    placed.right += distance;
}

}  // namespace

ParagraphLine::ParagraphLine(FormatLineRef format, const LineStart& start,
                             const FormatInstr* lastInstr, int left)
    : AlignedAtomLine(start, lastInstr, left), format_(std::move(format)) {}

void ParagraphLine::changeFormatLine(FormatLine wanted, FormatLineList& list) {
    format_ = list.change(format_, std::move(wanted));
}

void ParagraphLine::insertInstr(GUICanvas& canvas, const FormatInstr& instr,
                                const FormatInstr* following, FormatLineList& list) {
    // Must run before setLastInstr, because it finds the text behind the waiting stop by the
    // instruction that opened it.
    closeInstrInLine();
    switch (instr.type()) {
        case FormatInstr::Type::TabUse:
            openTab_ = useTab(static_cast<const TabInstr&>(instr));
            break;
        case FormatInstr::Type::TabLeftBorder:
            setLeftBorder(static_cast<const TabInstr&>(instr), list);
            break;
        case FormatInstr::Type::TabDefinition:
            defineTab(canvas, static_cast<const TabInstr&>(instr), list);
            break;
        default: break;
    }
    setLastInstr(instr);
    followingInstr_ = following;
}

/// Moves the pen, or tells the stop that has to wait for the text behind it.
std::optional<Tab> ParagraphLine::useTab(const TabInstr& instr) {
    const Tab tab = format_->createTab(instr.name(), pen(), instr.alignment());
    if (!startsAtStop(tab.alignment)) return tab;
    // The pen does not go back. From 120, a stop at 150 moves it to 150, and one at 100 moves it
    // by a single pixel to 121.
    setPen(tab.position < pen() ? pen() + 1 : tab.position);
    return std::nullopt;
}

void ParagraphLine::setLeftBorder(const TabInstr& instr, FormatLineList& list) {
    if (instr.name().empty()) {
        // An instruction without a name resets the border for the lines that follow; the pen stays
        // where it is.
        changeFormatLine(format_->setTempLeft(0), list);
        return;
    }
    useTab(instr);
    // A border at or beyond the right bound would leave the next lines no room, so it is not taken
    // over.
    if (pen() < format_->right()) changeFormatLine(format_->setTempLeft(pen()), list);
}

void ParagraphLine::defineTab(GUICanvas& canvas, const TabInstr& instr, FormatLineList& list) {
    if (!isEmpty()) {
        const AlignedAtom& last = atoms().back();
        const GUIRect box =
            last.atom->getDrawRectangle(canvas, startPosition(), endPosition(), true)
                .value_or(kZeroRect);
        const int blank = last.atom->getSpace(AtomBase::Margin::Right, canvas);
        // The new stop must not fall inside the last atom. An offset of 100, a width of 40 with
        // hyphen and a blank of 5 put the pen at 145 or further right.
        setPen(std::max(pen(), last.offset + box.width() + blank));
    }
    changeFormatLine(format_->addTab({pen(), instr.alignment()}, instr.name()), list);
}

void ParagraphLine::closeInstrInLine() {
    if (!openTab_) return;
    // Clearing the stop here ensures that it is applied only once.
    const Tab tab = *std::exchange(openTab_, std::nullopt);

    const std::size_t first = getFirstAtomAfterInstr(lastInstr());
    if (first == atoms().size()) {
        // With no text behind the stop, the atom before it is extended up to it, so text placed
        // later is measured from there.
        if (!isEmpty()) mutableAtoms().back().right = tab.position;
        setPen(tab.position);
        return;
    }

    const int base = first == 0 ? 0 : atoms()[first - 1].right;
    const int width = atoms().back().right - base;
    const int target = tab.position - (tab.alignment == HAlignType::Center ? width / 2 : width);
    // For a stop at 300 and text from 100 to 180, the width is 80. Text that ends at the stop has
    // to start at 220 and moves by 120; centred text starts at 260 and moves by 160. The free
    // width limits the shift, and text is not moved left.
    const int distance = std::min(target - base, format_->getFreeWidth(pen()));
    if (distance > 0) shiftFrom(first, distance);
}

void ParagraphLine::shiftFrom(std::size_t first, int distance) {
    for (AlignedAtom& placed : mutableAtoms().subspan(first)) {
        shift(placed, distance);
    }
    setPen(pen() + distance);
}

void ParagraphLine::reformatLine(const AtomAlignment& alignment) {
    const std::int64_t free = std::int64_t{format_->right()} - pen();
    // Room beyond this limit, as in an unbounded layout, is no real line width to align to.
    if (free > kMaxLineRoom) return;

    if (alignment.isJustified()) {
        justify(saturated(free));
    } else if (alignment.horizontal == HAlignType::Right) {
        shiftFrom(0, saturated(free));
    } else if (alignment.horizontal == HAlignType::Center) {
        shiftFrom(0, saturated(free / 2));
    }
}

/// Widens the gaps behind the last instruction; the leftmost ones get the remainder.
void ParagraphLine::justify(int free) {
    const FormatInstr* instr = lastInstr();
    if (instr && instr->position() > startPosition() &&
        instr->type() == FormatInstr::Type::BreakLine) {
        instr = followingInstr_;
    }
    const std::size_t behindInstr = getFirstAtomAfterInstr(instr);
    if (behindInstr == atoms().size()) return;

    // The atom before the first one behind the instruction is included, since the gap between the
    // two can be widened as well. The last atom's blanks are not counted, as no gap follows them.
    const auto stretched = mutableAtoms().subspan(behindInstr == 0 ? 0 : behindInstr - 1);
    int blanks = 0;
    for (const AlignedAtom& placed : stretched.first(stretched.size() - 1)) {
        blanks += blanksOf(placed);
    }
    if (blanks == 0) return;

    setPen(pen() + free);
    // Goes from right to left, moving each atom by what the gaps before it still have to take up.
    // With 7 pixels and two gaps of one blank, the last atom moves by 7 and the middle one by 4,
    // so the gaps grow by 4 and 3. It stops when no blanks are left, before the index reaches 0.
    for (std::size_t index = stretched.size() - 1; blanks > 0; --index) {
        shift(stretched[index], free);
        const int before = blanksOf(stretched[index - 1]);
        free -= free / blanks * before;
        blanks -= before;
    }
}
