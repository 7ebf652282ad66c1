#include "personal/backup/personalfiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "base/files/fileutils.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::int64_t kPieceSize = 64 * 1024;
constexpr char kOldSuffix[] = ".old~";

}  // namespace

std::string personalFilePath(std::string_view baseName, std::string_view extension) {
    return GetFullWriteFileName(baseName, extension, "data");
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
    return to.isOpen();
}

bool FileSetReplacement::add(const std::string& target, const FileDescriptor& source,
                             FileRange range) {
    if (!createParentDirectoryIfNecessary(target)) return false;
    targets_.push_back(target);
    FileReplacement& file = files_.emplace_back(target);
    return copyRange(source, range, file) && file.file().sync();
}

bool FileSetReplacement::commit() {
    // The old content stays reachable under a second name until all files are in place.
    std::vector<std::string> kept;  // For each target that name, or empty for a new file.
    const auto putBack = [&kept, this] {
        for (std::size_t file = kept.size(); file-- > 0;) {
            if (kept[file].empty()) {
                ::unlink(targets_[file].c_str());
            } else {
                std::rename(kept[file].c_str(), targets_[file].c_str());
                ::unlink(kept[file].c_str());  // Left when the target is still the old file.
            }
        }
        return false;
    };
    std::size_t file = 0;
    for (FileReplacement& replacement : files_) {
        const std::string& target = targets_[file++];
        const std::string old = target + kOldSuffix;
        ::unlink(old.c_str());
        const bool exists = fileExists(target);
        if (exists && ::link(target.c_str(), old.c_str()) != 0) return putBack();
        kept.push_back(exists ? old : std::string());
        if (!replacement.commit()) return putBack();
    }
    for (const std::string& old : kept)
        ::unlink(old.c_str());
    return true;
}
