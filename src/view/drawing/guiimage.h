#pragma once

#include <cstdint>
#include <string_view>

#include "base/geometry/geometry.h"
#include "view/refcounted.h"

/// A picture, as far as the display engine knows it. This base never holds any pixels.
class GUIImage : public RefCounted {
public:
    using Factory = RefPtr<GUIImage> (*)();

    /// The user interface registers its kind of image at start-up. Returns the previous factory.
    static Factory setFactory(Factory factory);

    /// An empty image of the registered kind; a plain `GUIImage` while none is registered.
    static RefPtr<GUIImage> newInstance();

    virtual RefPtr<GUIImage> clone() const;

    /// In pixels.
    virtual GUISize getSize() const;

    /// In pixels, the size of the picture that `reload` would make of `data`, as far as its header
    /// tells without decoding it; {0, 0} when that is not known.
    virtual GUISize sizeOf(std::string_view data) const;

    /// What the picture takes in memory. This base counts four bytes a pixel.
    virtual std::int64_t bytes() const;

    /// What the picture that `reload` would make of `data` takes in memory, as far as its header
    /// tells without decoding it; 0 when that is not known. This base counts four bytes a pixel.
    virtual std::int64_t bytesFor(std::string_view data) const;

    /// Four bytes a pixel; 0 for an empty size. Any size a header may claim counts without
    /// overflow, as the most there can be beyond what fits.
    static std::int64_t fourBytesAPixel(GUISize size);

    /// Replaces the picture by the one encoded in `data`. `params` beginning with "T" asks for the
    /// colour of the top-left pixel to be transparent. Leaves `isLoaded` alone.
    virtual bool reload(std::string_view data, std::string_view params);

    virtual bool isTransparent() const;

    /// False while the image only stands in for a picture that has not arrived.
    bool isLoaded() const { return loaded_; }
    void setLoaded(bool loaded) { loaded_ = loaded; }

private:
    bool loaded_ = false;
};
