/*
 * Reads ranges of an open file and copies them piece by piece into replacement files. Both copy
 * loops go through readRange, so a range that reaches beyond the file ends in failure and not in a
 * short copy.
 */
#include "personal/backup/personalfiles.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/files/fileutils.h"
#include "bookdb/userbook/userbookfiles.h"

namespace {

// Bounds the memory a copy takes, however large the file is.
constexpr std::int64_t kPieceSize = 64 * 1024;

}  // namespace

std::string personalFilePath(std::string_view baseName, std::string_view extension) {
    return userbook::bookFilePath(baseName, extension);
}

std::optional<std::string> readRange(const FileDescriptor& file, FileRange range) {
    if (range.offset < 0 || range.size < 0 || range.end() > file.size()) return std::nullopt;
    std::string bytes(range.size, '\0');
    if (!file.readAt(range.offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

bool copyRange(const FileDescriptor& file, FileRange range, FileReplacement& to) {
    for (std::int64_t at = range.offset; at < range.end(); at += kPieceSize) {
        const auto piece = readRange(file, {at, std::min(kPieceSize, range.end() - at)});
        if (!piece || !to.write(*piece)) return false;
    }
    // An empty range writes nothing, so an unopened target would otherwise go unnoticed.
    return to.isOpen();
}

bool FileSetReplacement::add(const std::string& target, const FileDescriptor& source,
                             FileRange range) {
    if (!createParentDirectoryIfNecessary(target)) return false;
    const FileDescriptor file = files_.create(target);
    struct stat existing;
    // The new file takes over the permission bits of the one it is to replace.
    if (file && ::stat(target.c_str(), &existing) == 0)
        ::fchmod(file.get(), existing.st_mode & ACCESSPERMS);
    for (std::int64_t at = range.offset; at < range.end(); at += kPieceSize) {
        const auto piece = readRange(source, {at, std::min(kPieceSize, range.end() - at)});
        if (!piece || !file.write(*piece)) return false;
    }
    // The content must be on the disk before commit puts the file in place.
    return file.sync();
}
