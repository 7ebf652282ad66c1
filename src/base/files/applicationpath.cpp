/*
 * Finds the application folder on first use, from the profile settings or the database factory,
 * and keeps it. Until a factory exists the path stays empty and the next call tries again.
 */
#include "base/files/foldersharing.h"
#include "base/files/fullfilename.h"
#include "base/hooks/databasefactory.h"
#include "config/settings/profile.h"

namespace {

std::string& knownPath() {
    static std::string path;
    return path;
}

std::string askForPath(const DatabaseFactory& edition) {
    const TextRef path = edition.applicationPath();
    const TextRef key = edition.applicationPathTopic();
    return key.empty() ? std::string(path) : getProfileString("Settings", key, path);
}

}  // namespace

const std::string& getApplicationPath() {
    if (knownPath().empty() && databaseFactory()) {
        knownPath() = askForPath(*databaseFactory());
        shareFolder(knownPath());
    }
    return knownPath();
}

void setApplicationPath(std::string_view) {}

void forgetApplicationPath() {
    // Both go together: the next getApplicationPath() then asks anew and shares the folder again.
    knownPath().clear();
    forgetSharedFolders();
}

std::string getFullAppFileName(std::string_view name, TextRef, TextRef subdirectory) {
    return getFullFileName(getApplicationPath(), name, nullptr, subdirectory);
}
