#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/wholefile.h"
#include "bookdb/update/install/stagedfiles.h"

// What backups and export files have in common: each is a row of the user's files.

/// In the user's data folder, whether or not the file exists; a network user book of the
/// administrator in the installation's (`userbook::bookFilePath`).
std::string personalFilePath(std::string_view baseName, std::string_view extension);

/// Bytes of an open file.
struct FileRange {
    std::int64_t offset = 0;
    std::int64_t size = 0;

    std::int64_t end() const { return offset + size; }
};

/// Both fail unless all of the range is there.
std::optional<std::string> readRange(const FileDescriptor& file, FileRange range);
[[nodiscard]] bool copyRange(const FileDescriptor& file, FileRange range, FileReplacement& to);

/// New content for files that only make sense together. None is touched before all the content is
/// on the disk.
class FileSetReplacement {
public:
    /// Creates the target's folder if need be. Do not commit after a failure.
    [[nodiscard]] bool add(const std::string& target, const FileDescriptor& source,
                           FileRange range);

    /// When one of the files cannot take its place, or `lastStep` fails behind them, all are put
    /// back. So are they at the next start after a crash in between.
    [[nodiscard]] bool commit(const std::function<bool()>& lastStep = {}) {
        return files_.commit(lastStep);
    }

private:
    StagedFiles files_;
};
