// Reading pictures, sounds and other files by name.

#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/registry/lexdescription.h"
#include "config/settings/profile.h"
#include "facade/localdatabasecallback.h"
#include "protocol/files/datafolders.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"
#include "storage/packed/filesystem.h"

namespace {

using Bytes = std::optional<std::string>;

// Shared by the whole program and null until opened; `readFrom` then looks for loose files only.
constinit std::unique_ptr<C_FileSystem> applicationFiles;
constinit std::unique_ptr<C_FileSystem> thumbnailFiles;

bool mountInto(std::unique_ptr<C_FileSystem>& slot, std::string_view baseName, bool compressed) {
    // The old container is destroyed here, even if the mount then fails, so pointers that
    // `applicationFileSystem` or `thumbFileSystem` gave out for this slot must not be used any
    // more.
    slot = std::make_unique<C_FileSystem>();
    return slot->Mount(GetFullReadFileName(baseName, compressed ? "BOF" : "FSD", "data"),
                       GetFullReadFileName(baseName, "FSI", "data"), compressed);
}

Bytes readLoose(std::string_view name, std::string_view bookFolder = {}) {
    // `findDataFile` decides which names may be read; a refused name and a missing file both give
    // nothing.
    const std::optional<std::string> path = findDataFile(name, bookFolder);
    return path ? readWholeFile(*path, kLargeFileLimit) : std::nullopt;
}

/// Tries the name as it is and then without its folders, both next to the container.
Bytes readBeside(const C_FileSystem* container, std::string_view name) {
    // An unmounted container has no folder to offer, and the names are then looked up by
    // themselves.
    const std::string folder = container && container->mounted() ? container->getPath() : "";
    const auto read = [&](std::string_view file) {
        // Passing the folder on lets `findDataFile` accept a full path inside it.
        return folder.empty() ? readLoose(file) : readLoose(GetFullFileName(folder, file), folder);
    };

    const std::string_view bareName = findFileBodyStart(name);
    Bytes bytes = read(name);
    // For "img/a.jpg" the second try is "a.jpg"; a name without folders is not tried twice.
    return bytes || bareName == name ? bytes : read(bareName);
}

Bytes readCurrentMember(C_FileSystem& container) {
    // Size and data are those of the member that `FindFile` has selected, so the caller must have
    // found one first. A short read gives nothing rather than part of a file.
    std::string bytes(container.FileSize(), '\0');
    if (container.Read(bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) return std::nullopt;
    return bytes;
}

Bytes readFrom(C_FileSystem* container, std::string_view name, bool convertPictures) {
    const bool multimedia = databaseFactory()->supportQR7MXDatabaseFeatures();
    // Where the profile does not say otherwise, the multimedia edition looks for loose files first
    // and other editions look into the container first.
    if (!container || getProfileBool("Settings", "FirstReadFileNormal", multimedia)) {
        if (Bytes loose = readBeside(container, name)) return loose;
    }

    const std::string_view member = findFileBodyStart(name);
    if (!container || !container->FindFile(member)) {
        // The multimedia edition gives up here; elsewhere a loose file is the last resort.
        return multimedia ? std::nullopt : readLoose(name);
    }
    Bytes bytes = readCurrentMember(*container);
    // Loose files, which have returned above, are not converted. The answer of the conversion is
    // ignored, so a picture that cannot be converted goes out as it was.
    if (bytes && multimedia && convertPictures && member.find(".JPG") != member.npos) {
        LocalDatabaseProt::convertJPGToBMP(*bytes);
    }
    return bytes;
}

}  // namespace

std::optional<std::string> LocalDatabaseProt::readFromFileSystem(const ObjectPtr& object,
                                                                 std::string_view name,
                                                                 C_FileSystem* fileSystem) {
    DatabaseFactory& edition = *databaseFactory();
    if (edition.supportQR7MXDatabaseFeatures() && object) {
        // A file in the update folder takes precedence over the book's own, and is sought by its
        // bare name.
        const std::string updated =
            GetFullWriteFileName(findFileBodyStart(name), {}, "data/update");
        if (Bytes bytes = readLoose(updated)) return bytes;
    }

    // The edition's calls take C strings, and a view need not end in a null byte.
    const std::string terminatedName(name);
    const bool isThumbnail = edition.isFileStoredInThumbFileSystem(terminatedName.c_str());
    const bool isOwnFile =
        !object || edition.isFileStoredInApplicationFileSystem(terminatedName.c_str());
    const bool convertPictures = isOwnFile && !isThumbnail;

    // The first match wins: the file system given by the caller, then the thumbnails, then the
    // program's files, and last those of the object's book.
    if (fileSystem) return readFrom(fileSystem, name, convertPictures);
    if (isThumbnail) return readFrom(thumbFileSystem(), name, convertPictures);
    if (isOwnFile) return readFrom(applicationFileSystem(), name, convertPictures);

    // Mounted for this one read and gone when the function returns.
    C_FileSystem bookFiles;
    if (!edition.mountFileSystem(bookFiles, object, terminatedName.c_str())) return std::nullopt;
    return readFrom(&bookFiles, name, convertPictures);
}

std::optional<std::string> LocalDatabaseProt::readFileNormal(std::string_view name) {
    return readLoose(name);
}

bool LocalDatabaseProt::openApplicationFileSystem(std::string_view baseName, bool compressed) {
    return mountInto(applicationFiles, baseName, compressed);
}

bool LocalDatabaseProt::closeApplicationFileSystem() {
    applicationFiles.reset();
    return true;
}

C_FileSystem* LocalDatabaseProt::applicationFileSystem() {
    return applicationFiles.get();
}

bool LocalDatabaseProt::openThumbFileSystem(std::string_view baseName, bool compressed) {
    return mountInto(thumbnailFiles, baseName, compressed);
}

bool LocalDatabaseProt::closeThumbFileSystem() {
    thumbnailFiles.reset();
    return true;
}

C_FileSystem* LocalDatabaseProt::thumbFileSystem() {
    return thumbnailFiles.get();
}

bool LocalDatabaseProt::isCompressedFileSystem(std::string& name) {
    return C_LexDescription::isCompressedFileSystem(name);
}

bool LocalDatabaseProt::convertJPGToBMP(std::string& picture) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    Bytes converted = callback ? callback->convertJPGToBMP(picture) : std::nullopt;
    if (converted) picture = std::move(*converted);
    // Moving the string out leaves the optional engaged, so this still tells whether a conversion
    // took place.
    return converted.has_value();
}
