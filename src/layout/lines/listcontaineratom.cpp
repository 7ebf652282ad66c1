// How a list container builds its lines.

#include "layout/lines/listcontaineratom.h"

#include "layout/atoms/extent.h"
#include "markup/style/styletree.h"

namespace {

constexpr int kMaxChildMargin = 20000;

int marginOfFirstAtom(const AlignedAtomLine& line, AtomBase::Margin margin, GUICanvas& canvas) {
    return line.isEmpty() ? 0 : line.atoms().front().atom->getSpace(margin, canvas);
}

}  // namespace

std::unique_ptr<AtomBase> ListContainerAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<ListContainerAtom>(*this, from, to) : nullptr;
}

AtomPosition ListContainerAtom::createLastFormatedPos() const {
    return lines_.empty() ? createAtomStart() : lines_.back().endPosition();
}

void ListContainerAtom::discardLayout() {
    lines_.disassembleLinesFrom(0);
    drawRect_.reset();
}

void ListContainerAtom::formatChanged(ChangeType change) {
    // Without drawRect_, getBreakPos does a new layout anyway, so a change of width alone goes no
    // further.
    if (!drawRect_ && change == ChangeType::Width) return;
    ContainerAtom::formatChanged(change);
    discardLayout();
}

void ListContainerAtom::formatChanged(const AtomRange& range) {
    discardLayout();
    ContainerAtom::formatChanged(range);
}

// The first and last child supply the top and bottom margins, while every child borders on the
// sides, where the smallest margin counts.
int ListContainerAtom::getSpace(Margin margin, GUICanvas& canvas, AtomPosition, AtomPosition) {
    if (children().empty()) return 0;
    if (margin == Margin::Top) return children().front()->getSpace(margin, canvas);
    if (margin == Margin::Bottom) return children().back()->getSpace(margin, canvas);
    return smallestChildMargin(margin, canvas);
}

int ListContainerAtom::smallestChildMargin(Margin margin, GUICanvas& canvas) const {
    int smallest = kMaxChildMargin;
    for (const auto& child : children()) {
        smallest = std::min(smallest, child->getSpace(margin, canvas));
        // Nothing below 0 is reported: margins of 12, 5 and -3 give 0.
        if (smallest <= 0) return 0;
    }
    return smallest;
}

int ListContainerAtom::getCountHSpace(AtomPosition, AtomPosition) const {
    // Counts the gaps between lines, 3 for 4 lines. The cast comes before the subtraction, so an
    // empty list gives -1 and then 0 instead of wrapping round.
    return std::max(static_cast<int>(lines_.size()) - 1, 0);
}

std::optional<MinMaxRectangle> ListContainerAtom::getMinMaxRectangle(GUICanvas& canvas) {
    // Measuring costs the container its lines, so a layout has to follow.
    // AlignedAtomLine::insertAtom calls getBreakPos again after measuring.
    discardLayout();
    std::optional<MinMaxRectangle> total;
    for (const auto& child : children()) {
        const std::optional<MinMaxRectangle> extent = child->getMinMaxRectangle(canvas);
        if (!extent) return std::nullopt;
        if (total) {
            stackBelow(total->minimum, extent->minimum);
            stackBelow(total->maximum, extent->maximum);
        } else {
            total = extent;
        }
    }
    if (!total) return MinMaxRectangle();

    calcSpaceSize(canvas);
    // The side margins are added after stacking, so they count once and not for each child.
    for (GUIRect* box : {&total->minimum, &total->maximum}) {
        box->left -= getSpace(Margin::Left, canvas);
        box->right += getSpace(Margin::Right, canvas);
    }
    return total;
}

BreakResult ListContainerAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                                           AtomPosition from) {
    if (drawRect_ && layoutWidth_ == widthOf(bounds) && from <= getStartOffset()) {
        return {Fit::Fits, getEndOffset()};
    }
    const BreakResult result = layout(canvas, bounds, from);
    // The width is remembered only when everything fitted. A layout that broke off is therefore
    // not mistaken for a finished one on the next call.
    layoutWidth_ = result.fit == Fit::Fits ? std::optional(widthOf(bounds)) : std::nullopt;
    return result;
}

// Lines before the one that `from` falls into are kept, and building goes on behind them. The
// position returned is the end of the last line, whatever the fit.
BreakResult ListContainerAtom::layout(GUICanvas& canvas, const GUIRect& bounds, AtomPosition from) {
    calcSpaceSize(canvas);
    const LineStart start = disassembleLinesFrom(from);
    beforeLayout(bounds);
    const Fit fit = buildLines(canvas, bounds, start);
    afterLayout();
    return {fit, createLastFormatedPos()};
}

/// Tells where the first of the deleted lines began.
LineStart ListContainerAtom::disassembleLinesFrom(AtomPosition from) {
    drawRect_.reset();
    if (lines_.empty()) return {getStartOffset()};

    const std::size_t first = firstLineFrom(from);
    // This has to be a copy, because start() refers into a line that the next statement deletes.
    const LineStart start = lines_[first].start();
    lines_.disassembleLinesFrom(first);
    return start;
}

bool ListContainerAtom::isAtEnd(const LineStart& next) const {
    // Instructions behind the last child count too, so they still get a line.
    return next.child == children().size() && next.instr == instructions().size();
}

// Each round fills one line, places it and takes its height off the room: a line from -16 to 5
// lowers a bottom of 100 to 79. The sides are adjusted anew before each line.
Fit ListContainerAtom::buildLines(GUICanvas& canvas, GUIRect room, LineStart next) {
    for (adjustLeftRight(room); widthOf(room) >= 0 && heightOf(room) > 0; adjustLeftRight(room)) {
        // The test for existing lines gives even an empty container one line.
        if (isAtEnd(next) && !lines_.empty()) break;

        const FormatInstr* lastInstr = next.instr > 0 ? &instructions()[next.instr - 1] : nullptr;
        lines_.append(createLine(next, lastInstr, room.left));
        const bool progressed = fillLine(lines_.back(), canvas, room, next);
        placeLastLine(canvas);
        // The empty line stays in the list. Its end equals its start, so createLastFormatedPos
        // reports the place where it began.
        if (!progressed) return Fit::TooHigh;

        room.bottom = saturated(room.bottom - heightOf(lines_.back().rect()));
        if (!isAtEnd(next)) reformatLine(lines_.back(), false);
    }

    if (widthOf(room) <= 0) return Fit::TooWide;
    if (heightOf(room) < 0) return Fit::TooHigh;
    if (isAtEnd(next) && !lines_.empty()) {
        reformatLine(lines_.back(), true);
        // The last line reaches to the container's end, so positions behind its last atom belong
        // to it as well.
        lines_.back().setEndPosition(getEndOffset());
    }
    return Fit::Fits;
}

/// Moves `next` behind what the line took. False when even the empty line refused an atom, which
/// no further line would take either.
bool ListContainerAtom::fillLine(AlignedAtomLine& line, GUICanvas& canvas, const GUIRect& room,
                                 LineStart& next) {
    while (!isAtEnd(next)) {
        AtomBase* atom = next.child < children().size() ? children()[next.child].get() : nullptr;
        if (next.instr < instructions().size() && (!atom || instrComesFirst(next))) {
            // The index moves on even if the instruction ends the line. The next line then starts
            // behind it and receives it as its lastInstr.
            if (insertInstr(line, canvas, next.instr++)) continue;
            break;
        }

        const Placement placement = insertAtom(line, canvas, room, *atom);
        if (placement == Placement::Refused) {
            // On a line that already holds something, a refusal just ends the line. The child
            // index stays, so the same atom opens the next one.
            if (line.isEmpty()) return false;
            break;
        }
        if (placement == Placement::Placed) {
            ++next.child;
            continue;
        }
        // Only part of the atom was taken, so the child index stays and the next line resumes at
        // the rest. Returning here bypasses findNextStart, which would set the position back to
        // the atom's start.
        if (const auto rest = atom->createNextStartPos(line.endPosition())) {
            next.position = *rest;
            return true;
        }
        ++next.child;
        break;
    }
    findNextStart(next);
    return true;
}

void ListContainerAtom::findNextStart(LineStart& next) const {
    if (next.child < children().size()) {
        next.position = children()[next.child]->getStartOffset();
    } else if (const FormatInstr* instr = instructions().find(next.instr)) {
        next.position = instr->position();
    }
}

void ListContainerAtom::placeLastLine(GUICanvas& canvas) {
    AlignedAtomLine& line = lines_.back();
    // A line without height, such as an empty one, becomes as high as a blank in the style at its
    // end. This must come before placeBelow, which moves the top and would hide the missing
    // height.
    if (line.rect().top == line.rect().bottom) {
        line.setHeight(getActiveStyle(line.endPosition())->getSpaceRect(canvas).height());
    }

    if (lines_.size() == 1) {
        line.placeBelow(nullptr, blanksHigh(styleTree()->attrs().before.value));
        return;
    }
    const AlignedAtomLine& previous = lines_[lines_.size() - 2];
    line.placeBelow(&previous, getLineSpace(canvas, previous, line));
}

std::unique_ptr<AlignedAtomLine> ListContainerAtom::createLine(const LineStart& start,
                                                               const FormatInstr* lastInstr,
                                                               int left) {
    return std::make_unique<AlignedAtomLine>(start, lastInstr, left);
}

ListContainerAtom::Placement ListContainerAtom::insertAtom(AlignedAtomLine& line, GUICanvas& canvas,
                                                           const GUIRect& room, AtomBase& atom) {
    // Here a line takes a single atom. A refusal on a filled line makes fillLine end it, so each
    // child begins a new line.
    return line.isEmpty() ? line.insertAtom(canvas, room, atom) : Placement::Refused;
}

bool ListContainerAtom::instrComesFirst(const LineStart& next) const {
    // At equal positions the instruction goes first. Both indexes must be valid, which fillLine
    // checks beforehand.
    return instructions()[next.instr].position() <= children()[next.child]->getStartOffset();
}

bool ListContainerAtom::insertInstr(AlignedAtomLine& line, GUICanvas&, std::size_t index) {
    line.setLastInstr(instructions()[index]);
    // False ends the line, so here every instruction acts as a line break.
    return false;
}

int ListContainerAtom::getLineSpace(GUICanvas& canvas, const AlignedAtomLine& previous,
                                    const AlignedAtomLine& line) {
    // The larger margin wins, not the sum: 8 below and 12 above make 12. An empty line contributes
    // 0.
    return std::max(marginOfFirstAtom(previous, Margin::Bottom, canvas),
                    marginOfFirstAtom(line, Margin::Top, canvas));
}
