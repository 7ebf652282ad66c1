#pragma once

#include <optional>
#include <span>
#include <vector>

#include "layout/atoms/atombase.h"

/// An atom in its place on a line.
struct AlignedAtom {
    int offset = 0;  ///< Turns the atom's x coordinates into the line's.
    int right = 0;   ///< Where its slot ends, the gap before the next atom included.
    AtomBase* atom = nullptr;
};

/// Where in a container's content a line begins: the next child and the next instruction.
struct LineStart {
    AtomPosition position;
    std::size_t child = 0;
    std::size_t instr = 0;
};

/// One line of a list container. All its atoms stand on the baseline y = 0.
class AlignedAtomLine {
public:
    enum class Placement {
        Placed,   ///< The line may take more.
        Forced,   ///< The atom overflows the line, which takes no more.
        Refused,  ///< The line is unchanged.
    };

    /// `lastInstr` is the last instruction before the line, if there is one.
    AlignedAtomLine(const LineStart& start, const FormatInstr* lastInstr, int left);
    virtual ~AlignedAtomLine() = default;

    std::span<const AlignedAtom> atoms() const { return atoms_; }
    bool isEmpty() const { return atoms_.empty(); }
    const LineStart& start() const { return start_; }
    AtomPosition startPosition() const { return start_.position; }
    AtomPosition endPosition() const { return end_; }

    /// The baseline, counted from that of the container's first line.
    int y() const { return y_; }

    /// Its right edge is the pen, and its top includes the space above the line.
    const GUIRect& rect() const { return rect_; }

    // Building.

    /// Places the atom behind the others if it fits into `bounds`. On an empty line, an atom that
    /// is too wide is forced in at its smallest width.
    Placement insertAtom(GUICanvas& canvas, const GUIRect& bounds, AtomBase& atom);

    void setLastInstr(const FormatInstr& instr) { lastInstr_ = &instr; }
    void setEndPosition(AtomPosition position) { end_ = position; }
    void setHeight(int height) { rect_.bottom = rect_.top + height; }

    /// Puts the line `space` pixels below the previous one, which is null for the first.
    void placeBelow(const AlignedAtomLine* previous, int space);

    // The atom operations, in the line's coordinates.

    void draw(GUICanvas& canvas, GUIPoint origin, int margin, int clipTop, int clipBottom,
              const AtomRange& range) const;
    std::optional<AtomPosition> hitAt(GUICanvas& canvas, AtomBase::HitTest hit,
                                      AtomPosition to) const;
    std::optional<GUIRect> getRangeRectangle(GUICanvas& canvas, const AtomRange& range, bool caret,
                                             AtomPosition from, AtomPosition to, bool hyphen) const;

    /// A move up or down that stays inside a container on this line.
    std::optional<AtomPosition> createAtomPosition(AtomPosition position,
                                                   AtomBase::CaretMove move) const;

protected:
    const FormatInstr* lastInstr() const { return lastInstr_; }

    /// The index of the first atom at or behind the instruction; the number of atoms for none.
    std::size_t getFirstAtomAfterInstr(const FormatInstr* instr) const;

    int pen() const { return rect_.right; }
    void setPen(int x) { rect_.right = x; }
    std::span<AlignedAtom> mutableAtoms() { return atoms_; }

private:
    int gapBeforeNextAtom(GUICanvas& canvas) const;
    void place(GUICanvas& canvas, AtomBase& atom, int gap, AtomPosition end, bool hyphen);
    AtomPosition nextAtomFrom() const;
    const AlignedAtom& atomAtX(int x) const;
    const AlignedAtom& atomAt(AtomPosition position) const;

    std::vector<AlignedAtom> atoms_;
    LineStart start_;
    AtomPosition end_;
    const FormatInstr* lastInstr_;
    int y_ = 0;
    GUIRect rect_;
};
