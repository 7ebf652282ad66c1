#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stretches of paged compressed files. Names are those that `cfopen` takes; offsets and lengths
// count uncompressed bytes.

/// Replaces `bytes` by as much of the stretch as the file has. False when the file cannot be opened
/// or is damaged there.
bool readCompressedData(std::string_view fileName, std::int64_t offset, std::int64_t length,
                        std::string_view mode, std::string& bytes);
bool readCompressedBinary(std::string_view fileName, std::int64_t offset, std::int64_t length,
                          std::string& bytes);
bool readCompressedText(std::string_view fileName, std::int64_t offset, std::int64_t length,
                        std::string& text);

/// The entry that begins at the offset, up to the next one or to about a million bytes. False when
/// none begins there.
bool readCompressedUTFArticle(std::string_view fileName, std::int64_t offset, std::string& text);

/// Writes the sources one after the other into a new file. Stops, answering false, at one that is
/// missing, empty or damaged.
bool mergeCompressedBinaryFiles(std::string_view target, const std::vector<std::string>& sources);

/// -1 when the file cannot be opened.
int getCompressedFileSize(std::string_view fileName);
