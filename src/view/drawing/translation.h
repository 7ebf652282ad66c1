/*
 * Shifts points and rectangles by a point, coordinate by coordinate; both edges of an axis move
 * alike, so a rectangle keeps its size.
 */
#pragma once

#include "base/geometry/geometry.h"

constexpr GUIPoint operator+(GUIPoint left, GUIPoint right) {
    return {left.x + right.x, left.y + right.y};
}

constexpr GUIPoint operator-(GUIPoint left, GUIPoint right) {
    return {left.x - right.x, left.y - right.y};
}

/// The rectangle, which must be set, moved by a point.
constexpr GUIRect operator+(const GUIRect& rect, GUIPoint by) {
    // Both horizontal edges come before the vertical ones, in the rectangle's field order.
    return {rect.left + by.x, rect.right + by.x, rect.top + by.y, rect.bottom + by.y};
}

constexpr GUIRect operator-(const GUIRect& rect, GUIPoint by) {
    return rect + GUIPoint{-by.x, -by.y};
}
