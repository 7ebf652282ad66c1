#pragma once

#include "layout/format/formatline.h"
#include "layout/lines/listcontaineratom.h"

/// Flows words and pictures into lines between the margins of its style. A child that is itself a
/// container gets a line of its own.
class ParagraphAtom : public ListContainerAtom {
public:
    /// `formatLines` is shared by all paragraphs of the document.
    ParagraphAtom(int startOffset, StyleTree* style, FormatLineList& formatLines);
    ParagraphAtom(const ParagraphAtom& other, AtomPosition from, AtomPosition to);

    AtomType getAtomType() const override { return kParagraphAtom; }
    bool addFormatInstr(std::unique_ptr<FormatInstr>&& instr) override;
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    std::optional<MinMaxRectangle> getMinMaxRectangle(GUICanvas& canvas) override;
    using ListContainerAtom::formatChanged;
    void formatChanged(ChangeType change) override;
    int getSpace(Margin margin, GUICanvas& canvas, AtomPosition from = AtomPosition::STARTOFALL,
                 AtomPosition to = AtomPosition::ENDOFALL) override;
    std::ostream& displayAtomTree(std::ostream& out, int indent) const override;

private:
    void beforeLayout(const GUIRect& bounds) override;
    void afterLayout() override;
    void adjustLeftRight(GUIRect& room) const override;
    std::unique_ptr<AlignedAtomLine> createLine(const LineStart& start,
                                                const FormatInstr* lastInstr, int left) override;
    Placement insertAtom(AlignedAtomLine& line, GUICanvas& canvas, const GUIRect& room,
                         AtomBase& atom) override;
    bool insertInstr(AlignedAtomLine& line, GUICanvas& canvas, std::size_t index) override;
    void reformatLine(AlignedAtomLine& line, bool isLast) override;
    int getLineSpace(GUICanvas& canvas, const AlignedAtomLine& previous,
                     const AlignedAtomLine& line) override;

    GUIRect narrowestBox(GUICanvas& canvas);

    FormatLineList& formatLines_;
    FormatLineRef format_;  ///< For the next line; only set during a layout.
};
