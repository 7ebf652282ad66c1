#include "view/images/rastercache.h"

#include <algorithm>

#include "view/drawing/guicanvas.h"

namespace {

/// A picture beyond the limit counts as just over it, so that the sum of them cannot overflow.
std::int64_t counted(std::int64_t bytes) {
    return std::clamp<std::int64_t>(bytes, 0, RasterCache::kByteLimit + 1);
}

std::int64_t bytesOf(const RefPtr<GUIImage>& image) {
    return image ? counted(image->bytes()) : 0;
}

/// The cache holds one reference of its own.
bool isShown(const RefPtr<GUIImage>& image) {
    return image && image->refCount() > 1;
}

}  // namespace

bool RasterCache::touch(std::string_view id) {
    const auto entry =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (entry == entries_.end()) return false;
    entries_.splice(entries_.begin(), entries_, entry);
    return true;
}

void RasterCache::insertRaster(std::string_view id, RefPtr<GUIImage> image) {
    if (touch(id)) {
        entries_.front().image = std::move(image);
        return;
    }
    entries_.push_front({std::string(id), std::move(image)});
    letGoOfUnshown();
}

void RasterCache::letGoOfUnshown() {
    // From the one used longest ago towards the newest, which stays.
    auto entry = entries_.end();
    while (entries_.size() > capacity_ && --entry != entries_.begin()) {
        if (!isShown(entry->image)) entry = entries_.erase(entry);
    }
}

bool RasterCache::makeRoomFor(std::int64_t bytes) {
    std::int64_t held = counted(bytes);
    std::int64_t shown = held;
    for (const Entry& entry : entries_) {
        held += bytesOf(entry.image);
        if (isShown(entry.image)) shown += bytesOf(entry.image);
    }
    // Letting go of the others would not make room for it, so they stay.
    if (shown > kByteLimit) return false;

    auto entry = entries_.end();
    while (held > kByteLimit && entry != entries_.begin()) {
        if (isShown((--entry)->image)) continue;
        held -= bytesOf(entry->image);
        entry = entries_.erase(entry);
    }
    return held <= kByteLimit;
}

RefPtr<GUIImage> RasterCache::getImage(std::string_view id) {
    if (!touch(id)) return nullptr;
    const RefPtr<GUIImage>& image = entries_.front().image;
    if (!image) return getDefaultImage();
    image->setLoaded(true);
    return image;
}

RefPtr<GUIImage> RasterCache::getDefaultImage() {
    return GUICanvas::getDefaultImg();
}
