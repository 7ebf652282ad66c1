#pragma once

#include <string_view>

#include "base/files/multiplatformpath.h"

/// Joins folders and names. An absolute piece replaces what stands before it.
class PathManager {
public:
    static void setAppPath(std::string_view path);

    /// The name below the path given to `setAppPath`.
    static MultiPlatformPath getAppPath(std::string_view name = {});

    /// base/subdirectory/name. A piece that begins with '\' is relative.
    static MultiPlatformPath getCombinedPath(std::string_view name, std::string_view base,
                                             std::string_view subdirectory);

    /// base/name. A name that begins with '\' is absolute.
    static MultiPlatformPath getCombinedPath(std::string_view name, std::string_view base);
};
