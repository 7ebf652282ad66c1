/*
 * Treats a row of child atoms as one indivisible piece when it is styled, measured, drawn or read
 * as text. A range given from outside is only tested for contact with the atom; the work itself
 * then goes to `ContainerAtom` without that range, because the children count their positions
 * differently. Measuring puts the children's boxes next to each other, and the break decision uses
 * the box that results.
 */
#include "layout/lists/artificalatom.h"

#include "layout/atoms/extent.h"

namespace {

constexpr AtomRange kAll = AtomRange::ALL;

// An atom that has no rectangle counts as `kZeroRect`, so that the callers can add up boxes
// without a test.
GUIRect boxOf(AtomBase& atom, GUICanvas& canvas) {
    return atom.getDrawRectangle(canvas).value_or(kZeroRect);
}

}  // namespace

std::unique_ptr<AtomBase> ArtificalAtom::copy(AtomPosition from, AtomPosition to) const {
    // Any overlap yields the whole atom, never a part of it.
    return overlaps(from, to) ? std::make_unique<ArtificalAtom>(*this) : nullptr;
}

bool ArtificalAtom::isTouchedBy(AtomPosition from, AtomPosition to) const {
    // The end is inclusive and the start is not: an atom from 5 to 8 is touched by the range 8 to
    // 10, but not by 2 to 5.
    return getStartOffset() < to && getEndOffset() >= from;
}

bool ArtificalAtom::addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    // A range that misses the atom yields true and changes nothing; otherwise the container's
    // answer counts.
    return !isTouchedBy(from, to) || ContainerAtom::addAtomStyle(style, kAll.start, kAll.end);
}

bool ArtificalAtom::removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return !isTouchedBy(from, to) || ContainerAtom::removeAtomStyle(style, kAll.start, kAll.end);
}

bool ArtificalAtom::addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return !isTouchedBy(from, to) || ContainerAtom::addAtomAttrs(attrs, kAll.start, kAll.end);
}

bool ArtificalAtom::removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    return !isTouchedBy(from, to) || ContainerAtom::removeAtomAttrs(attrs, kAll.start, kAll.end);
}

BreakResult ArtificalAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds, AtomPosition) {
    calcSpaceSize(canvas);
    // The break is judged for the whole box from the atom's own start, so the position passed in
    // has no influence.
    return breakBefore(getStartOffset(), boxOf(*this, canvas), bounds);
}

bool ArtificalAtom::isReformatNeeded(ReformatNeedType need, const GUIImage* image,
                                     AtomRange* range) {
    // The container gets no range to fill, since it would report the children's positions.
    if (!ContainerAtom::isReformatNeeded(need, image, nullptr)) return false;
    if (!range) return true;

    // A range that starts at `ENDOFALL` holds nothing yet and is replaced; any other is merged
    // with the atom's own bounds.
    const AtomRange own{getStartOffset(), getEndOffset()};
    *range = range->start == AtomPosition::ENDOFALL ? own : range->merge(own);
    return true;
}

int ArtificalAtom::getSpace(Margin margin, GUICanvas& canvas, AtomPosition, AtomPosition) {
    // The test for children must come first, as `front()` and `back()` need at least one.
    if (children().empty() || margin == Margin::Top || margin == Margin::Bottom) return 0;
    AtomBase& outermost = margin == Margin::Left ? *children().front() : *children().back();
    return std::max(outermost.getSpace(margin, canvas), 0);
}

std::optional<GUIRect> ArtificalAtom::getDrawRectangle(GUICanvas& canvas, AtomPosition,
                                                       AtomPosition, bool) {
    if (children().empty()) return kZeroRect;

    GUIRect row = boxOf(*children().front(), canvas);
    for (std::size_t index = 1; index < children().size(); ++index) {
        AtomBase& child = *children()[index];
        const GUIRect box = boxOf(child, canvas);
        // Neighbours share the larger of their two spaces instead of adding them: 4 on the right
        // and 6 on the left give a gap of 6. A box from 0 to 20 followed by one 10 wide then ends
        // at 36.
        const int gap = std::max(children()[index - 1]->getSpace(Margin::Right, canvas),
                                 child.getSpace(Margin::Left, canvas));
        row.right += gap + box.width();
        row.top = std::min(row.top, box.top);
        row.bottom = std::max(row.bottom, box.bottom);
    }
    return row;
}

bool ArtificalAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition,
                         AtomPosition, bool, const AtomRange&) {
    int pen = 0;
    for (const auto& child : children()) {
        const GUIRect box = boxOf(*child, canvas);
        const bool isFirst = child == children().front();
        const bool isLast = child == children().back();
        if (!isFirst) pen += box.left;

        // The outer children reach to the edges of the clip, and a lone child to both. The right
        // edge is measured from the child's own origin: a clip that ends at 50 with the pen at 30
        // leaves 20.
        const GUIRect slot{isFirst ? clip.left : box.left, isLast ? clip.right - pen : box.right,
                           clip.top, clip.bottom};
        child->draw(canvas, {origin.x + pen, origin.y}, slot);
        pen += box.right;
    }
    return true;
}

std::string ArtificalAtom::getTextData(AtomPosition, AtomPosition, bool) const {
    // The range is not passed on, so the text comes out complete even if only a part was asked
    // for.
    return ContainerAtom::getTextData();
}
