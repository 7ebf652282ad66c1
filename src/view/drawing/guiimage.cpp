#include "view/drawing/guiimage.h"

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

bool GUIImage::reload(std::string_view, std::string_view) {
    return true;
}

bool GUIImage::isTransparent() const {
    return false;
}
