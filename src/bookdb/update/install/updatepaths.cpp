#include "bookdb/update/install/updatepaths.h"

#include <unistd.h>

#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "base/files/fullfilename.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/update/updateinfo.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"

namespace updates {
namespace {

constexpr const char* kSection = UpdateInfo::updateIniSection;
constexpr char iniVentoraUpdateCnt[] = "VentoraUpdateCnt";
constexpr char kVentoraKey[] = "Ventora";
constexpr int kVentoraInstalled = 2000;

constexpr char kMediaMarker[] = "MediaWasNotUpdated.sig";
constexpr unsigned kMarkerPermissions = 0777;

/// Far more updates than a book gets, and one more can still be counted.
constexpr int kMostGenerations = 1'000'000;

int generations(const char* counter) {
    return identifyServer.isNetworkVersion()
               ? getProfileInt(kSection, counter, 0, 0, kMostGenerations)
               : 0;
}

std::string newGeneration(const char* counter, const char* prefix) {
    if (!identifyServer.isNetworkVersion()) return kDataFolder;
    std::string folder = prefix + std::to_string(generations(counter) + 1);
    createParentDirectoryIfNecessary(GetFullWriteFileName(folder) + '/');
    return folder;
}

void countGeneration(const char* counter) {
    if (identifyServer.isNetworkVersion())
        writeProfileInt(kSection, counter, generations(counter) + 1);
}

}  // namespace

std::string updatesPath(std::string_view name, TextRef extension, TextRef folder) {
    return GetFullFileName(databaseFactory()->updatesPath(), name, extension,
                           folder.isNull() ? TextRef(kDataFolder) : folder);
}

std::string tmpFileName(std::string_view name, std::string_view postfix) {
    return std::string(name).insert(std::min(name.rfind('.'), name.size()), postfix);
}

std::string getNewRegularUpdatePath() {
    return newGeneration(UpdateInfo::iniRegularUpdateCnt, "data/regularupdate");
}

std::string getNewVentoraUpdatePath() {
    return newGeneration(iniVentoraUpdateCnt, "data/ventoraupdate");
}

void setNewRegularUpdatePath() {
    countGeneration(UpdateInfo::iniRegularUpdateCnt);
}

void setNewVentoraUpdatePath() {
    countGeneration(iniVentoraUpdateCnt);
}

std::string getCurrentVentoraUpdatePath() {
    const int generation = generations(iniVentoraUpdateCnt);
    return generation > 0 ? "data/VentoraUpdate" + std::to_string(generation) : kDataFolder;
}

bool isVentoraUpdated() {
    return getProfileInt(kSection, kVentoraKey, 0) == kVentoraInstalled;
}

void rememberThatVentoraIsUpdated() {
    writeProfileInt(kSection, kVentoraKey, kVentoraInstalled);
}

std::string mediaWasNotInstalledSigFile(TextRef root) {
    return root.empty() ? GetFullWriteFileName(kMediaMarker, {}, kDataFolder)
                        : GetFullFileName(root, kMediaMarker, {}, kDataFolder);
}

void rememeberThatMediaWasNotInstalled() {
    const std::string path = mediaWasNotInstalledSigFile({});
    createParentDirectoryIfNecessary(path);
    FileDescriptor::open(path, FileDescriptor::Mode::OpenOrCreate, kMarkerPermissions);
}

void forgetThatMediaWasNotInstalled(TextRef root) {
    unlink(mediaWasNotInstalledSigFile(root).c_str());
}

bool wasMediaNotInstalled(TextRef root) {
    return fileExists(mediaWasNotInstalledSigFile(root));
}

}  // namespace updates
