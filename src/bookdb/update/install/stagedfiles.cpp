#include "bookdb/update/install/stagedfiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "bookdb/update/install/updatepaths.h"
#include "storage/packed/filesystem.h"

namespace {

constexpr char kNewSuffix[] = ".new~";
constexpr char kOldSuffix[] = ".old~";
constexpr std::size_t kPieceSize = 64 * 1024;

bool copyMember(C_FileSystem& container, const FileDescriptor& file) {
    std::string piece(kPieceSize, '\0');
    for (std::int64_t left = container.FileSize(); left > 0;) {
        const std::int64_t count = container.Read(piece.data(), std::ssize(piece));
        if (count <= 0 || !file.write(piece.data(), count)) return false;
        left -= count;
    }
    return true;
}

/// A leftover changed since then may still be written. A writer takes its hold only after it has
/// created the file or folder; one of an older version, or on another station of a network folder
/// whose locks stay with each station, takes none at all.
constexpr auto kQuietBeforeRemoval = std::chrono::minutes(15);

/// Whether it or anything in it was changed lately, or at a time to come, as a station whose clock
/// runs ahead may stamp it. Where that cannot be told, it was.
bool changedLately(const std::string& path) {
    namespace fs = std::filesystem;
    const auto since = fs::file_time_type::clock::now() - kQuietBeforeRemoval;
    std::error_code error;
    const auto lately = [&since, &error](const fs::path& entry) {
        const fs::file_time_type changed = fs::last_write_time(entry, error);
        return error || changed > since;
    };
    if (lately(path)) return true;
    if (!fs::is_directory(fs::symlink_status(path, error))) return false;
    fs::recursive_directory_iterator walk(path, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (lately(walk->path())) return true;
    }
    return static_cast<bool>(error);
}

/// Whether no process holds it, not one that is writing it now, in another program perhaps, and
/// it has lain untouched for a while. Where that cannot be told, it is held.
bool isAbandoned(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    return file && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && !changedLately(path);
}

/// Whether another process holds it now, as one that is committing an update holds the new files
/// that it has not put in place yet. A file system that keeps no holds has none.
bool isHeldNow(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    return file && ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

/// What an unpacking folder is named when it is made: the prefix and six letters.
bool isScratchFolderName(std::string_view name) {
    return name.size() == kScratchFolderPrefix.size() + 6 && name.starts_with(kScratchFolderPrefix);
}

}  // namespace

FileDescriptor holdWhileWritten(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file && ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) file.close();
    return file;
}

StagedFiles::~StagedFiles() {
    for (const std::string& target : targets_)
        unlink((target + kNewSuffix).c_str());
}

FileDescriptor StagedFiles::create(const std::string& target) {
    if (isDirectory(target)) return {};

    const std::string staged = target + kNewSuffix;
    createParentDirectoryIfNecessary(staged);
    unlink(staged.c_str());
    FileDescriptor file = FileDescriptor::open(staged, FileDescriptor::Mode::CreateNew);
    if (file && std::ranges::count(targets_, target) == 0) {
        targets_.push_back(target);
        held_.push_back(holdWhileWritten(staged));
    }
    return file;
}

FileDescriptor StagedFiles::reopen(const std::string& target) {
    if (std::ranges::count(targets_, target) == 0) return create(target);
    return FileDescriptor::open(target + kNewSuffix, FileDescriptor::Mode::ReadWrite);
}

bool StagedFiles::add(C_FileSystem& container, const std::string& target) {
    if (container.FileSize() <= 0) return false;
    FileDescriptor file = create(target);
    if (!file) return false;

    // Some network file systems have no permissions to set.
    fchmod(file.get(), updates::kInstalledPermissions);
    return copyMember(container, file) && file.sync() && file.close();
}

bool StagedFiles::commit(const std::function<bool()>& lastStep) {
    std::vector<std::string> leaving = obsolete_;
    leaving.insert(leaving.end(), targets_.begin(), targets_.end());

    Renames renames;
    for (const std::string& path : leaving) {
        if (fileExists(path) && !renames.rename(path, path + kOldSuffix)) return false;
    }
    for (const std::string& target : targets_) {
        if (!renames.rename(target + kNewSuffix, target)) return false;
    }
    if (lastStep && !lastStep()) return false;
    renames.keep();

    for (const std::string& path : leaving)
        unlink((path + kOldSuffix).c_str());
    targets_.clear();
    obsolete_.clear();
    held_.clear();
    return true;
}

void StagedFiles::recover(const std::string& folder) {
    // Old files that made room show that a commit was under way, and a new one that has not taken
    // its place yet that it did not get through. New files alone belong to copying that was cut
    // short, or that is still going on in another process, which holds them.
    // The kept listing serves the look-ups of the books' files that follow as well.
    const std::vector<std::string>* entries = folderNames::entries(folder);
    if (!entries) return;
    const std::string below = folder.ends_with('/') ? folder : folder + '/';
    std::vector<std::string> staged, saved, scratch;
    for (const std::string& name : *entries) {
        if (name.ends_with(kNewSuffix)) staged.push_back(below + name);
        if (name.ends_with(kOldSuffix)) saved.push_back(below + name);
        if (isScratchFolderName(name)) scratch.push_back(below + name);
    }
    for (const std::string& path : scratch) {
        std::error_code ignored;
        if (isDirectory(path) && isAbandoned(path)) std::filesystem::remove_all(path, ignored);
    }
    if (saved.empty()) {
        for (const std::string& path : staged) {
            if (isAbandoned(path)) unlink(path.c_str());
        }
        return;
    }
    // The commit is not cut short but going on, in another program: what it has not put in place
    // yet is still held.
    if (std::ranges::any_of(staged, isHeldNow)) return;
    for (const std::string& path : saved) {
        const std::string original = path.substr(0, path.size() - std::size(kOldSuffix) + 1);
        if (staged.empty())
            unlink(path.c_str());
        else
            std::rename(path.c_str(), original.c_str());
    }
    for (const std::string& path : staged)
        unlink(path.c_str());
}

Renames::~Renames() {
    for (; !done_.empty(); done_.pop_back())
        std::rename(done_.back().second.c_str(), done_.back().first.c_str());
}

bool Renames::rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    done_.emplace_back(from, to);
    return true;
}
