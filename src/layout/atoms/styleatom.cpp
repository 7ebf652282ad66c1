/*
 * Applies changes of style and marks to the whole atom as soon as the range touches it. A range
 * that misses counts as success; false comes only from a style that the tree does not take.
 */
#include "layout/atoms/styleatom.h"

#include "markup/style/styletree.h"

bool StyleAtom::isTouchedBy(AtomPosition from, AtomPosition to) const {
    // The end counts as touched, the start of the range's far side does not: an atom from 5 to 8
    // is touched from 8 on, but not by a range up to 5.
    return getStartOffset() < to && getEndOffset() >= from;
}

bool StyleAtom::addOwnStyle(const AtomStyle* style) {
    StyleTree* nested = style_->addStyle(style);
    if (!nested) return false;
    style_ = nested;
    return true;
}

bool StyleAtom::addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    return !isTouchedBy(from, to) || addOwnStyle(style);
}

bool StyleAtom::removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) {
    if (!isTouchedBy(from, to)) return true;
    // Without a result the old style stays, as style_ must not become null.
    if (StyleTree* rest = style_->removeStyle(style)) style_ = rest;
    return true;
}

bool StyleAtom::addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    if (isTouchedBy(from, to)) attrs_ |= attrs;
    return true;
}

bool StyleAtom::removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    if (isTouchedBy(from, to)) attrs_ &= ~attrs;
    return true;
}
