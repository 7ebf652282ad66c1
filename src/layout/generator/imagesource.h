#pragma once

#include <string_view>

#include "view/drawing/guiimage.h"

class ImgLoaderCallbacks;

/// Where the pictures of one document come from. The document implements it over the image server,
/// the dingbat server and its own identity.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    /// Answers at once, if need be with a placeholder that is filled later; `callbacks` is told
    /// then.
    virtual RefPtr<GUIImage> requestImage(std::string_view name, std::string_view parameters,
                                          ImgLoaderCallbacks* callbacks, int generation) = 0;

    /// `callbacks` is told nothing more about the requests of that generation.
    virtual void clearPendingReqs(ImgLoaderCallbacks* callbacks, int generation) = 0;

    /// Null when there is no such symbol.
    virtual RefPtr<GUIImage> getDingbat(std::string_view name) = 0;
};
