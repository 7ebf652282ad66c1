/*
 * Computes containment, moves, intersections and unions of rectangles. Intersection and union
 * first put swapped edges in order, while the containment tests and `setPos` take the edges as
 * they stand.
 */
#include "base/geometry/geometry.h"

#include <algorithm>

namespace {

GUIRect normalised(GUIRect rect) {
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    return rect;
}

int wrappingSum(unsigned left, unsigned right) {
    // Unsigned addition wraps where signed overflow would be undefined, matching how `distance`
    // subtracts.
    return static_cast<int>(left + right);
}

}  // namespace

bool GUIRect::isInside(const GUIRect& other) const {
    return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
}

bool GUIRect::isInside(const GUIPoint& point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

GUIRect& GUIRect::setPos(const GUIPoint& point) {
    // The new rectangle is complete before the assignment, so both sizes come from the old edges.
    return *this = {point.x, wrappingSum(point.x, width()), point.y,
                    wrappingSum(point.y, height())};
}

GUIRect GUIRect::getIntersection(const GUIRect& other) const {
    const GUIRect a = normalised(*this);
    const GUIRect b = normalised(other);
    const GUIRect common{std::max(a.left, b.left), std::min(a.right, b.right),
                         std::max(a.top, b.top), std::min(a.bottom, b.bottom)};
    // Equality counts: 0..10 and 10..20 share the zero-width strip 10..10.
    const bool exists = common.left <= common.right && common.top <= common.bottom;
    return exists && common.isSet() ? common : GUIRect();
}

GUIRect GUIRect::getUnion(const GUIRect& other) const {
    const GUIRect a = normalised(*this);
    const GUIRect b = normalised(other);
    return {std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.top, b.top),
            std::max(a.bottom, b.bottom)};
}
