/*
 * Gives an image without pixels its empty answers and keeps the one factory that newInstance calls
 * in its place. Both byte counts go through the virtual getSize and sizeOf, so a derived class
 * that overrides those gets matching counts.
 */
#include "view/drawing/guiimage.h"

#include <limits>

namespace {

GUIImage::Factory registeredFactory = nullptr;

}  // namespace

GUIImage::Factory GUIImage::setFactory(Factory factory) {
    return std::exchange(registeredFactory, factory);
}

RefPtr<GUIImage> GUIImage::newInstance() {
    return registeredFactory ? registeredFactory() : makeRef<GUIImage>();
}

RefPtr<GUIImage> GUIImage::clone() const {
    return makeRef<GUIImage>(*this);
}

GUISize GUIImage::getSize() const {
    return {0, 0};
}

GUISize GUIImage::sizeOf(std::string_view) const {
    return {0, 0};
}

std::int64_t GUIImage::bytes() const {
    return fourBytesAPixel(getSize());
}

std::int64_t GUIImage::bytesFor(std::string_view data) const {
    return fourBytesAPixel(sizeOf(data));
}

std::int64_t GUIImage::fourBytesAPixel(GUISize size) {
    if (size.width <= 0 || size.height <= 0) return 0;
    // Widening comes before multiplying: 100000 by 50000 is 5000000000 pixels, more than 32 bits
    // hold. The limit is then tested by division, since 4 * pixels could itself overflow.
    const std::int64_t pixels = std::int64_t{size.width} * size.height;
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    return pixels > kMost / 4 ? kMost : 4 * pixels;
}

bool GUIImage::reload(std::string_view, std::string_view) {
    return true;
}

bool GUIImage::isTransparent() const {
    return false;
}
