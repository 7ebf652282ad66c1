#pragma once

#include <string>
#include <string_view>

namespace support {

/// The absolute path of a file in the source tree.
std::string sourcePath(std::string_view relative);

/// The absolute path of a file in the build tree.
std::string buildPath(std::string_view relative);

}  // namespace support
