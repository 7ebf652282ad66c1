#pragma once

#include <cstdint>
#include <string_view>

#include "base/geometry/geometry.h"
#include "layout/atoms/atomposition.h"

/// What `getAtomType` answers: a set of bits.
using AtomType = std::uint32_t;

constexpr AtomType kWordAtom = 0x01;
constexpr AtomType kPictureAtom = 0x02;
constexpr AtomType kHorizontalRuleAtom = 0x04;
constexpr AtomType kArtificalAtom = 0x08;
constexpr AtomType kFormItemAtom = 0x10;

constexpr AtomType kContainerBit = 0x10000;  ///< The atom is a `ContainerAtom`.
constexpr AtomType kLinesBit = 0x20000;
constexpr AtomType kParagraphBit = 0x40000;
constexpr AtomType kPageBit = 0x80000;
constexpr AtomType kItemBit = 0x100000;
constexpr AtomType kTableBit = 0x200000;

constexpr AtomType kListContainerAtom = kContainerBit | kLinesBit;
constexpr AtomType kParagraphAtom = kListContainerAtom | kParagraphBit;
constexpr AtomType kPageAtom = kListContainerAtom | kPageBit;
constexpr AtomType kListItemAtom = kParagraphAtom | kItemBit;
constexpr AtomType kTableAtom = kContainerBit | kTableBit;
constexpr AtomType kTableItemAtom = kListContainerAtom | kItemBit | kTableBit;

/// The step of a caret, and the grain of a hit-test.
enum class AtomSelection { Word, Character, Boundary };

/// What a piece of text handed to an atom is: characters, or a control word.
enum class DataFormat { Text, Control };

/// The control words around glyphs that are drawn over one another.
constexpr std::string_view kStartOverlay = "StartOverlay";
constexpr std::string_view kEndOverlay = "EndOverlay";

/// How an atom fits into a rectangle. One that is too high and too wide is `TooHigh`.
enum class Fit { Fits, TooHigh, TooWide };

struct BreakResult {
    Fit fit = Fit::Fits;
    AtomPosition position = AtomPosition::ENDOFALL;  ///< How far the atom got.
};

/// The extent of an atom when it is wrapped as much as it can be, and when it is not wrapped.
struct MinMaxRectangle {
    GUIRect minimum{0, 0, 0, 0};
    GUIRect maximum{0, 0, 0, 0};
};

/// The width and height of the rectangle in which atoms are measured without wrapping.
constexpr int kUnboundedExtent = 0x3FFFFFF;

/// More room than this on a line means that it is only being measured.
constexpr int kMaxLineRoom = 0x7FFFFF;

/// A stretch of characters in one style.
struct GlyphSpan {
    int start = 0;
    int length = 0;

    bool operator==(const GlyphSpan&) const = default;
};
