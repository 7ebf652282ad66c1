#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/filedescriptor.h"

class C_FileSystem;

/// How the folder begins into which an update archive is unpacked, beside the folder it is for.
inline constexpr std::string_view kScratchFolderPrefix = "unpacking-";

/// Keeps the other processes that start from taking a file or folder that is being written for
/// an abandoned one, until it is closed.
FileDescriptor holdWhileWritten(const std::string& path);

/// Files of a book or an update that are installed together or not at all. Each is first written
/// beside its target; what has not been committed is removed again.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    /// Copies the container's current member. False when it is empty, or not read or written whole.
    [[nodiscard]] bool add(C_FileSystem& container, const std::string& target);

    /// An empty file that is to take the target's place; closed after a failure.
    FileDescriptor create(const std::string& target);
    /// The file that was created for the target before, else a new one.
    FileDescriptor reopen(const std::string& target);

    /// Whether a file has been created for the target.
    bool holds(const std::string& target) const {
        return std::find(targets_.begin(), targets_.end(), target) != targets_.end();
    }

    /// Has the commit delete a file, if it is there.
    void remove(const std::string& path) { obsolete_.push_back(path); }

    /// Replaces the targets, then runs `lastStep`. After a failure of either all files are as they
    /// were.
    [[nodiscard]] bool commit(const std::function<bool()>& lastStep = {});

    /// For the start of the program: after a commit in the folder that was cut short by a crash,
    /// puts back the files that it had before; after one that got through, removes what is left.
    /// New files and unpacking folders that no process holds any more, as a crash or a kill
    /// leaves them, go as well.
    static void recover(const std::string& folder);

private:
    std::vector<std::string> targets_;
    std::vector<std::string> obsolete_;
    /// One for each target, until the commit.
    std::vector<FileDescriptor> held_;
};

/// Renames that are taken back, last one first, unless they are kept.
class Renames {
public:
    Renames() = default;
    Renames(const Renames&) = delete;
    Renames& operator=(const Renames&) = delete;
    ~Renames();

    [[nodiscard]] bool rename(const std::string& from, const std::string& to);
    void keep() { done_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> done_;
};
