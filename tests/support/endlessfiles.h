#pragma once

#include <string>

namespace support {

/// Files that must not be read whole: they never end, or would fill the memory.
enum class EndlessFile { Pipe, LinkToZeros, Sparse2GB };
inline constexpr EndlessFile kEndlessFiles[] = {EndlessFile::Pipe, EndlessFile::LinkToZeros,
                                                EndlessFile::Sparse2GB};

/// Puts such a file in the place of `path`, replacing what is there. A pipe has no writer, so
/// opening it the usual way waits for ever.
void makeEndlessFile(EndlessFile kind, const std::string& path);

const char* nameOf(EndlessFile kind);

}  // namespace support
