/*
 * Splits a picture reference into its parts and stops at the closing brace, which is left for the
 * caller.
 */
#include "markup/parser/picturereference.h"

#include "markup/events/sourcereader.h"

namespace {

constexpr std::size_t kMaxNameLength = 254;

void readParameters(std::string_view parameters, PictureReference& picture) {
    if (parameters.find_first_of("OTP") != 0) return;
    // "T;a.wav" gives the mode "T" and the sound "a.wav"; without a ";" in second place the whole
    // text is the mode.
    if (parameters.size() > 1 && parameters[1] == ';') {
        picture.mode = parameters.substr(0, 1);
        picture.sound = parameters.substr(2);
    } else {
        picture.mode = parameters;
    }
}

}  // namespace

std::optional<PictureReference> readPictureReference(SourceReader& source) {
    PictureReference picture;
    picture.name = source.takeUntil(";}");
    if (source.accept(";")) readParameters(source.takeUntil("}"), picture);

    const bool named = !picture.name.empty() && picture.name.size() <= kMaxNameLength;
    if (!named || source.peek() != '}') return std::nullopt;
    return picture;
}
