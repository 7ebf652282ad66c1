/*
 * Tests whether a pixel lies in a polygon by counting the edges that a ray to its right crosses;
 * an odd count means inside.
 */
#include "bookdb/atlas/projdata.h"

namespace {

using Point = proj_data::Point;

bool crossesRayToTheRight(Point point, Point from, Point to) {
    if ((from.y >= point.y) == (to.y >= point.y)) return false;
    if ((from.x >= point.x) == (to.x >= point.x)) return to.x >= point.x;

    const auto minus = [](double left, double right) { return left - right; };
    // The two ends lie on different sides of the point's row here, so the divisor is never 0.
    return to.x - minus(to.y, point.y) * minus(from.x, to.x) / minus(from.y, to.y) >= point.x;
}

}  // namespace

bool Inside(Point point, std::span<const Point> corners) {
    if (corners.empty()) return false;

    bool inside = false;
    Point previous = corners.back();
    for (const Point corner : corners) {
        if (crossesRayToTheRight(point, previous, corner)) inside = !inside;
        previous = corner;
    }
    return inside;
}
