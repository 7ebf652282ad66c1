/*
 * Turns short names into paths by joining root, folder and name as plain text. Except under the
 * home folder, the joining happens in `pathUnder`, and the public functions differ in the root
 * they hand it and in whether `getCorrectFileName` respells the result. The writable directory and
 * the network directories live in function-local statics, so a change to one shows in the names
 * built from it afterwards.
 */
#include "storage/files/datafilenames.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/files/fileutils.h"
#include "base/files/foldersharing.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/winsystem.h"
#include "base/hooks/databasefactory.h"

namespace {

/// No drive is ever recognised as a CD-ROM, which leaves the first drive root for every label.
constexpr std::string_view kCdromRoot = "C:\\";

std::string& networkClientPath() {
    static std::string path;
    return path;
}

/// Takes "%cdrom:LABEL/" off the front.
std::string_view withoutVolume(std::string_view name) {
    // Only the first slash counts: "%cdrom:LABEL/a/b.dat" becomes "a/b.dat". A volume name with no
    // slash is returned whole.
    const std::size_t slash = name.find('/');
    return isCdromPath(name) && slash != name.npos ? name.substr(slash + 1) : name;
}

/// Where the extension's dot is; the end of the path when there is none.
std::size_t extensionStart(std::string_view path) {
    // The last of the three characters decides. In "v1.2/data" it is the slash, so the dot belongs
    // to a folder and the name has no extension; in "sound.wav" it is the dot at 5.
    const std::size_t last = path.find_last_of("./:");
    return last != path.npos && path[last] == '.' ? last : path.size();
}

void applyExtension(std::string& path, std::string_view extension) {
    if (extension.empty()) return;
    path.erase(extensionStart(path));
    if (!extension.starts_with('.')) path += '.';
    path += extension;
}

void appendElement(std::string& path, std::string_view element) {
    if (!path.empty() && !path.ends_with('/')) path += '/';
    path += element;
}

std::string pathUnder(std::string_view root, std::string_view name, TextRef extension,
                      TextRef folder) {
    std::string path;
    path.reserve(root.size() + folder.size() + name.size() + extension.size() + 3);
    if (!isAbsolutePath(name)) {
        // With an absolute folder the path stays empty here, and `appendElement` then starts it
        // with that folder. Root "/r", folder "f", name "n.dat" and extension "idx" give
        // "/r/f/n.idx".
        if (!isAbsolutePath(folder)) path = root;
        if (!folder.empty()) appendElement(path, folder);
    }
    appendElement(path, name);
    applyExtension(path, extension);
    return path;
}

std::string nameUnder(std::string_view root, std::string_view name, TextRef extension,
                      TextRef folder) {
    return getCorrectFileName(pathUnder(root, name, extension, folder));
}

/// The home folder that the user database gives the user.
std::optional<std::string> passwordHome() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // `getpwuid_r` returns 0 also when the user has no entry, and then only `found` is null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !entry.pw_dir || !*entry.pw_dir)
        return std::nullopt;
    // The entry points into `buffer`, so the text is copied before that goes.
    return std::string(entry.pw_dir);
}

}  // namespace

std::optional<std::string> homeFolder() {
    // Without HOME, the personal folder would be in the working directory, another one at each
    // start, or, with an empty HOME, in the root folder.
    const char* home = std::getenv("HOME");
    if (!home || !*home) return passwordHome();
    std::error_code error;
    // A relative HOME is resolved against the working directory. Normalising works on the text
    // alone: "/home/a/../b" becomes "/home/b" with no look at links.
    const auto path = std::filesystem::absolute(home, error);
    return error ? std::string(home) : path.lexically_normal().string();
}

std::string GetFullReadFileName(std::string_view name, TextRef extension, TextRef folder) {
    return getCorrectFileName(readFileNameAsWritten(name, extension, folder));
}

std::string readFileNameAsWritten(std::string_view name, TextRef extension, TextRef folder) {
    if (isCdromPath(name)) return pathUnder(kCdromRoot, withoutVolume(name), extension, folder);
    return pathUnder(getApplicationPath(), name, extension, folder);
}

std::string GetFullWriteFileName(std::string_view name, TextRef extension, TextRef folder) {
    return getCorrectFileName(writeFileNameAsWritten(name, extension, folder));
}

std::string writeFileNameAsWritten(std::string_view name, TextRef extension, TextRef folder) {
    return pathUnder(getWritePath(), withoutVolume(name), extension, folder);
}

std::string GetExistingFullWriteFileName(std::string_view name, TextRef extension, TextRef folder) {
    std::string path = GetFullWriteFileName(name, extension, folder);
    // The read name is returned unchecked, so the caller may still find no file there.
    return fileExists(path) ? path : GetFullReadFileName(name, extension, folder);
}

std::string GetFullNetworkFileName(std::string_view name, TextRef extension, TextRef folder) {
    if (szNetworkPath().empty()) return std::string(name);
    return nameUnder(szNetworkPath(), name, extension, folder);
}

std::string getFullNetworkClientFileName(std::string_view name, TextRef extension, TextRef folder) {
    if (networkClientPath().empty()) return GetFullWriteFileName(name, extension, folder);
    return nameUnder(networkClientPath(), withoutVolume(name), extension, folder);
}

std::string getFullTempName(std::string_view name, TextRef extension, TextRef folder) {
    // A number behind the name's own extension would be replaced along with it.
    const std::size_t numberAt = extension.empty() ? name.size() : extensionStart(name);
    std::string candidate(name);
    for (int number = 1;; ++number) {
        std::string path = GetFullWriteFileName(candidate, extension, folder);
        // The loop goes on only while a file is in the way and cannot be removed.
        if (!fileExists(path) || unlink(path.c_str()) == 0) return path;
        // Starting from `name` again keeps the numbers from piling up: "sound_2", not "sound_1_2".
        candidate = name;
        candidate.insert(numberAt, '_' + std::to_string(number));
    }
}

std::string getFullHomeFileName(std::string_view name, TextRef extension, TextRef folder) {
    const auto home = homeFolder();
    return GetFullFileName(home ? TextRef(*home) : TextRef(), name,
                           extension.empty() ? TextRef() : extension, folder);
}

const std::string& getWritePath() {
    static std::optional<std::string> knownHome;
    static std::string path;
    const TextRef home = std::getenv("HOME");
    // `knownHome` starts without a value, which differs from every HOME, even an empty one, so the
    // first call fills `path`. Later calls rebuild it only when HOME has changed.
    if (knownHome != home) {
        knownHome = std::string(home);
        path = getFullHomeFileName(databaseFactory()->writeablePath());
        keepFolderPrivate(path);  // Whoever writes there will notice a failure.
    }
    return path;
}

bool createWriteFolders(const std::string& path) {
    // The order matters: once the writable directory is gone, the second call is not made and
    // nothing is created.
    return isDirectory(getWritePath()) && createParentDirectoryIfNecessary(path);
}

std::string& szNetworkPath() {
    static std::string path;
    return path;
}

const std::string& szNetworkClientPath() {
    return networkClientPath();
}

void setNetworkClientPath(std::string_view path) {
    networkClientPath() = path;
}
