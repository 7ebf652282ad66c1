/*
 * Finds the spelling that a path has on the disk: it asks the kept folders first, then tests the
 * path as written, then walks up to an element that exists and down again. `setPath` only stores
 * the text; the search waits for `getPath` or an explicit synchronization, and `synchronized_`
 * keeps a finished one from being repeated. Reading a directory is independent of the stored path.
 */
#include "base/files/multiplatformpath.h"

#include <dirent.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/util/ascii.h"

// Cannot be copied, since each copy would close the same handle. Copies of a `MultiPlatformPath`
// share one listing and so its read position; the last to let go closes it.
struct MultiPlatformPath::Listing {
    explicit Listing(DIR* opened) : handle(opened) {}
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() { ::closedir(handle); }

    DIR* handle;
};

void MultiPlatformPath::setPath(std::string_view path) {
    path_ = path;
    fixDelimiters(path_);
    synchronized_ = false;
}

const char* MultiPlatformPath::getPath() {
    synchronizeWithExistingPath();
    return path_.c_str();
}

void MultiPlatformPath::synchronizeWithExistingPath() {
    synchronized_ = synchronized_ || path_.empty();
    if (synchronized_) return;
    // Where the folders on the way are kept, they give the same answer as the walk below.
    if (std::optional<folderNames::Match> matched = folderNames::match(path_)) {
        path_ = std::move(matched->path);
        // An incomplete match still replaces the path, but leaves the flag false so that the next
        // call asks again.
        synchronized_ = matched->complete;
        return;
    }
    synchronized_ = fileExists(path_);
    if (synchronized_) return;

    // Up to the first element that its folder has.
    std::vector<std::string> below;
    bool found = false;
    bool foundAsWritten = false;
    // Example: of "/Data/Books/x.txt" only "/data" exists. The loop collects "x.txt", "Books" and
    // then "data", found in "/", and stops there. An empty element means that nothing is left to
    // cut.
    for (std::string element; !found && !(element = cutEnd(path_)).empty();) {
        below.push_back(element);
        found = isSynchron(path_, below.back());
        // `isSynchron` may have rewritten the collected copy, so comparing it with `element` tells
        // whether the spelling changed. If it did, the folder below has a new name and its next
        // element must be looked up afresh.
        foundAsWritten = found && below.back() == element;
    }

    // Down again, each element in the spelling of its folder. Below an element that stands as
    // written, the next one was looked for in that same folder already, and was not there.
    synchronized_ = found;
    for (auto element = below.rbegin(); element != below.rend(); ++element) {
        const bool known = element == below.rbegin();
        const bool knownMissing = foundAsWritten && element == below.rbegin() + 1;
        // Once one element is missing, the short circuit spares the lookups for all that follow,
        // and they are appended as written. In the example the result is "/data/Books/x.txt", not
        // synchronized.
        synchronized_ = synchronized_ && !knownMissing && (known || isSynchron(path_, *element));
        path_ = addFileToPath(path_, *element);
    }
}

MultiPlatformPath MultiPlatformPath::cloneAndAdd(std::string_view name) {
    if (name.empty()) return *this;
    if (isAbsolute(name)) return MultiPlatformPath(name);

    // `getPath` synchronizes this object first, so the new path starts from the corrected spelling
    // of its folder.
    std::string joined = getPath();
    appendDelimiter(joined);
    return MultiPlatformPath(joined.append(name));
}

bool MultiPlatformPath::findFileWithExtension(const std::string& directory,
                                              std::string_view extension, std::string& found) {
    found.clear();
    const std::vector<std::string>* entries = folderNames::entries(directory);
    if (!entries) return false;
    for (const std::string& entry : *entries) {
        // Only the part behind the last dot counts: "a.tar.gz" matches "gz" but not "tar.gz".
        const auto dot = entry.rfind('.');
        if (dot == std::string::npos) continue;
        if (!ascii::equalsIgnoringCase(std::string_view(entry).substr(dot + 1), extension))
            continue;
        std::string fullName = GetFullFileName(directory, entry);
        if (isDirectory(fullName)) continue;
        found = std::move(fullName);
        return true;
    }
    return false;
}

void MultiPlatformPath::getPathElementsVector(std::string_view path,
                                              std::vector<std::string>& elements) {
    for (std::size_t slash; (slash = path.find('/')) != std::string_view::npos;) {
        elements.emplace_back(path.substr(0, slash + 1));
        path.remove_prefix(slash + 1);
    }
    // Added even when empty: "a/" gives "a/" and "".
    elements.emplace_back(path);
}

bool MultiPlatformPath::fileExists(const std::string& path) {
    return ::fileExists(path);
}

std::string MultiPlatformPath::addFileToPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !hasDirectoryDelimiter(path)) path += pathDelimiter;
    return path.append(name);
}

std::string MultiPlatformPath::cutEnd(std::string& path) {
    // Trailing slashes name no element: "/a/b//" yields "b" and leaves "/a".
    while (path.size() > 1 && hasDirectoryDelimiter(path)) {
        path.pop_back();
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::exchange(path, {});

    std::string element = path.substr(slash + 1);
    // Keeps the slash of the root: "/a" leaves "/", where an empty rest would turn the path into a
    // relative one.
    path.resize(std::max<std::size_t>(slash, 1));
    return element;
}

bool MultiPlatformPath::isSynchron(const std::string& directory, std::string& name) {
    switch (folderNames::known(directory, name)) {
        case folderNames::Known::kFound: return true;
        case folderNames::Known::kMissing: return false;
        case folderNames::Known::kNotKept: break;
    }
    // Reached only for a folder that is not kept. The exact name goes first, so where both "A" and
    // "a" exist the requested one wins and `name` stays unchanged.
    if (fileExists(addFileToPath(directory, name))) return true;

    std::optional<std::string> spelling = folderNames::spelling(directory, name);
    if (spelling) name = std::move(*spelling);
    return spelling.has_value();
}

bool MultiPlatformPath::startReadDir(const char* directory) {
    // The previous listing is given up even if the new directory fails to open; `readDir` then
    // returns false.
    endReadDir();
    DIR* handle = directory ? ::opendir(directory) : nullptr;
    if (handle) listing_ = std::make_shared<Listing>(handle);
    return handle != nullptr;
}

bool MultiPlatformPath::readDir(std::string& name) {
    // The end of the directory and a read error both give null, and `name` then keeps its old
    // value.
    const dirent* entry = listing_ ? ::readdir(listing_->handle) : nullptr;
    if (entry) name = entry->d_name;
    return entry != nullptr;
}
