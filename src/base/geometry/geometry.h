#pragma once

#include <climits>

struct GUIPoint {
    int x = 0;
    int y = 0;

    bool operator==(const GUIPoint&) const = default;
};

struct GUISize {
    int width = 0;
    int height = 0;

    bool operator==(const GUISize&) const = default;
};

/// A rectangle, unset by default. Mind the order: left, *right*, top, bottom. Right and bottom are
/// exclusive for points, but rectangles that only touch do overlap.
struct GUIRect {
    static constexpr int kUnset = INT_MIN;

    int left = kUnset;
    int right = kUnset;
    int top = kUnset;
    int bottom = kUnset;

    bool operator==(const GUIRect&) const = default;

    /// Whether no coordinate is unset.
    bool isSet() const {
        return left != kUnset && right != kUnset && top != kUnset && bottom != kUnset;
    }
    int width() const { return distance(left, right); }
    int height() const { return distance(top, bottom); }

    /// Whether the argument lies inside this rectangle.
    bool isInside(const GUIRect& other) const;
    bool isInside(const GUIPoint& point) const;

    /// Whether the two overlap or touch.
    bool isOver(const GUIRect& other) const { return getIntersection(other).isSet(); }

    /// Moves the top left corner to the point, keeping the size.
    GUIRect& setPos(const GUIPoint& point);

    /// The common area, normalised; unset when there is none.
    GUIRect& intersection(const GUIRect& other) { return *this = getIntersection(other); }
    GUIRect getIntersection(const GUIRect& other) const;

    /// The smallest normalised rectangle around both. An unset coordinate is not special here: it
    /// is the smallest number.
    GUIRect& join(const GUIRect& other) { return *this = getUnion(other); }
    GUIRect getUnion(const GUIRect& other) const;

private:
    // Unsigned, because an unset coordinate would overflow.
    static int distance(unsigned from, unsigned to) { return static_cast<int>(to - from); }
};
