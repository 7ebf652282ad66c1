#pragma once

#include <string_view>

#include "view/drawing/guiimage.h"

class ImageSource;
class ImgLoaderCallbacks;

/// Requests the pictures of one atom tree under a tag of their own, so that those still pending can
/// be cancelled together. Its end cancels them too.
class ImageRequester {
public:
    explicit ImageRequester(ImageSource& source);
    ImageRequester(const ImageRequester&) = delete;
    ImageRequester& operator=(const ImageRequester&) = delete;
    ~ImageRequester();

    /// Cancels what is pending and takes a new tag.
    void nextGeneration();

    /// Null stands for callbacks that do nothing.
    void setCallbacks(ImgLoaderCallbacks* callbacks);

    RefPtr<GUIImage> requestImage(std::string_view name, std::string_view parameters);

    /// The same, but asks for the picture's preview when the callbacks want that.
    RefPtr<GUIImage> requestPicture(std::string_view name, std::string_view parameters);

    RefPtr<GUIImage> getDingbat(std::string_view name);
    void cancelAllRequest();

private:
    ImageSource& source_;
    ImgLoaderCallbacks* callbacks_;
    int generation_;
};
