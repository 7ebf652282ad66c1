#include "base/files/foldersharing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned kPrivateFile = S_IRUSR | S_IWUSR;
constexpr unsigned kPrivateFolder = S_IRWXU;

struct KnownFolders {
    std::string privateFolder;
    std::vector<std::string> shared;
};

KnownFolders& known() {
    static KnownFolders folders;
    return folders;
}

/// Absolute and without "." or "..", so that one folder has one spelling. A trailing slash is
/// dropped.
std::string normalised(std::string_view path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) return std::string(path);
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

/// The length of `folder` when it holds `path`, else 0.
std::size_t depthIn(const std::string& path, const std::string& folder) {
    if (folder.empty() || !path.starts_with(folder)) return 0;
    if (path.size() != folder.size() && path[folder.size()] != '/' && folder != "/") return 0;
    return folder.size();
}

/// Within the folder, `chmod` acts on the folder entry itself, never on the target of a link, and
/// what another user owns is theirs to keep. The walk ends after `kMendedEntriesAtMost` entries.
void takeAwayOthersRights(const fs::path& folder) {
    std::error_code error;
    std::size_t seen = 0;
    for (auto entry = fs::recursive_directory_iterator(
             folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator() && seen < kMendedEntriesAtMost;
         entry.increment(error), ++seen) {
        struct stat status;
        if (::lstat(entry->path().c_str(), &status) != 0 || S_ISLNK(status.st_mode) ||
            status.st_uid != ::geteuid())
            continue;
        const unsigned allowed = S_ISDIR(status.st_mode) ? kPrivateFolder : kPrivateFile;
        const mode_t mode = status.st_mode & ACCESSPERMS & allowed;
        // Where the system cannot change an entry without following it, it was no link just now.
        if (mode != (status.st_mode & ACCESSPERMS) &&
            ::fchmodat(AT_FDCWD, entry->path().c_str(), mode, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == EOPNOTSUPP)
            ::chmod(entry->path().c_str(), mode);
    }
}

}  // namespace

// A folder that nobody else may enter keeps what it holds from them: only one that was open, as
// an earlier version left it, is walked, so that a start stays cheap however many files it holds.
bool keepFolderPrivate(const std::string& folder) {
    known().privateFolder = normalised(folder);
    if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return false;

    struct stat status;
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (status.st_uid != ::geteuid() || (status.st_mode & ACCESSPERMS & ~kPrivateFolder) == 0)
        return true;
    if (::chmod(folder.c_str(), status.st_mode & kPrivateFolder) != 0) return false;
    takeAwayOthersRights(folder);
    return true;
}

void shareFolder(std::string_view folder) {
    if (!folder.empty()) known().shared.push_back(normalised(folder));
}

void forgetSharedFolders() {
    known().shared.clear();
}

FolderSharing sharingOf(std::string_view path) {
    const std::string full = normalised(path);
    const std::size_t privateDepth = depthIn(full, known().privateFolder);
    std::size_t sharedDepth = 0;
    for (const std::string& folder : known().shared)
        sharedDepth = std::max(sharedDepth, depthIn(full, folder));

    if (privateDepth == 0 && sharedDepth == 0) return FolderSharing::Unknown;
    return privateDepth >= sharedDepth ? FolderSharing::Private : FolderSharing::Shared;
}

unsigned creationPermissions(std::string_view path, unsigned permissions, bool isFolder) {
    return creationPermissions(sharingOf(path), permissions, isFolder);
}

unsigned creationPermissions(FolderSharing sharing, unsigned permissions, bool isFolder) {
    if (sharing != FolderSharing::Private) return permissions;
    return permissions & (isFolder ? kPrivateFolder : kPrivateFile);
}
