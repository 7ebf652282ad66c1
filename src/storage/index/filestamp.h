#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

/// A keyed index file as it is on disk: its identity, size and times, and how often a handle of
/// this process has written it. Two stamps of one path differ when the file may have changed in
/// between, also by another program or by a file put in its place. The count of writes tells what
/// the times may not, as they are coarser than two writes one after the other.
struct IndexFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  ///< Nanoseconds, as the file system keeps them.
    std::int64_t changed = 0;
    std::uint64_t writes = 0;

    /// Empty when the file is not there or cannot be examined.
    static std::optional<IndexFileStamp> of(const std::string& path);

    bool operator==(const IndexFileStamp&) const = default;
};

/// Counts a write to the open file, before the handle returns from it.
void noteIndexFileWritten(int descriptor);
