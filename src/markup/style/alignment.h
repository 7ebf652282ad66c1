#pragma once

#include <cstdint>

/// `Standard` means "as the enclosing style", and for a tab "as its stop".
enum class HAlignType : std::uint8_t { Left, Right, Center, Point, Standard };
enum class VAlignType : std::uint8_t { Top, Bottom, Middle, Base, Standard };
enum class FillType : std::uint8_t { No, Space, All, Standard };

/// How the lines of a paragraph, or the contents of a cell, use their room. Unset by default.
struct AtomAlignment {
    HAlignType horizontal = HAlignType::Standard;
    VAlignType vertical = VAlignType::Standard;
    FillType horizontalFill = FillType::Standard;
    FillType verticalFill = FillType::Standard;

    bool isJustified() const {
        return horizontalFill == FillType::Space || horizontalFill == FillType::All;
    }

    /// An axis is inherited only when both its alignment and its fill are `Standard`.
    void combineWith(const AtomAlignment& parent) {
        if (horizontal == HAlignType::Standard && horizontalFill == FillType::Standard) {
            horizontal = parent.horizontal;
            horizontalFill = parent.horizontalFill;
        }
        if (vertical == VAlignType::Standard && verticalFill == FillType::Standard) {
            vertical = parent.vertical;
            verticalFill = parent.verticalFill;
        }
    }

    bool operator==(const AtomAlignment&) const = default;
};
