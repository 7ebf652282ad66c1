/*
 * Builds a line from left to right and later answers questions about it. insertAtom asks an atom
 * whether it fits behind the pen, and place then records its offset and slot, moves the pen and
 * extends the box. Once the atoms are in, placeBelow fixes the line's top and baseline. The
 * queries choose an atom by x or by text position, shift coordinates by its offset and pass the
 * work on to it. Atoms must be inserted in text order, because the searches by position are
 * binary.
 */
#include "layout/lines/alignedatomline.h"

#include "layout/atoms/extent.h"
#include "layout/format/formatinstr.h"
#include "view/drawing/translation.h"

using Margin = AtomBase::Margin;

AlignedAtomLine::AlignedAtomLine(const LineStart& start, const FormatInstr* lastInstr, int left)
    : start_(start), end_(start.position), lastInstr_(lastInstr), rect_{left, left, 0, 0} {}

int AlignedAtomLine::gapBeforeNextAtom(GUICanvas& canvas) const {
    // An instruction behind the last atom, such as a tab, takes the place of the gap.
    if (isEmpty() || (lastInstr_ && lastInstr_->position() >= end_)) return 0;
    return atoms_.back().atom->getSpace(Margin::Right, canvas);
}

AtomPosition AlignedAtomLine::nextAtomFrom() const {
    // Only the first atom can be the rest of one that an earlier line began.
    return isEmpty() ? start_.position : AtomPosition::STARTOFALL;
}

AlignedAtomLine::Placement AlignedAtomLine::insertAtom(GUICanvas& canvas, const GUIRect& bounds,
                                                       AtomBase& atom) {
    const AtomPosition from = nextAtomFrom();
    const int gap = gapBeforeNextAtom(canvas);
    // Only the width counts here, so the room starts at 0: a right edge of 500, a pen at 320 and a
    // gap of 10 leave 170. The 64-bit subtraction cannot overflow before the result is narrowed.
    const GUIRect room{0, saturated(std::int64_t{bounds.right} - pen() - gap), bounds.top,
                       bounds.bottom};

    const Fit fit = atom.getBreakPos(canvas, room, from).fit;
    if (fit == Fit::Fits) {
        place(canvas, atom, gap, atom.getEndOffset(), false);
        return Placement::Placed;
    }
    // A line that holds something refuses whatever does not fit whole, so splitting and
    // overflowing happen only at the start of a line.
    if (fit == Fit::TooHigh || !isEmpty()) return Placement::Refused;

    std::optional<MinMaxRectangle> extent = atom.getMinMaxRectangle(canvas);
    if (!extent) return Placement::Refused;
    // The second try uses the atom's smallest width but keeps the height limit of `bounds`, so it
    // can still fail as too high.
    extent->minimum.bottom = bounds.bottom;
    const BreakResult forced = atom.getBreakPos(canvas, extent->minimum, from);
    if (forced.fit == Fit::TooHigh) return Placement::Refused;

    // A break counts only if it lies behind the point where this line takes up the atom. Otherwise
    // the atom goes in whole, since an empty piece would leave the same rest for the next line,
    // without end.
    const bool isPartial =
        forced.fit == Fit::TooWide && forced.position > std::max(from, atom.createAtomStart());
    place(canvas, atom, gap, isPartial ? forced.position : atom.createAtomEnd(), true);
    return Placement::Forced;
}

void AlignedAtomLine::place(GUICanvas& canvas, AtomBase& atom, int gap, AtomPosition end,
                            bool hyphen) {
    const GUIRect box =
        atom.getDrawRectangle(canvas, nextAtomFrom(), end, hyphen).value_or(kZeroRect);
    // Neighbouring margins overlap instead of adding up. With the pen at 100, a gap of 6 and a
    // left margin of 10, the previous slot grows to 110. A new box with left -2 and width 40 then
    // gets offset 112, and the pen moves to 150.
    int space = atom.getSpace(Margin::Left, canvas);
    if (!isEmpty()) {
        space = std::max(space, gap);
        atoms_.back().right += space;
    }

    const int left = pen() + space;
    setPen(left + box.width());
    atoms_.push_back({left - box.left, pen(), &atom});
    rect_.top = std::min(rect_.top, box.top);
    rect_.bottom = std::max(rect_.bottom, box.bottom);
    end_ = end;
}

// With the previous baseline at 100 and its bottom at 5, a top of -12 and a space of 4 give top
// -16 and y 121, so the two boxes meet at 105. Call it once, after the last atom: each call raises
// the top again.
void AlignedAtomLine::placeBelow(const AlignedAtomLine* previous, int space) {
    rect_.top -= space;
    if (previous) y_ = previous->y_ + previous->rect_.bottom - rect_.top;
}

std::size_t AlignedAtomLine::getFirstAtomAfterInstr(const FormatInstr* instr) const {
    // With no instruction, or one from before this line, the whole line counts as lying behind it.
    if (!instr || instr->position() <= start_.position) return 0;
    const auto found = std::ranges::partition_point(atoms_, [&](const AlignedAtom& placed) {
        return placed.atom->getStartOffset() < instr->position();
    });
    return found - atoms_.begin();
}

// The slots include the gaps, so a point in a gap belongs to the atom on its left, and one beyond
// the last slot to the last atom. Callers must rule out an empty line first.
const AlignedAtom& AlignedAtomLine::atomAtX(int x) const {
    const auto found =
        std::ranges::find_if(atoms_, [&](const AlignedAtom& placed) { return placed.right >= x; });
    return found == atoms_.end() ? atoms_.back() : *found;
}

const AlignedAtom& AlignedAtomLine::atomAt(AtomPosition position) const {
    const auto behind = std::ranges::partition_point(atoms_, [&](const AlignedAtom& placed) {
        return placed.atom->getStartOffset() <= position;
    });
    return behind == atoms_.begin() ? atoms_.front() : *std::prev(behind);
}

void AlignedAtomLine::draw(GUICanvas& canvas, GUIPoint origin, int margin, int clipTop,
                           int clipBottom, const AtomRange& range) const {
    GUIRect slot = rect_;
    if (atoms_.size() == 1 && atoms_.front().atom->isContainer()) {
        slot.top = std::max(slot.top, clipTop);
        slot.bottom = std::min(slot.bottom, clipBottom);
    }

    for (std::size_t index = 0; index < atoms_.size(); ++index) {
        const auto& [offset, right, atom] = atoms_[index];
        // Atoms stand in text order, so nothing further right can touch the range either.
        if (atom->getStartOffset() > range.higher()) return;
        if (atom->getEndOffset() < range.lower()) continue;

        slot.left = index == 0 ? origin.x + offset : atoms_[index - 1].right - offset;
        slot.right = right - offset;
        atom->draw(canvas, {origin.x + offset - margin, origin.y}, slot, start_.position, end_,
                   true, range);
    }
}

std::optional<AtomPosition> AlignedAtomLine::hitAt(GUICanvas& canvas, AtomBase::HitTest hit,
                                                   AtomPosition to) const {
    if (isEmpty()) return hit.mustBeInside ? std::nullopt : std::optional(start_.position);

    const AlignedAtom& placed = atomAtX(hit.point.x);
    hit.point.x -= placed.offset;
    return placed.atom->hitAt(canvas, hit, start_.position, to);
}

std::optional<GUIRect> AlignedAtomLine::getRangeRectangle(GUICanvas& canvas, const AtomRange& range,
                                                          bool caret, AtomPosition from,
                                                          AtomPosition to, bool hyphen) const {
    // An empty line still gives a box one pixel wide at the pen.
    if (isEmpty()) return GUIRect{pen(), pen() + 1, rect_.top, rect_.bottom};

    const auto boxOf = [&](const AlignedAtom& placed) {
        std::optional<GUIRect> box = placed.atom->getRangeRectangle(
            canvas, range, caret, std::max(from, start_.position), to, hyphen);
        if (box) *box = *box + GUIPoint{placed.offset, 0};
        return box;
    };

    const AlignedAtom& endAtom = atomAt(range.end);
    const AlignedAtom& startAtom = atomAt(range.start);
    const std::optional<GUIRect> endBox = boxOf(endAtom);
    // A caret needs the end of the range alone. Otherwise the boxes of the two outer atoms are
    // joined, without asking those between them.
    if (!endBox || caret || &startAtom == &endAtom) return endBox;
    const std::optional<GUIRect> startBox = boxOf(startAtom);
    return startBox ? endBox->getUnion(*startBox) : startBox;
}

std::optional<AtomPosition> AlignedAtomLine::createAtomPosition(AtomPosition position,
                                                                AtomBase::CaretMove move) const {
    if (isEmpty()) return std::nullopt;
    const AlignedAtom& placed = atomAtX(move.caret.left);
    if (!placed.atom->isContainer()) return std::nullopt;

    move.caret = move.caret - GUIPoint{placed.offset, 0};
    return placed.atom->createAtomPosition(position, move);
}
