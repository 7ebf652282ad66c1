/*
 * Implements the default answers an edition's factory gives about packed file systems, file lists
 * and updates. Book questions go to the current `BookServices` and update questions to the current
 * `UpdateServices`; both are fetched anew on each call. Mounting for an object first finds a base
 * name, lets the edition change it, then strips the mark and mounts the data and index files.
 * Texts returned as pointers are kept in members, so they outlive the call.
 */
#include "base/hooks/databasefactory.h"

#include <iterator>

#include "base/files/fullfilename.h"
#include "base/hooks/bookservices.h"
#include "base/hooks/updateservices.h"
#include "base/strings/stdstringutils.h"
#include "storage/files/datafilenames.h"
#include "storage/packed/filesystem.h"

namespace {

constexpr char kCompressedMark = '*';
constexpr unsigned kEntryPointsOfUpdates = 100'000'000;

// Has no closing null, unlike the update lists below, so readers depend on the count, here 10.
constexpr const char* kPersonalFiles[] = {
    "USERBK0.FI", "USERBK0.KI", "USERBK0.UTF", "USERBK0.PCO", "USERBK0.LD",
    "ZMDUSER.FI", "ZMDUSER.KI", "ZMDUSER.UTF", "ZMDUSER.PCO", "ZMDUSER.LD",
};
constexpr const char* kVentoraUpdateFiles[] = {"ventora.bof", "ventora.idx", "ventora.fsi",
                                               nullptr};
constexpr const char* kJugendUpdateFiles[] = {"jugend.ki",  "jugend.fi",  "jugend.bof",
                                              "jugend.idx", "jugend.upd", nullptr};
constexpr const char* kOptionalUpdateFiles[] = {"laufleiste.txt", nullptr};
constexpr const char* kOtherUpdateFiles[] = {"search.ini", nullptr};

}  // namespace

const char* const* DatabaseFactory::getPersonalAreaExportFileNames(int& count) const {
    count = std::size(kPersonalFiles);
    return kPersonalFiles;
}

bool DatabaseFactory::mountFileSystem(C_FileSystem& fileSystem, const char* /*name*/,
                                      const char* baseName, bool compressed) {
    BookServices& books = BookServices::current();
    // Compression changes only the data file's extension; the index is "FSI" either way.
    const std::string dataFile = books.existingFileName(baseName, compressed ? "BOF" : "FSD");
    const std::string indexFile = books.existingFileName(baseName, "FSI");
    return fileSystem.Mount(dataFile, indexFile, compressed);
}

bool DatabaseFactory::mountFileSystem(C_FileSystem& fileSystem, const ObjectPtr& object,
                                      const char* name) {
    const std::string baseName = getFileSystemInfo(object, name);
    if (baseName.empty()) return false;

    const bool compressed = baseName.front() == kCompressedMark;
    // "*ABC" mounts "ABC" as compressed, "ABC" mounts it as plain. The call is virtual, so an
    // edition can replace the mounting itself. Its result is dropped because this overload reports
    // only whether a file system exists.
    mountFileSystem(fileSystem, name, baseName.c_str() + (compressed ? 1 : 0), compressed);
    return true;
}

std::string DatabaseFactory::getFileSystemInfo(const ObjectPtr& object, const char* name) {
    std::string baseName = BookServices::current().fileSystemName(object);
    // A null name becomes "", as a std::string cannot be built from null. The hook runs last, so
    // whatever it leaves in `baseName`, mark included, decides what is mounted.
    expandFileSystemInfo(name ? name : "", baseName);
    return baseName;
}

std::string DatabaseFactory::dbnameFromSGMLId(const char* /*sgmlId*/,
                                              const char* defaultName) const {
    return defaultName ? defaultName : "";
}

const char* DatabaseFactory::updatesPath() {
    // The path is a temporary string, so it has to be stored before a pointer to it can be
    // returned.
    return holdUpdatesPath(GetFullWriteFileName(""));
}

const char* DatabaseFactory::holdUpdatesPath(std::string path) {
    // An earlier answer stays valid for as long as it is still true.
    if (path != updatesPath_) updatesPath_ = std::move(path);
    return updatesPath_.c_str();
}

std::string DatabaseFactory::getUpdateTempPath() {
    // Asks the virtual `updatesPath`, so an edition that moves the update folder moves this one
    // too.
    return GetFullFileName(updatesPath(), "data");
}

const char* const* DatabaseFactory::ventoraUpdateFileNames() const {
    return kVentoraUpdateFiles;
}

const char* const* DatabaseFactory::jugendUpdateFileNames() const {
    return kJugendUpdateFiles;
}

const char* const* DatabaseFactory::optionalUpdateDataFiles() const {
    return kOptionalUpdateFiles;
}

const char* const* DatabaseFactory::otherZMDUpdateFileNames() const {
    return kOtherUpdateFiles;
}

bool DatabaseFactory::isUpdatedEntry(unsigned entryPoint) const {
    const unsigned start = updateDataStartEntrypoint();
    // The first test keeps the subtraction from wrapping below zero. Subtracting also avoids
    // `start` plus the size, which could overflow: with 32-bit unsigned, 4,200,000,000 plus
    // 100,000,000 does not fit. With the default start of 0, entry points 0 to 99,999,999 count as
    // updates.
    return entryPoint >= start && entryPoint - start < kEntryPointsOfUpdates;
}

bool DatabaseFactory::installUpdateFromPackedFileSystem(const char* path, bool reload) {
    return UpdateServices::current().installUpdateFromPackedFileSystem(path, reload);
}

const char* DatabaseFactory::lastUpdateDate() {
    // Without a date the member is left alone, so the result is "" until a first date arrives,
    // never null. A later call may rewrite the text behind an earlier pointer.
    if (const auto date = UpdateServices::current().lastUpdateDate()) {
        formatString(lastUpdateDate_, "%04d-%02d-%02d", date->year, date->month, date->day);
    }
    return lastUpdateDate_.c_str();
}

bool DatabaseFactory::isUpdatePresent() {
    return UpdateServices::current().isUpdatePresent();
}

bool DatabaseFactory::isVentoraUpdated() const {
    return UpdateServices::current().isVentoraUpdated();
}

bool DatabaseFactory::updateInstalledDuringProgramExecution() {
    return UpdateServices::current().updateInstalledDuringProgramExecution();
}

bool DatabaseFactory::wasUpdateMediaNotInstalled(const char* mediaName) {
    return UpdateServices::current().wasMediaNotInstalled(mediaName);
}

void DatabaseFactory::forgetThatUpdateMediaWasNotInstalled(const char* mediaName) {
    UpdateServices::current().forgetThatMediaWasNotInstalled(mediaName);
}
