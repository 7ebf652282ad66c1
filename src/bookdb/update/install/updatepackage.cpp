/*
 * Unpacks an update package and moves its members into the folder where the update is installed
 * from. unpackPackage first puts everything into a scratch folder, so that names can be checked
 * before anything in the target folder changes. moveMembers then renames the files into place, all
 * or none. Because the scratch folder lies within the target folder, these renames need not cross
 * file systems, and whatever is left in it goes away on every return. The container's files stay
 * behind until a caller removes them with deleteContainer.
 */
#include "bookdb/update/install/updatepackage.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/files/creationmask.h"
#include "base/files/fileutils.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/util/ascii.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/install/stagedfiles.h"
#include "bookdb/update/install/updatepaths.h"
#include "storage/packed/packedfilesystem.h"

namespace updates {
namespace {

constexpr const char* kContainerExtensions[] = {"bof", "idx", "fsi"};

/// A new folder inside another, which goes away with all that is in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& parent)
        : path_(GetFullFileName(parent, std::string(kScratchFolderPrefix) + "XXXXXX")) {
        // mkdtemp puts its letters in place of the six X's in path_ itself. An empty path_ marks a
        // failure and keeps the destructor from removing anything.
        if (!createParentDirectoryIfNecessary(path_) || !mkdtemp(path_.data())) path_.clear();
        // Without this hold another process that starts now could take the folder for an abandoned
        // one in StagedFiles::recover and remove it.
        if (exists()) held_ = holdWhileWritten(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The hold is released only after this body has run, as members are destroyed later, so the
    // folder is still held while it is emptied.
    ~ScratchFolder() {
        std::error_code ignored;
        if (exists()) std::filesystem::remove_all(path_, ignored);
    }

    bool exists() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Lists the top level only, in no particular order.
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
            names.push_back(entry.path().filename());
        return names;
    }

private:
    std::string path_;
    FileDescriptor held_;
};

std::string baseNameOf(std::string_view path) {
    std::string name(findFileBodyStart(path));
    removeExtension(name);
    return name;
}

// For the container bookU, BOOKU.idx belongs to it, while bookU.txt and other.bof do not.
bool isFileOfContainer(std::string_view name, std::string_view containerName) {
    return ascii::equalsIgnoringCase(baseNameOf(name), containerName) &&
           std::ranges::any_of(kContainerExtensions, [name](const char* extension) {
               return hasFileExtension(name, extension);
           });
}

bool moveMembers(const ScratchFolder& from, const std::string& folder,
                 std::string_view containerName) {
    const std::vector<std::string> names = from.fileNames();
    // The container's own files may replace those that an earlier attempt left behind; any other
    // member must not meet an existing file. One clash refuses the package before the first
    // rename.
    const auto replacesInstalledFile = [&](const std::string& name) {
        return !isFileOfContainer(name, containerName) && fileExists(GetFullFileName(folder, name));
    };
    if (collidesWithInstalledBook(containerName) ||
        std::ranges::any_of(names, replacesInstalledFile)) {
        return false;
    }

    Renames renames;
    for (const std::string& name : names) {
        const std::string source = from.path() + '/' + name;
        openToAllReaders(source, kInstalledPermissions);
        // On a failure the files moved so far go back into the scratch folder, which outlives the
        // renames and is then deleted with them.
        if (!renames.rename(source, GetFullFileName(folder, name))) return false;
    }
    renames.keep();
    return true;
}

// Only editions without these features show the message here; in the others the caller just learns
// of the failure. Returning nullopt lets callers pass the result straight on.
std::nullopt_t failWith(unsigned messageId) {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures())
        messageFactory()->messageBox(messageId, kMessageError);
    return std::nullopt;
}

/// The container is the first member's, provided that this is named like a book's container.
std::string containerOf(std::string_view firstMemberName) {
    // bookU.bof gives bookU. book.bof gives an empty name, with which no installed book collides
    // and book.bof may not replace an existing file.
    std::string name = baseNameOf(firstMemberName);
    return name.ends_with('U') ? name : std::string();
}

}  // namespace

std::optional<UnpackedPackage> unpackPackage(const std::string& packagePath,
                                             const std::string& folder, TextRef containerName) {
    const ScratchFolder scratch(folder);
    if (!scratch.exists()) return failWith(databaseFactory()->getIDS_UPDATE_FAILED());

    PackedFileSystem archive;
    if (!archive.unpack(packagePath, scratch.path())) return std::nullopt;
    UnpackedPackage package{archive.getFirstFileName().value_or(""), archive.getInfoString()};

    // Only a null name has the container derived from the first member; an empty one is taken as
    // it is.
    const std::string container =
        containerName.isNull() ? containerOf(package.firstMemberName) : std::string(containerName);
    if (!moveMembers(scratch, folder, container))
        return failWith(databaseFactory()->getIDS_UPDATE_FILE_BROKEN());
    return package;
}

bool collidesWithInstalledBook(std::string_view containerName) {
    const C_LexDescription* registry = C_LexDescription::current();
    if (!registry || containerName.empty()) return false;

    const auto isNamedSo = [containerName](std::string_view path) {
        return ascii::equalsIgnoringCase(baseNameOf(path), containerName);
    };
    return std::ranges::any_of(registry->books(), [&](const auto& book) {
        // A copy, because the next call is made for what it does to the string, its result being
        // unused; the registry's own entry must stay as it is.
        std::string fileSystem = book->fileSystem;
        C_LexDescription::isCompressedFileSystem(fileSystem);
        // A match with the body of any of these names is enough, whatever its folder, extension or
        // case.
        return isNamedSo(book->shortName) || isNamedSo(fileSystem) ||
               std::ranges::any_of(book->dataFiles, isNamedSo, &S_DataFile::name) ||
               std::ranges::any_of(book->indexFiles, isNamedSo, &S_IndexFile::name);
    });
}

void deleteContainer(const std::string& folder, std::string_view containerName) {
    // A file that is not there is passed over, so this can be called after an attempt that got
    // only part of the way.
    for (const char* extension : kContainerExtensions)
        unlink(GetFullFileName(folder, containerName, extension).c_str());
}

}  // namespace updates
