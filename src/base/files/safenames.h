#pragma once

#include <string>
#include <string_view>

// Checks for file names that come from books, archives, backups or downloads. They look at the
// text alone, and take a backslash for a separator, as our path functions do.

/// True when the name, joined to a folder, leads to something inside it: it is not empty, not
/// absolute and not on a "%cdrom:" medium, and it holds no ".." element and no NUL.
bool staysInsideFolder(std::string_view name);

/// True when, in addition, it is a single element other than ".".
bool isPlainFileName(std::string_view name);

/// Looks at the disk: true unless the path exists and, with every link followed, leads out of the
/// folder (whose own links are followed too).
bool resolvesInsideFolder(const std::string& path, const std::string& folder);
