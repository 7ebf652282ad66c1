#include "base/files/fullfilename.h"
#include "base/hooks/databasefactory.h"
#include "config/settings/profile.h"

namespace {

std::string& knownPath() {
    static std::string path;
    return path;
}

std::string askForPath(const DatabaseFactory& edition) {
    const std::string path = OptionalText(edition.applicationPath()).str();
    const OptionalText key = edition.applicationPathTopic();
    return key.empty() ? path : getProfileString("Settings", key.view(), path);
}

}  // namespace

std::string getApplicationPath() {
    if (knownPath().empty() && databaseFactory()) knownPath() = askForPath(*databaseFactory());
    return knownPath();
}

void setApplicationPath(std::string_view) {}

void forgetApplicationPath() {
    knownPath().clear();
}

std::string getFullAppFileName(std::string_view name, OptionalText, OptionalText subdirectory) {
    return getFullFileName(getApplicationPath(), name, nullptr, subdirectory);
}
