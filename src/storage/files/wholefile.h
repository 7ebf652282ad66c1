#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/fileutils.h"

// Operations on files as a whole. Paths are taken as they are, with their case. `fileSize` and
// `isDirectory` come with the base library.

constexpr int closedFileHandle() {
    return -1;
}
constexpr bool fileIsOpened(int descriptor) {
    return descriptor != closedFileHandle();
}

/// The length of an open file, or -1. Leaves the descriptor at the start of the file.
std::int64_t FileLength(int descriptor);

/// Creates or empties a file and stores its descriptor, which the caller closes, or -1.
bool createFile(const std::string& path, int* descriptor);

/// The bytes of a file. Empty when it is missing or unreadable, and also when it has no bytes.
std::optional<std::string> readFile(const std::string& path);
std::optional<std::string> readBinaryFile(const std::string& path);
std::optional<std::string> readTextFile(const std::string& path);

/// Makes `bytes` the whole content of a file. A new file is for its owner only.
bool writeFile(const std::string& path, std::string_view bytes);
bool writeBinaryFile(const std::string& path, std::string_view bytes);
bool writeTextFile(const std::string& path, std::string_view text);

/// Follows a `copyFile`, chunk by chunk.
class CopyProgressIndicator {
public:
    virtual ~CopyProgressIndicator() = default;

    /// Asked after a chunk was read and before it is written.
    virtual bool shouldStop() = 0;
    virtual void chunkWritten(std::size_t bytes) = 0;
};

/// True when all of `source` arrived in `target`, which is created or emptied first.
bool copyFile(const std::string& source, const std::string& target,
              CopyProgressIndicator* progress = nullptr);
