/*
 * Hands picture requests on to the source, marking them with the current callbacks and generation
 * number. A cancel names the same pair, so requests made under earlier callbacks or an earlier
 * number are outside its reach. Cancel before changing either, as nextGeneration does for the
 * number.
 */
#include "layout/generator/imagerequester.h"

#include <string>

#include "layout/generator/imagesource.h"
#include "view/images/imgloadercallbacks.h"

namespace {

// All requesters share this counter, which keeps their tags apart. Being unsigned, it wraps
// without undefined behaviour.
int newGeneration() {
    static unsigned genCounter = 0;
    return static_cast<int>(++genCounter);
}

ImgLoaderCallbacks* idleCallbacks() {
    static ImgLoaderCallbacks callbacks;
    return &callbacks;
}

/// A preview's name lacks the first character of an object path, and the "id" parameter together
/// with the four characters on either side of its key.
std::string previewName(std::string_view picture) {
    constexpr std::size_t kObjectPathStart = 3;
    constexpr std::string_view kIdKey = ";id=";
    constexpr std::size_t kAroundKey = 4;

    // The size test keeps substr from throwing on short names. "abc/0x1F" becomes "bc/0x1F".
    if (picture.size() > kObjectPathStart && picture.substr(kObjectPathStart).starts_with("/0x")) {
        picture.remove_prefix(1);
    }
    std::string name(picture);
    const std::size_t key = name.find(kIdKey);
    if (key == std::string::npos) return name;
    // In "pic12345;id=67890" the key is at 8, so 12 characters go from index 4 on, leaving
    // "pic10".
    const std::size_t first = key > kAroundKey ? key - kAroundKey : 0;
    return name.erase(first, key + kIdKey.size() + kAroundKey - first);
}

}  // namespace

ImageRequester::ImageRequester(ImageSource& source)
    : source_(source), callbacks_(idleCallbacks()), generation_(newGeneration()) {}

ImageRequester::~ImageRequester() {
    cancelAllRequest();
}

void ImageRequester::nextGeneration() {
    cancelAllRequest();
    generation_ = newGeneration();
}

void ImageRequester::setCallbacks(ImgLoaderCallbacks* callbacks) {
    // callbacks_ thus stays non-null, and requestPicture can call it unchecked.
    callbacks_ = callbacks ? callbacks : idleCallbacks();
}

RefPtr<GUIImage> ImageRequester::requestImage(std::string_view name, std::string_view parameters) {
    return source_.requestImage(name, parameters, callbacks_, generation_);
}

RefPtr<GUIImage> ImageRequester::requestPicture(std::string_view name,
                                                std::string_view parameters) {
    // The preview name is a temporary string that dies when this statement ends, so the source
    // must copy what it wants to keep.
    return requestImage(callbacks_->preview() ? previewName(name) : name, parameters);
}

RefPtr<GUIImage> ImageRequester::getDingbat(std::string_view name) {
    return source_.getDingbat(name);
}

void ImageRequester::cancelAllRequest() {
    source_.clearPendingReqs(callbacks_, generation_);
}
