#pragma once

#include "layout/atoms/styleatom.h"
#include "layout/format/formatinstr.h"

/// An atom that owns child atoms and the format instructions between them, both in text order.
class ContainerAtom : public StyleAtom {
public:
    using Children = std::vector<std::unique_ptr<AtomBase>>;

    ContainerAtom(int startOffset, StyleTree* style) : StyleAtom(startOffset, style) {}

    const Children& children() const { return children_; }
    const FormatInstrList& instructions() const { return instructions_; }
    bool isEmpty() const { return children_.empty() && instructions_.empty(); }

    /// The first child that ends at or behind the position, or else the last. The container itself
    /// when it has no children.
    AtomBase* findAtom(AtomPosition position);

    using AtomBase::expandAtom;
    bool expandAtom(std::unique_ptr<AtomBase>&& child) override;
    bool addFormatInstr(std::unique_ptr<FormatInstr>&& instr) override;

    /// There must be one, and the container must not be laid out.
    void removeLastChild() { children_.pop_back(); }

    /// Takes the style only while it has no children.
    bool updateAtomStyle(int offset, StyleTree* style) override;

    bool addAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool removeAtomStyle(const AtomStyle* style, AtomPosition from, AtomPosition to) override;
    bool addAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    bool removeAtomAttrs(OverlayAttributes attrs, AtomPosition from, AtomPosition to) override;
    StyleTree* getActiveStyle(AtomPosition position) const override;
    OverlayAttributes getAtomAttrs(AtomPosition position) const override;

    void formatChanged(ChangeType change) override;
    void formatChanged(const AtomRange& range) override;
    bool isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) override;
    int getSpace(Margin margin, GUICanvas& canvas, AtomPosition from = AtomPosition::STARTOFALL,
                 AtomPosition to = AtomPosition::ENDOFALL) override;
    std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                   const CaretMove& move) override;

    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;
    void getTextGlyphStarts(std::vector<GlyphSpan>& spans, AtomPosition from,
                            AtomPosition to) const override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

protected:
    /// Copies the children and instructions in the range.
    ContainerAtom(const ContainerAtom& other, AtomPosition from, AtomPosition to);

    /// Only while the container is not laid out.
    Children& mutableChildren() { return children_; }

    /// The first child that ends at or behind the position; the number of children for none.
    std::size_t firstChildReaching(AtomPosition position) const;

    /// Measures a blank of the container's style. Margins are given in hundredths of its size,
    /// which the next two turn into pixels; before this call they answer 0.
    void calcSpaceSize(GUICanvas& canvas);
    int blanksWide(int hundredths) const;
    int blanksHigh(int hundredths) const;

    /// A heading, and below it the container's dump.
    std::ostream& displayAs(std::string_view name, std::ostream& out, int indent) const;

private:
    /// As `findAtom`; there must be a child.
    std::size_t childIndexAt(AtomPosition position) const;

    template <typename Change>
    bool changeChildren(AtomPosition from, AtomPosition to, Change change);

    Children children_;
    FormatInstrList instructions_;
    int spaceWidth_ = 0;
    int spaceHeight_ = 0;
};
