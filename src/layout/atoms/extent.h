#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "layout/atoms/atomtypes.h"

// Callers pass bounds that reach the largest int, and boxes begin above the baseline, so extents
// need 64 bits.

constexpr std::int64_t widthOf(const GUIRect& rect) {
    return std::int64_t{rect.right} - rect.left;
}

constexpr std::int64_t heightOf(const GUIRect& rect) {
    return std::int64_t{rect.bottom} - rect.top;
}

constexpr int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, -INT_MAX, INT_MAX));
}

constexpr Fit fitOf(const GUIRect& box, const GUIRect& bounds) {
    if (heightOf(box) > heightOf(bounds)) return Fit::TooHigh;
    return widthOf(box) > widthOf(bounds) ? Fit::TooWide : Fit::Fits;
}

/// The answer of an atom that cannot be broken and so stays at `start` unless it fits.
constexpr BreakResult breakBefore(AtomPosition start, const GUIRect& box, const GUIRect& bounds) {
    const Fit fit = fitOf(box, bounds);
    return {fit, fit == Fit::Fits ? AtomPosition::ENDOFALL : start};
}

/// Widens `stack` to hold `box`, and makes it higher by the height of `box`.
constexpr void stackBelow(GUIRect& stack, const GUIRect& box) {
    stack.left = std::min(stack.left, box.left);
    stack.right = std::max(stack.right, box.right);
    stack.bottom = saturated(stack.bottom + heightOf(box));
}

constexpr GUIRect kZeroRect{0, 0, 0, 0};
constexpr GUIRect kUnboundedRect{0, kUnboundedExtent, 0, kUnboundedExtent};
