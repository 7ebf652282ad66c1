#pragma once

#include <cstdint>
#include <string>

// Questions to the file system. Symbolic links are followed, and names are taken as written.

/// True for folders too. Sets errno as a status query would when there is no such file.
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);

/// In bytes; -1 for a missing file.
std::int64_t fileSize(const std::string& path);

/// A missing file is older than any other. Files of one size that were changed within a minute of
/// each other count as copies, neither newer than the other.
bool isFile1NewerThanFile2(const std::string& first, const std::string& second);

/// The working directory, ending in a delimiter; empty when it cannot be determined.
std::string getCurrentPath();
bool setCurrentPath(const std::string& path);

/// Makes sure that the folder of a file exists. Existing folders are matched ignoring case, as
/// `MultiPlatformPath` does, and the rest is created as written. False without a delimiter.
bool createParentDirectoryIfNecessary(const std::string& path);
