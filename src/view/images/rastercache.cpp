#include "view/images/rastercache.h"

#include "view/drawing/guicanvas.h"

void RasterCache::insertRaster(std::string_view id, RefPtr<GUIImage> image) {
    entries_.insert_or_assign(std::string(id), std::move(image));
}

RefPtr<GUIImage> RasterCache::getImage(std::string_view id) {
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return nullptr;
    if (!entry->second) return getDefaultImage();
    entry->second->setLoaded(true);
    return entry->second;
}

RefPtr<GUIImage> RasterCache::getDefaultImage() {
    return GUICanvas::getDefaultImg();
}
