#include "base/files/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "base/files/foldersharing.h"

namespace {

std::string followLinks(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : path;
}

/// Ends in a slash.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

/// As far as we may and the file system has such things: shares and USB sticks often refuse.
/// Others never keep the right to write, and the caller's permissions bound the rest.
void copyOwnerAndPermissions(const struct stat& from, const FileDescriptor& to,
                             const std::string& path, unsigned permissions) {
    if (::fchown(to.get(), from.st_uid, from.st_gid) != 0) {
        std::ignore = ::fchown(to.get(), static_cast<uid_t>(-1), from.st_gid);
    }
    constexpr mode_t kReadAndWrite = 0666;
    const mode_t withheld = S_IWOTH | (~permissions & kReadAndWrite);
    ::fchmod(to.get(), creationPermissions(path, from.st_mode & ACCESSPERMS & ~withheld));
}

/// Makes a rename durable. Should it fail, a crash brings back the old file, which is whole.
void syncFolder(const std::string& folder) {
    const FileDescriptor file(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::ignore = file.sync();
}

/// A device or a pipe has no folder to write a new file in. Nobody reading a pipe fails the open at
/// once, where waiting might never end.
FileDescriptor openDirectly(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    const int flags = file ? ::fcntl(file.get(), F_GETFL) : -1;
    if (flags == -1 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return {};
    return file;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit) {
    return FileDescriptor::open(path).readToEnd(limit);
}

bool replaceWholeFile(const std::string& path, std::string_view bytes, unsigned permissions) {
    FileReplacement replacement(path, permissions);
    return replacement.write(bytes) && replacement.commit();
}

FileReplacement::FileReplacement(const std::string& path, unsigned permissions)
    : target_(sharingOf(path) == FolderSharing::Shared ? path : followLinks(path)) {
    if (target_.empty()) return;

    // In a shared folder another user may have put a link or a device in the file's place.
    const bool shared = sharingOf(target_) == FolderSharing::Shared;
    struct stat existing;
    if ((shared ? ::lstat(target_.c_str(), &existing) : ::stat(target_.c_str(), &existing)) != 0) {
        createTemporary(permissions);
    } else if (!S_ISREG(existing.st_mode)) {
        if (!shared) file_ = openDirectly(target_);
    } else if (::access(target_.c_str(), W_OK) == 0) {
        createTemporary(FileDescriptor::kOwnerOnly);
        if (file_) copyOwnerAndPermissions(existing, file_, target_, permissions);
    }
}

FileReplacement::~FileReplacement() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::createTemporary(unsigned permissions) {
    // Another replacement, another station on a share or a crashed run may hold a name.
    constexpr int kAttempts = 1000;
    const std::string stem = folderOf(target_) + ".new-" + std::to_string(::getpid()) + '-';
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        file_ = FileDescriptor::open(name, FileDescriptor::Mode::CreateNew, permissions);
        if (file_) temporary_ = name;
        if (file_ || errno != EEXIST) return;
    }
}

bool FileReplacement::write(std::string_view bytes) {
    if (!file_.write(bytes)) file_.close();
    return isOpen();
}

bool FileReplacement::commit() {
    const bool synced = file_.sync();
    if (!file_.close() || !synced) return false;
    if (temporary_.empty()) return true;

    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    temporary_.clear();
    syncFolder(folderOf(target_));
    return true;
}
