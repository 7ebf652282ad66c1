#pragma once

#include <map>
#include <string>
#include <string_view>

#include "view/drawing/guiimage.h"

/// The pictures that have been loaded, by their ids. Nothing is ever evicted.
class RasterCache {
public:
    /// Replaces an older picture with the same id. The image may be null.
    void insertRaster(std::string_view id, RefPtr<GUIImage> image);

    /// Null for an unknown id; case matters. A null image comes back as a new default image.
    RefPtr<GUIImage> getImage(std::string_view id);

    /// A new image that is not loaded.
    static RefPtr<GUIImage> getDefaultImage();

    void emptyCache() { entries_.clear(); }

private:
    std::map<std::string, RefPtr<GUIImage>, std::less<>> entries_;
};
