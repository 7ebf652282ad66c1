/*
 * Draws the borders of tables and cells as dark and light lines and polygons on a canvas. The
 * frame of a table is made of four bands between an outer and an inner rectangle, while a cell
 * gets either one single-line rectangle or a choice of double lines. The corners come from the
 * same helper in each case, and no state is kept between calls.
 */
#include "layout/table/tableframes.h"

#include <array>

#include "base/hooks/textviewerfactory.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"

namespace {

constexpr GUIStyle kDark = GUIStyle::darkLine();
constexpr GUIStyle kLight = GUIStyle::lightLine();

struct Corners {
    explicit Corners(const GUIRect& box)
        : topLeft{box.left, box.top},
          topRight{box.right, box.top},
          bottomLeft{box.left, box.bottom},
          bottomRight{box.right, box.bottom} {}

    GUIPoint topLeft;
    GUIPoint topRight;
    GUIPoint bottomLeft;
    GUIPoint bottomRight;
};

void drawFullFrame(GUICanvas& canvas, const Corners& box) {
    const TextviewerFactory* factory = textviewerFactory();
    // Without a factory the right and bottom lines are light, just as when the factory asks for
    // light shading.
    const GUIStyle& lit = !factory || factory->tableUsesLightLineShading() ? kLight : kDark;
    canvas.drawLine(box.topLeft, box.topRight, kDark);
    canvas.drawLine(box.bottomLeft, box.topLeft, kDark);
    canvas.drawLine(box.topRight, box.bottomRight, lit);
    canvas.drawLine(box.bottomRight, box.bottomLeft, lit);
}

void drawDoubleLines(GUICanvas& canvas, const Corners& box, FrameFlags flags) {
    constexpr GUIPoint kRight{1, 0};
    constexpr GUIPoint kDown{0, 1};
    const auto drawDouble = [&](GUIPoint from, GUIPoint to, GUIPoint step) {
        canvas.drawLine(from, to, kDark);
        canvas.drawLine(from + step, to + step, kLight);
    };

    if (flags & kLeftLine) drawDouble(box.bottomLeft + kDown, box.topLeft, kRight);
    if (flags & kTopLine) {
        // Unshifted, the light line would begin at (left, top + 1), on top of the dark left line
        // drawn just before.
        const GUIPoint start = flags & kLeftLine ? box.topLeft + kRight : box.topLeft;
        drawDouble(start, box.topRight + kRight + kRight, kDown);
    }
    if (flags & kRightLine) drawDouble(box.topRight, box.bottomRight + kDown, kRight);
    if (flags & kBottomLine) {
        canvas.drawLine(box.bottomRight + kRight, box.bottomLeft, kDark);
        // Starts at right + 2, as far out as the top pair ends. That is the reach which
        // `kCellFrameOverhang` stands for, so the two must change together.
        canvas.drawLine(box.bottomRight + kRight + kRight + kDown, box.bottomLeft + kDown, kLight);
    }
}

}  // namespace

void drawTableFrame(GUICanvas& canvas, const GUIRect& box, int thickness) {
    const Corners outer(box);
    // `GUIRect` takes left, right, top, bottom. A box from 0 to 100 with thickness 3 has its inner
    // edges at 3 and 97.
    const Corners inner(
        {box.left + thickness, box.right - thickness, box.top + thickness, box.bottom - thickness});
    const auto drawBand = [&](const std::array<GUIPoint, 4>& points, const GUIStyle& style) {
        canvas.drawPolygon(points, style);
    };

    drawBand({outer.topLeft, outer.topRight, inner.topRight, inner.topLeft}, kLight);
    drawBand({outer.bottomRight, outer.topRight, inner.topRight, inner.bottomRight}, kDark);
    drawBand({outer.bottomRight, outer.bottomLeft, inner.bottomLeft, inner.bottomRight}, kDark);
    drawBand({outer.topLeft, outer.bottomLeft, inner.bottomLeft, inner.topLeft}, kLight);
}

void drawCellFrame(GUICanvas& canvas, const GUIRect& box, FrameFlags flags) {
    // Compares the whole value, since `drawDoubleLines` does not test `kFullFrame`. With no flags
    // set, nothing is drawn.
    if (flags == kFullFrame) {
        drawFullFrame(canvas, Corners(box));
    } else {
        drawDoubleLines(canvas, Corners(box), flags);
    }
}
