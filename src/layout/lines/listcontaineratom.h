#pragma once

#include "layout/atoms/containeratom.h"
#include "layout/lines/atomlinelist.h"

/// A container that arranges its children in lines; by itself, one child on each.
///
/// The line that holds it has already moved on by its left margin, so its own coordinates are those
/// of its lines less that margin.
class ListContainerAtom : public ContainerAtom {
public:
    ListContainerAtom(int startOffset, StyleTree* style) : ContainerAtom(startOffset, style) {}
    ListContainerAtom(const ListContainerAtom& other, AtomPosition from, AtomPosition to)
        : ContainerAtom(other, from, to) {}

    const AtomLineList& lines() const { return lines_; }

    /// How far layout has got.
    AtomPosition createLastFormatedPos() const;

    AtomType getAtomType() const override { return kListContainerAtom; }
    bool addFormatInstr(std::unique_ptr<FormatInstr>&&) override { return false; }
    std::unique_ptr<AtomBase> copy(AtomPosition from, AtomPosition to) const override;

    /// Does nothing for the width of the last layout, once that has been measured as a whole.
    BreakResult getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                            AtomPosition from = AtomPosition::STARTOFALL) override;
    std::optional<MinMaxRectangle> getMinMaxRectangle(GUICanvas& canvas) override;
    void formatChanged(ChangeType change) override;
    void formatChanged(const AtomRange& range) override;
    int getSpace(Margin margin, GUICanvas& canvas, AtomPosition from = AtomPosition::STARTOFALL,
                 AtomPosition to = AtomPosition::ENDOFALL) override;
    int getCountHSpace(AtomPosition from, AtomPosition to) const override;
    int getCountVSpace(AtomPosition, AtomPosition) const override { return 0; }

    std::optional<GUIRect> getDrawRectangle(GUICanvas& canvas,
                                            AtomPosition from = AtomPosition::STARTOFALL,
                                            AtomPosition to = AtomPosition::ENDOFALL,
                                            bool hyphen = false) override;
    std::optional<GUIRect> getRangeRectangle(GUICanvas& canvas, const AtomRange& range, bool caret,
                                             AtomPosition from = AtomPosition::STARTOFALL,
                                             AtomPosition to = AtomPosition::ENDOFALL,
                                             bool hyphen = false) override;
    std::optional<AtomPosition> hitAt(GUICanvas& canvas, const HitTest& hit,
                                      AtomPosition from = AtomPosition::STARTOFALL,
                                      AtomPosition to = AtomPosition::ENDOFALL) override;
    std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                   const CaretMove& move) override;
    bool draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
              AtomPosition from = AtomPosition::STARTOFALL,
              AtomPosition to = AtomPosition::ENDOFALL, bool hyphen = true,
              const AtomRange& range = AtomRange::ALL) override;
    std::string getTextData(AtomPosition from = AtomPosition::STARTOFALL,
                            AtomPosition to = AtomPosition::ENDOFALL,
                            bool hyphen = false) const override;

protected:
    using Placement = AlignedAtomLine::Placement;

    /// Deletes the lines and forgets their extent.
    void discardLayout();

    // The steps of a layout that paragraphs take differently.

    virtual void beforeLayout(const GUIRect& /*bounds*/) {}
    virtual void afterLayout() {}

    /// Sets the horizontal bounds of the next line.
    virtual void adjustLeftRight(GUIRect& /*room*/) const {}

    virtual std::unique_ptr<AlignedAtomLine> createLine(const LineStart& start,
                                                        const FormatInstr* lastInstr, int left);
    virtual Placement insertAtom(AlignedAtomLine& line, GUICanvas& canvas, const GUIRect& room,
                                 AtomBase& atom);

    /// Whether the next instruction is followed before the next child is placed. Both exist.
    virtual bool instrComesFirst(const LineStart& next) const;

    /// Follows the instruction of that index. False when it ends the line.
    virtual bool insertInstr(AlignedAtomLine& line, GUICanvas& canvas, std::size_t index);

    /// Aligns a full line.
    virtual void reformatLine(AlignedAtomLine& /*line*/, bool /*isLast*/) {}

    virtual int getLineSpace(GUICanvas& canvas, const AlignedAtomLine& previous,
                             const AlignedAtomLine& line);

private:
    BreakResult layout(GUICanvas& canvas, const GUIRect& bounds, AtomPosition from);
    Fit buildLines(GUICanvas& canvas, GUIRect room, LineStart next);
    LineStart disassembleLinesFrom(AtomPosition from);
    bool fillLine(AlignedAtomLine& line, GUICanvas& canvas, const GUIRect& room, LineStart& next);
    void placeLastLine(GUICanvas& canvas);
    void findNextStart(LineStart& next) const;
    bool isAtEnd(const LineStart& next) const;

    std::size_t firstLineFrom(AtomPosition from) const;
    std::size_t linesBefore(AtomPosition to) const;
    std::optional<GUIRect> rectangleWithoutLines() const;
    int smallestChildMargin(Margin margin, GUICanvas& canvas) const;
    std::optional<AtomPosition> moveVertically(AtomPosition position, const CaretMove& move);
    std::size_t skipLines(std::size_t index, CaretMove& move) const;
    std::string indentationOf(const AlignedAtomLine& line) const;

    AtomLineList lines_;
    std::optional<GUIRect> drawRect_;  ///< Of the whole container.
    std::optional<std::int64_t> layoutWidth_;
};
