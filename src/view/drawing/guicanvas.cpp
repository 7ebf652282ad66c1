/*
 * Holds the parts of a canvas that need no device: painting the background, looking up colours,
 * and plain defaults for sizes and pictures. The background is either tiled through
 * `drawBackPicture` or filled through `drawRect`, which the concrete canvas implements. Colours
 * and the picture come from the generator at each call, so changes to it show at the next drawing.
 */
#include "view/drawing/guicanvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "view/drawing/canvasgenerator.h"
#include "view/drawing/rgbconversion.h"

namespace {

/// How far into a tile of this size a coordinate lies.
int phaseOf(int coordinate, int origin, int size) {
    // The sum is taken in 64 bits so that large values cannot overflow, and a negative remainder
    // is moved into the tile: coordinate -50 with origin 30 and size 40 gives -20, hence 20. The
    // origin's sign does not matter.
    const std::int64_t rest = (std::abs(std::int64_t{origin}) + coordinate) % size;
    return static_cast<int>(rest < 0 ? rest + size : rest);
}

}  // namespace

GUISize GUICanvas::getPictureSize(const GUIImage& image) {
    return image.getSize();
}

GUISize GUICanvas::calcDisplaySize(GUISize size) {
    return size;
}

bool GUICanvas::drawBackGround(const GUIRect& rect) {
    return drawBackGround(rect, {0, 0});
}

bool GUICanvas::drawBackGround(const GUIRect& rect, GUIPoint origin) {
    if (suppressBackground_) return true;

    if (const GUIImage* image = getBackgroundImg(); image && image->isLoaded()) {
        if (!backgroundEnabled_) return true;
        const GUISize size = getPictureSize(*image);
        // An empty picture falls through to the plain fill; `tile` would divide by its zero size.
        if (size.width > 0 && size.height > 0) {
            tile(rect, origin, *image, size);
            return true;
        }
    }
    drawRect(rect, {.drawStyle = GUIStyle::kBackgroundStyle});
    return true;
}

// Only the first tile of a row or column can start inside the picture. From x = 0 to 100, with
// width 40 and origin 30, the first piece starts at 30 and is 10 wide, then come 40, 40 and a last
// 10 cut off by the edge.
void GUICanvas::tile(const GUIRect& rect, GUIPoint origin, const GUIImage& image, GUISize size) {
    for (int y = rect.top; y < rect.bottom;) {
        const int top = phaseOf(y, origin.y, size.height);
        const int height = std::min(size.height - top, rect.bottom - y);
        for (int x = rect.left; x < rect.right;) {
            const int left = phaseOf(x, origin.x, size.width);
            const int width = std::min(size.width - left, rect.right - x);
            drawBackPicture({left, left + width, top, top + height}, {x, y}, image);
            x += width;
        }
        y += height;
    }
}

GUIImage* GUICanvas::getBackgroundImg() const {
    return generator_ ? generator_->getBackgroundImage() : nullptr;
}

GUIColor GUICanvas::getColor(int index) const {
    return generator_ ? generator_->getColor(index) : GUIColor(0, 0, 0);
}

void GUICanvas::setSearchMarkerColor(const RgbColor& selected, const RgbColor& normal) {
    if (!generator_) return;
    // Both entries are set singly because the caller chooses the selected colour, where
    // `setWithSelectedColors` would use the complement.
    generator_->setColor(CanvasGenerator::kFoundPlace, toGUIColor(normal));
    generator_->setColor(CanvasGenerator::kFoundPlace + CanvasGenerator::kSelectedOffset,
                         toGUIColor(selected));
}

RefPtr<GUIImage> GUICanvas::createPicture(std::string_view) const {
    return nullptr;
}

RefPtr<GUIImage> GUICanvas::getDefaultImg() {
    RefPtr<GUIImage> image = GUIImage::newInstance();
    // While the image is marked as not loaded, `drawBackGround` passes over it and fills with the
    // plain colour.
    image->setLoaded(false);
    return image;
}
