#pragma once

#include "layout/atoms/atombase.h"

/// An atom with one style and one set of marks for all of it.
class StyleAtom : public AtomBase {
public:
    /// The style tree belongs to the document and must not be null.
    StyleAtom(int startOffset, StyleTree* style) : AtomBase(startOffset), style_(style) {}

    StyleTree* styleTree() const { return style_; }

    bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    StyleTree* getActiveStyle(AtomPosition) const override { return style_; }
    OverlayAttributes getAtomAttrs(AtomPosition) const override { return attrs_; }

    /// Adds a style to this atom itself, where `addAtomStyle` of a container goes to its leaves.
    bool addOwnStyle(const AtomStyle* style);

protected:
    void setStyleTree(StyleTree* style) { style_ = style; }
    OverlayAttributes overlayAttrs() const { return attrs_; }

private:
    bool isTouchedBy(AtomPosition from, AtomPosition to) const;

    StyleTree* style_;
    OverlayAttributes attrs_ = NO_OVERLAYBIT;
};
