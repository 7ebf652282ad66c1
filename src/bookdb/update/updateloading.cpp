#include "base/hooks/databasefactory.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/updateidtables.h"
#include "bookdb/update/updateinfoincremental.h"
#include "bookdb/update/updateinfononincremental.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "storage/text/filelinebuffer.h"

namespace {

std::string descriptionPath(std::string_view bookName, bool network) {
    const std::string name = std::string(bookName) + "_UPD.UPD";
    if (!databaseFactory()->supportQR7MXDatabaseFeatures())
        return C_LexDescription::getExistingFileName(name, {}, {}, network);
    return C_LexDescription::getExistingFileName(name, {},
                                                 UpdateInfo::getCurrentRegularUpdatePath());
}

}  // namespace

std::unique_ptr<UpdateInfo> UpdateInfo::loadUpdateInfo(std::string_view bookName, bool network) {
    UpdateIdTables::instance().forget(bookName);

    C_FileLineBuffer lines;
    if (!lines.Open(descriptionPath(bookName, network))) return nullptr;
    if (databaseFactory()->supportIncrementalUpdate())
        return std::make_unique<UpdateInfoIncremental>(lines, bookName);
    return std::make_unique<UpdateInfoNonIncremental>(lines);
}

std::string UpdateInfo::getCurrentRegularUpdatePath() {
    const int generation = identifyServer.isNetworkVersion()
                               ? getProfileInt(updateIniSection, iniRegularUpdateCnt, 0)
                               : 0;
    return generation > 0 ? "data/regularupdate" + std::to_string(generation) : "data";
}
