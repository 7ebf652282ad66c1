#pragma once

#include <string>
#include <string_view>

// How the text files of a medium are fitted to an installation
// (docs/formats/install-description.md). Both functions also turn every '\' into '/'.

struct Placeholder {
    int number = 0;
    /// A folder, or nothing.
    std::string replacement;
    /// Removes the lines that use it.
    bool dropsLines = false;
};

std::string withPlaceholderFilled(std::string_view text, const Placeholder& placeholder);

/// Follows each line of a book's description that names a key index with one for the full-text
/// index of the same name.
std::string withFullTextIndexLines(std::string_view description);
