/*
 * Implements an atom that owns a sequence of children and answers most questions by passing them
 * on to the children concerned. The children lie in order of their offsets, so a binary search in
 * `firstChildReaching` finds where a range begins, and the loops run on from there until a child
 * starts behind the range or reaches its end. Formatting instructions are kept apart from the
 * children and are woven in again by position when text is extracted. Margins are computed from
 * the size of a blank, so `calcSpaceSize` has to run before `getSpace` gives current values.
 */
#include "layout/atoms/containeratom.h"

#include <ostream>

#include "layout/atoms/extent.h"
#include "markup/style/styletree.h"

namespace {

/// Bounded, so that sums of margins cannot overflow whatever a style asks for.
int hundredthsOf(int size, int hundredths) {
    // The product is formed in 64 bits because two large ints could overflow before the clamp. A
    // size of 8 at 250 hundredths gives 20; at -30 it gives -2, as the division rounds towards
    // zero.
    const std::int64_t pixels = std::int64_t{size} * hundredths / 100;
    return static_cast<int>(std::clamp<std::int64_t>(pixels, -kMaxLineRoom, kMaxLineRoom));
}

}  // namespace

ContainerAtom::ContainerAtom(const ContainerAtom& other, AtomPosition from, AtomPosition to)
    : StyleAtom(other), spaceWidth_(other.spaceWidth_), spaceHeight_(other.spaceHeight_) {
    // Children outside the range return null and are dropped, so the copy can end up without
    // children. The blank's size was taken over above, which lets the copy compute margins before
    // it is measured itself.
    for (const auto& child : other.children_) {
        if (auto copy = child->copy(from, to)) children_.push_back(std::move(copy));
    }
    for (const auto& instr : other.instructions_) {
        if (auto copy = instr->copy(from, to)) instructions_.insertInstr(std::move(copy));
    }
}

// The search needs ascending end offsets, so the children must be finished: an open one still ends
// at -1 and would break the order. An end equal to `position` counts as reaching it. The result
// equals the number of children when none reaches that far.
std::size_t ContainerAtom::firstChildReaching(AtomPosition position) const {
    const auto found = std::ranges::partition_point(
        children_, [&](const auto& child) { return child->getEndOffset() < position; });
    return found - children_.begin();
}

// Needs at least one child, since `size() - 1` would wrap around otherwise; callers test for that.
// A position in a gap belongs to the child behind it: with children 0 to 10 and 14 to 20, position
// 12 gives index 1.
std::size_t ContainerAtom::childIndexAt(AtomPosition position) const {
    const std::size_t last = children_.size() - 1;
    if (position <= getStartOffset()) return 0;
    if (position >= getEndOffset()) return last;
    // The container may end behind its last child. If that child ends at 20 and the container at
    // 25, position 22 finds no child, and the bound picks the last one.
    return std::min(firstChildReaching(position), last);
}

AtomBase* ContainerAtom::findAtom(AtomPosition position) {
    return children_.empty() ? this : children_[childIndexAt(position)].get();
}

// Appends without sorting, so children have to arrive in the order of their offsets for the
// searches to work.
bool ContainerAtom::expandAtom(std::unique_ptr<AtomBase>&& child) {
    children_.push_back(std::move(child));
    return true;
}

bool ContainerAtom::addFormatInstr(std::unique_ptr<FormatInstr>&& instr) {
    instructions_.insertInstr(std::move(instr));
    return true;
}

bool ContainerAtom::updateAtomStyle(int, StyleTree* style) {
    // Only a style that arrives before the first child becomes the container's own; later ones
    // leave it unchanged, yet are still accepted.
    if (children_.empty()) setStyleTree(style);
    return true;
}

template <typename Change>
bool ContainerAtom::changeChildren(AtomPosition from, AtomPosition to, Change change) {
    bool done = true;
    for (std::size_t index = firstChildReaching(from); index < children_.size(); ++index) {
        // `to` is exclusive for styles and marks, so a child that starts exactly there is left
        // alone. `formatChanged` and `getTextData` include such a child.
        if (children_[index]->getStartOffset() >= to) break;
        done = change(*children_[index]);
    }
    return done;
}

bool ContainerAtom::addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return changeChildren(from, to,
                          [&](AtomBase& child) { return child.addAtomStyle(style, from, to); });
}

bool ContainerAtom::removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return changeChildren(from, to,
                          [&](AtomBase& child) { return child.removeAtomStyle(style, from, to); });
}

bool ContainerAtom::addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return changeChildren(from, to,
                          [&](AtomBase& child) { return child.addAtomAttrs(attrs, from, to); });
}

bool ContainerAtom::removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return changeChildren(from, to,
                          [&](AtomBase& child) { return child.removeAtomAttrs(attrs, from, to); });
}

StyleTree* ContainerAtom::getActiveStyle(AtomPosition position) const {
    if (children_.empty()) return styleTree();
    StyleTree* style = children_[childIndexAt(position)]->getActiveStyle(position);
    // A word without text may answer null; the container's own style then stands in for it.
    return style ? style : styleTree();
}

OverlayAttributes ContainerAtom::getAtomAttrs(AtomPosition position) const {
    if (children_.empty()) return NO_OVERLAYBIT;
    return children_[childIndexAt(position)]->getAtomAttrs(position);
}

void ContainerAtom::formatChanged(ChangeType change) {
    for (const auto& child : children_) {
        child->formatChanged(change);
    }
}

void ContainerAtom::formatChanged(const AtomRange& range) {
    // `lower` and `higher` make a range that was dragged backwards work like a forward one.
    for (std::size_t index = firstChildReaching(range.lower()); index < children_.size(); ++index) {
        if (children_[index]->getStartOffset() > range.higher()) break;
        children_[index]->formatChanged(range);
    }
}

bool ContainerAtom::isReformatNeeded(ReformatNeedType need, const GUIImage* image,
                                     AtomRange* range) {
    bool needed = false;
    for (const auto& child : children_) {
        // `|=` asks every child even after one has said yes, which matters because each may widen
        // `range`. A short-circuiting `||` would leave later occurrences of the image out of it.
        needed |= child->isReformatNeeded(need, image, range);
    }
    return needed;
}

void ContainerAtom::calcSpaceSize(GUICanvas& canvas) {
    const GUIRect blank = styleTree()->getSpaceRect(canvas);
    spaceWidth_ = blank.width();
    spaceHeight_ = blank.height();
}

int ContainerAtom::blanksWide(int hundredths) const {
    return hundredthsOf(spaceWidth_, hundredths);
}

int ContainerAtom::blanksHigh(int hundredths) const {
    return hundredthsOf(spaceHeight_, hundredths);
}

int ContainerAtom::getSpace(Margin margin, GUICanvas&, AtomPosition, AtomPosition) {
    const StyleAttrs& style = styleTree()->attrs();
    switch (margin) {
        case Margin::Top: return std::max(blanksHigh(style.before.value), 0);
        case Margin::Bottom: return std::max(blanksHigh(style.after.value), 0);
        case Margin::Left:
            // A negative first-line indent reaches further left than the other lines and so
            // reduces the margin, while a positive one is ignored. With a blank 6 pixels wide, a
            // left margin of 300 and an indent of -100 leave 200 hundredths, or 12 pixels.
            return std::max(blanksWide(style.left.value + std::min(style.firstLeft.value, 0)), 0);
        case Margin::Right: return std::max(blanksWide(style.right.value), 0);
    }
    return 0;
}

std::optional<AtomPosition> ContainerAtom::createAtomPosition(AtomPosition position,
                                                              const CaretMove& move) {
    if (move.unit == AtomSelection::Boundary) {
        // With `backward`, the first child that answers decides, and nested containers repeat this
        // down to a leaf. Otherwise, or without children, the container's own start or end is the
        // answer.
        for (std::size_t index = 0; move.backward && index < children_.size(); ++index) {
            if (auto found = children_[index]->createAtomPosition(position, move)) return found;
        }
        return AtomBase::createAtomPosition(position, move);
    }
    if (children_.empty()) return std::nullopt;

    CaretMove step = move;
    // With the distance cleared, a child takes a vertical move as one line, not as the caller's
    // number of pixels.
    step.distance = 0;
    const int direction = move.isForward() ? 1 : -1;
    const auto count = std::ssize(children_);
    // The child at the position is asked first, then its neighbours in the direction of the move.
    // With leaves 10 to 14 and 18 to 22, a forward move from 14 gets nothing from the first and 18
    // from the second. The index is signed because a backward walk ends at -1.
    for (std::ptrdiff_t index = childIndexAt(position); index >= 0 && index < count;
         index += direction) {
        if (auto found = children_[index]->createAtomPosition(position, step)) return found;
    }
    return std::nullopt;
}

std::string ContainerAtom::getTextData(AtomPosition from, AtomPosition to, bool hyphen) const {
    std::string text;
    std::size_t nextInstr = instructions_.indexFrom(from);
    const auto appendInstrsBefore = [&](AtomPosition end) {
        while (nextInstr < instructions_.size() && instructions_[nextInstr].position() < end) {
            text += instructions_[nextInstr++].getData();
        }
    };

    for (std::size_t index = firstChildReaching(from); index < children_.size(); ++index) {
        const AtomBase& child = *children_[index];
        if (child.getStartOffset() > to) break;
        appendInstrsBefore(child.getStartOffset());
        // Only the child that reaches `to` can be cut off inside a word, so the others are asked
        // without a hyphen.
        const bool isLast = child.getEndOffset() >= to;
        text += child.getTextData(from, to, hyphen && isLast);
        if (isLast) return text;
    }
    // Reached when `to` lies in a gap or behind the last child; instructions still waiting in
    // front of it belong to the text too.
    appendInstrsBefore(to);
    return text;
}

void ContainerAtom::getTextGlyphStarts(std::vector<GlyphSpan>& spans, AtomPosition from,
                                       AtomPosition to) const {
    for (std::size_t index = firstChildReaching(from); index < children_.size(); ++index) {
        children_[index]->getTextGlyphStarts(spans, from, to);
        if (children_[index]->getEndOffset() >= to) return;
    }
}

std::ostream& ContainerAtom::displayAtomTree(std::ostream& out, int indent) const {
    const std::string blanks(indent, ' ');
    displayPosition(out << blanks << "Container ");
    for (const auto& child : children_) {
        child->displayAtomTree(out, indent + 2);
    }
    return out << blanks << "}\n";
}

std::ostream& ContainerAtom::displayAs(std::string_view name, std::ostream& out, int indent) const {
    out << std::string(indent, ' ') << name << " =\n";
    // The qualified call bypasses virtual dispatch. An override of `displayAtomTree` that calls
    // this method would otherwise be entered again without end.
    return ContainerAtom::displayAtomTree(out, indent + 2);
}
