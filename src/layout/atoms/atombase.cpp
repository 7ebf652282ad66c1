/*
 * Supplies the behaviour of an atom that has no parts: it refuses content, measures as a single
 * box and lets a caret rest only at its two offsets. The measuring, range and hit-test methods
 * rest on `getDrawRectangle`, which a derived class implements and which stays empty until layout
 * has got far enough. Containers call the same virtual methods on their children, and in caret
 * moves an empty answer sends them on to the next child.
 */
#include "layout/atoms/atombase.h"

#include <ostream>

#include "layout/atoms/containeratom.h"
#include "layout/atoms/extent.h"

AtomBase* AtomBase::findLeaveAtom(AtomBase* root, AtomPosition position) {
    if (!root || !root->isContainer()) return nullptr;
    // A container without children answers `findAtom` with itself, so the comparison with `atom`
    // ends the descent there instead of looping forever. The cast holds because each `atom` has
    // passed the `isContainer` test first.
    for (AtomBase* atom = root;;) {
        AtomBase* child = static_cast<ContainerAtom*>(atom)->findAtom(position);
        if (child == atom || !child->isContainer()) return child;
        atom = child;
    }
}

bool AtomBase::expandAtom(std::string_view, int, DataFormat, StyleTree*, RefCountedBuffer*) {
    return false;
}

bool AtomBase::expandAtom(std::unique_ptr<AtomBase>&&) {
    return false;
}

bool AtomBase::expandWithNamedAtom(const AtomSubGroupName&, std::unique_ptr<AtomBase>&&) {
    return false;
}

bool AtomBase::addFormatInstr(std::unique_ptr<FormatInstr>&&) {
    return false;
}

bool AtomBase::updateAtomStyle(int, StyleTree*) {
    return true;
}

bool AtomBase::setFinished(int endOffset) {
    endOffset_ = endOffset;
    return true;
}

std::unique_ptr<AtomBase> AtomBase::copy(AtomPosition, AtomPosition) const {
    return nullptr;
}

// With an end of 20, a line that ended at 12 goes on at 13, while one that ended at 20 leaves
// nothing.
std::optional<AtomPosition> AtomBase::createNextStartPos(AtomPosition position) const {
    if (position >= endOffset_) return std::nullopt;
    return position.offset() + 1;
}

std::optional<MinMaxRectangle> AtomBase::getMinMaxRectangle(GUICanvas& canvas) {
    // Earlier line breaks have to go first, or the measurement could reflect the old width. One
    // box then serves as both minimum and maximum, since this default knows no way to wrap.
    formatChanged(ChangeType::Width);
    if (getBreakPos(canvas, kUnboundedRect).fit != Fit::Fits) return std::nullopt;
    const GUIRect box =
        getDrawRectangle(canvas, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL, true)
            .value_or(kZeroRect);
    return MinMaxRectangle{box, box};
}

// Without parts to tell apart, the whole atom is measured again, whatever the range.
void AtomBase::formatChanged(const AtomRange&) {
    formatChanged(ChangeType::Fonts);
}

bool AtomBase::isReformatNeeded(ReformatNeedType, const GUIImage*, AtomRange*) {
    return false;
}

std::optional<GUIRect> AtomBase::getRangeRectangle(GUICanvas& canvas, const AtomRange& range,
                                                   bool caret, AtomPosition from, AtomPosition to,
                                                   bool hyphen) {
    std::optional<GUIRect> box = getDrawRectangle(canvas, from, to, hyphen);
    if (!box || !caret) return box;
    if (range.start <= range.end) {
        box->right = box->left + 1;
    } else {
        box->left = box->right - 1;
    }
    return box;
}

std::optional<AtomPosition> AtomBase::hitAt(GUICanvas& canvas, const HitTest& hit,
                                            AtomPosition from, AtomPosition to) {
    const std::optional<GUIRect> box = getDrawRectangle(canvas, from, to, false);
    if (hit.mustBeInside && !(box && box->isInside(hit.point))) return std::nullopt;

    // The first quarter, not the first half, counts as in front of the atom.
    return box && hit.point.x < (box->left + box->right) / 4 ? startOffset_ : endOffset_;
}

// For an atom from 10 to 14, a forward move from 5 gives 10, from 10 gives 14, and from 14 gives
// nothing.
std::optional<AtomPosition> AtomBase::createAtomPosition(AtomPosition position,
                                                         const CaretMove& move) {
    if (move.unit == AtomSelection::Boundary) return move.isForward() ? endOffset_ : startOffset_;
    if (move.isForward()) {
        if (position < startOffset_) return startOffset_;
        if (position < endOffset_) return endOffset_;
    } else {
        if (position > endOffset_) return endOffset_;
        if (position > startOffset_) return startOffset_;
    }
    return std::nullopt;
}

std::ostream& AtomBase::displayAtomTree(std::ostream& out, int indent) const {
    return displayPosition(out << std::string(indent, ' ') << "?????????????????????????atom ");
}

std::ostream& AtomBase::displayPosition(std::ostream& out) const {
    return out << "on the positon:" << this << " offset:" << startOffset_ << '\n';
}
