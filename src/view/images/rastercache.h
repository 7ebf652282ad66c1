#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "view/drawing/guiimage.h"

/// The pictures that have been loaded, by their ids: those that a document shows, and of the others
/// as many as the capacity allows, the ones used last.
class RasterCache {
public:
    static constexpr std::size_t kDefaultCapacity = 15;
    /// What all the pictures held may take together in memory. Each picture alone may
    /// be large, so without this a few small files could make them take gigabytes.
    static constexpr std::int64_t kByteLimit = std::int64_t{512} << 20;

    explicit RasterCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    /// Replaces an older picture with the same id. The image may be null.
    void insertRaster(std::string_view id, RefPtr<GUIImage> image);

    /// Null for an unknown id; case matters. A null image comes back as a new default image.
    RefPtr<GUIImage> getImage(std::string_view id);

    /// A new image that is not loaded.
    static RefPtr<GUIImage> getDefaultImage();

    void emptyCache() { entries_.clear(); }

    /// Whether a picture that takes this many bytes fits within the limit beside the ones held,
    /// once as many of those that no document shows have been let go of as it takes, the ones used
    /// longest ago first.
    bool makeRoomFor(std::int64_t bytes);

private:
    struct Entry {
        std::string id;
        RefPtr<GUIImage> image;
    };

    /// Moves the entry of that id to the front; false when there is none.
    bool touch(std::string_view id);
    /// Beyond the capacity, lets go of the pictures used longest ago that no document holds.
    void letGoOfUnshown();

    std::list<Entry> entries_;  ///< The one used last first.
    std::size_t capacity_;
};
