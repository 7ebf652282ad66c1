/*
 * Stands in for a real canvas and gathers the box around everything drawn on it. Questions of
 * measure go on to the metrics canvas, so boxes come out as that canvas would measure them. Each
 * drawing call reduces its shape to one or more rectangles and passes them to `add`, which widens
 * the shared extent until `takeExtent` collects it. The metrics canvas is held by reference and
 * must outlive this one.
 */
#include "view/window/extentcanvas.h"

#include <utility>

#include "view/drawing/translation.h"

namespace {

// In the order left, right, top, bottom. Shifted by the point 5,7 it covers 5 to 6 across and 7 to
// 8 down.
constexpr GUIRect kOnePixel{0, 1, 0, 1};

}  // namespace

ExtentCanvas::ExtentCanvas(GUICanvas& metrics) : metrics_(metrics) {
    setGenerator(metrics.generator());
    setOptions(metrics.options());
}

// Leaves the extent unset, so that the next drawing starts a new box.
GUIRect ExtentCanvas::takeExtent() {
    return std::exchange(extent_, {});
}

bool ExtentCanvas::add(const GUIRect& rect) {
    // The first rectangle replaces the unset extent, whose coordinates must not enter the union.
    extent_ = extent_.isSet() ? extent_.getUnion(rect) : rect;
    return true;
}

GUIRect ExtentCanvas::getTextRect(std::string_view text, const GUIStyle& style) {
    return metrics_.getTextRect(text, style);
}

GUIRect ExtentCanvas::getSpaceRect(int count, const GUIStyle& style) {
    return metrics_.getSpaceRect(count, style);
}

int ExtentCanvas::getBlankHeight(const GUIStyle& style) {
    return metrics_.getBlankHeight(style);
}

std::optional<GUIRect> ExtentCanvas::getAccentedRect(const AccentedLetter& letter,
                                                     const GUIStyle& style) {
    return metrics_.getAccentedRect(letter, style);
}

int ExtentCanvas::getPenWidth(const GUIStyle& style) {
    return metrics_.getPenWidth(style);
}

int ExtentCanvas::getCFontHeight(const GUIStyle& style) {
    return metrics_.getCFontHeight(style);
}

GUISize ExtentCanvas::getPictureSize(const GUIImage& image) {
    return metrics_.getPictureSize(image);
}

GUISize ExtentCanvas::calcDisplaySize(GUISize size) {
    return metrics_.calcDisplaySize(size);
}

// The measured box is relative to the origin and is moved to where the text goes. An empty text
// adds nothing and reports false.
bool ExtentCanvas::drawText(GUIPoint point, std::string_view text, const GUIStyle& style) {
    return !text.empty() && add(getTextRect(text, style) + point);
}

bool ExtentCanvas::drawAccented(GUIPoint point, const AccentedLetter& letter,
                                const GUIStyle& style) {
    const std::optional<GUIRect> box = getAccentedRect(letter, style);
    // A letter that the metrics canvas has no box for counts as not drawn.
    return box && add(*box + point);
}

bool ExtentCanvas::drawRect(const GUIRect& rect, const GUIStyle&) {
    return add(rect);
}

// The corners are enough, as straight edges cannot leave the box around them.
bool ExtentCanvas::drawPolygon(std::span<const GUIPoint> points, const GUIStyle&) {
    for (const GUIPoint point : points) {
        add(kOnePixel + point);
    }
    return !points.empty();
}

bool ExtentCanvas::drawLine(GUIPoint from, GUIPoint to, const GUIStyle&) {
    return add(kOnePixel + from) && add(kOnePixel + to);
}

bool ExtentCanvas::drawPicture(GUIPoint point, GUISize size, const GUIImage&, const GUIStyle&) {
    return add(GUIRect{0, size.width, 0, size.height} + point);
}

// The size comes from the source, the place from the point; the move is made on a copy.
bool ExtentCanvas::drawBackPicture(const GUIRect& source, GUIPoint point, const GUIImage&) {
    return add(GUIRect(source).setPos(point));
}
