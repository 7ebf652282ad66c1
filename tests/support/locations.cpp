/*
 * Prefixes a relative path with the root of a tree, which the build defines as a string literal.
 */
#include "support/locations.h"

namespace support {

std::string sourcePath(std::string_view relative) {
    return TOLVANE_SOURCE_DIR "/" + std::string(relative);
}

std::string buildPath(std::string_view relative) {
    return TOLVANE_BUILD_DIR "/" + std::string(relative);
}

}  // namespace support
