#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/filedescriptor.h"

// How much a whole-file read takes, by what the caller reads. A file that is longer is taken for a
// damaged one, and so is one that never ends.

/// Descriptions, lists, settings, rules and licence texts: kilobytes, as they are published.
inline constexpr std::size_t kTextFileLimit = std::size_t{16} << 20;
/// Tables of a few bytes for each entry or member of a book, and the user's own collections.
inline constexpr std::size_t kTableFileLimit = std::size_t{256} << 20;
/// Pictures, sounds, page files and whatever else a user hands us to take in.
inline constexpr std::size_t kLargeFileLimit = std::size_t{1} << 30;

/// The bytes of a regular file; empty when it cannot be read to its end, or has more than `limit`.
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::size_t limit = kTextFileLimit);

/// Creates or replaces a file through a `FileReplacement`: after a failure, or a crash, the old
/// content is still there.
[[nodiscard]] bool replaceWholeFile(const std::string& path, std::string_view bytes,
                                    unsigned permissions = FileDescriptor::kEveryone);

/// New content for a file, written beside its place and renamed over it by `commit`. Without a
/// successful commit the old file stays as it was and nothing is left behind.
///
/// A symbolic link is followed, an existing file keeps its permissions, less others' write, and a
/// write-protected one is not replaced. A device or a pipe is written directly, if it has a
/// reader. In a shared folder (base/files/foldersharing.h) a link, a device or a pipe is not
/// written at all.
class FileReplacement {
public:
    /// `permissions` apply when the file does not exist yet, and an existing file keeps no read
    /// or write right that they do not give.
    explicit FileReplacement(const std::string& path,
                             unsigned permissions = FileDescriptor::kEveryone);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    bool isOpen() const { return file_.isOpen(); }

    /// Appends to the new content. After one failure every later write and the commit fail too.
    bool write(std::string_view bytes);

    /// For writers that seek. They check their own writes, and do not commit after a failed one.
    const FileDescriptor& file() const { return file_; }

    /// Brings the new content to the disk and puts it in the file's place.
    [[nodiscard]] bool commit();

private:
    void createTemporary(unsigned permissions);

    std::string target_;
    std::string temporary_;  ///< Empty when there is none to remove.
    FileDescriptor file_;
};
