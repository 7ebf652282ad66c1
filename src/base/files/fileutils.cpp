/*
 * Answers questions about paths, from the kept folder listings where these can tell and otherwise
 * by a stat call that follows links. Sizes and times come from stat, since the listings hold
 * neither for a file. Failures come back as false, -1 or an empty string.
 */
#include "base/files/fileutils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "base/files/foldernames.h"
#include "base/files/multiplatformpath.h"
#include "base/files/pathutils.h"
#include "base/files/winsystem.h"

namespace {

std::optional<struct stat> statusOf(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

}  // namespace

bool fileExists(const std::string& path) {
    switch (folderNames::kindOf(path)) {
        // No system call need have failed here, so errno is set by hand.
        case folderNames::Kind::kMissing: errno = ENOENT; return false;
        case folderNames::Kind::kFolder:
        case folderNames::Kind::kOther: return true;
        // Symbolic links land here too: a listing does not tell what they point to.
        case folderNames::Kind::kUnknown: break;
    }
    return statusOf(path).has_value();
}

bool isDirectory(const std::string& path) {
    switch (folderNames::kindOf(path)) {
        case folderNames::Kind::kFolder: return true;
        case folderNames::Kind::kMissing:
        case folderNames::Kind::kOther: return false;
        case folderNames::Kind::kUnknown: break;
    }
    const auto status = statusOf(path);
    return status && S_ISDIR(status->st_mode);
}

std::int64_t fileSize(const std::string& path) {
    const auto status = statusOf(path);
    return status ? status->st_size : -1;
}

bool isFile1NewerThanFile2(const std::string& first, const std::string& second) {
    constexpr int kCopyToleranceSeconds = 60;
    const auto one = statusOf(first);
    const auto other = statusOf(second);
    // With a file missing, the first is newer only if it exists; two missing files give false.
    if (!one || !other) return one.has_value();

    // Equal sizes: 60 seconds later still counts as a copy, 61 as newer. Different sizes: 1 second
    // is enough.
    const int tolerance = one->st_size == other->st_size ? kCopyToleranceSeconds : 0;
    return one->st_mtime - other->st_mtime > tolerance;
}

std::string getCurrentPath() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return {};
    std::string path = buffer;
    appendDelimiter(path);
    return path;
}

bool setCurrentPath(const std::string& path) {
    return ::chdir(path.c_str()) == 0;
}

bool createParentDirectoryIfNecessary(const std::string& path) {
    std::string parent = path;
    fixDelimiters(parent);
    truncateAfterLastDelimiter(parent);

    std::vector<std::string> elements;
    MultiPlatformPath::getPathElementsVector(MultiPlatformPath(parent).getPath(), elements);
    std::string folder;
    for (const std::string& element : elements) {
        // Nothing is put between the elements, so each must bring its own delimiter.
        folder += element;
        if (!fileExists(folder)) mkdir(folder);
    }
    // The result of mkdir is not looked at; whether the whole folder is there now decides.
    return isDirectory(folder);
}
