#pragma once

#include "layout/lines/paragraphatom.h"

/// A list, or an item of one: a paragraph whose counter hangs to the left of its text.
class ListItemAtom final : public ParagraphAtom {
public:
    ListItemAtom(int startOffset, StyleTree* style, FormatLineList& formatLines)
        : ParagraphAtom(startOffset, style, formatLines) {}
    ListItemAtom(const ListItemAtom& other, AtomPosition from, AtomPosition to)
        : ParagraphAtom(other, from, to) {}

    AtomType getAtomType() const override { return kListItemAtom; }

    /// Takes the counter as its first child, in place of any other that stands there. The name's
    /// type must be `kListItemAtom`.
    bool expandWithNamedAtom(const AtomSubGroupName& name,
                             std::unique_ptr<AtomBase>&& atom) override;

    using ParagraphAtom::expandAtom;
    bool expandAtom(std::unique_ptr<AtomBase>&& child) override;
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    bool instrComesFirst(const LineStart& next) const override;

    bool startsWithCounter() const;
    void moveBorderTab(int position);
};
