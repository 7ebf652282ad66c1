#pragma once

#include <optional>
#include <string_view>

class SourceReader;

/// What follows ";.I" in a picture anchor: `name`, `name;mode` or `name;mode;sound`.
struct PictureReference {
    std::string_view name;
    std::string_view mode;   ///< Empty, or begins with "O", "T" or "P".
    std::string_view sound;  ///< The pronunciation that the picture plays, if any.
};

/// Reads up to the anchor's closing brace. Empty when that is missing, or when the name is empty or
/// too long. The views lie in the source text.
std::optional<PictureReference> readPictureReference(SourceReader& source);
