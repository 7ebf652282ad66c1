/*
 * Finds a book's update description and turns it into an incremental or a non-incremental update,
 * whichever the database factory supports. Loading first drops the book's id tables, then locates
 * the description, opens it as lines and hands those to the chosen constructor. Without a readable
 * description the result is null.
 */
#include "base/hooks/databasefactory.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/updateidtables.h"
#include "bookdb/update/updateinfoincremental.h"
#include "bookdb/update/updateinfononincremental.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "storage/text/filelinebuffer.h"

namespace {

C_LexDescription::ExistingFile findDescription(std::string_view bookName, bool network) {
    const std::string name = std::string(bookName) + "_UPD.UPD";
    if (!databaseFactory()->supportQR7MXDatabaseFeatures())
        return C_LexDescription::findExistingFile(name, {}, {}, network);
    return C_LexDescription::findExistingFile(name, {}, UpdateInfo::getCurrentRegularUpdatePath());
}

}  // namespace

std::unique_ptr<UpdateInfo> UpdateInfo::loadUpdateInfo(std::string_view bookName, bool network) {
    // Comes before the search, so that this happens even when no description is found.
    UpdateIdTables::instance().forget(bookName);

    // Most books have no update; one found nowhere readable is not opened.
    const C_LexDescription::ExistingFile description = findDescription(bookName, network);
    C_FileLineBuffer lines;
    if (!description.readable || !lines.Open(description.path)) return nullptr;
    if (databaseFactory()->supportIncrementalUpdate())
        return std::make_unique<UpdateInfoIncremental>(lines, bookName);
    return std::make_unique<UpdateInfoNonIncremental>(lines);
}

std::string UpdateInfo::getCurrentRegularUpdatePath() {
    // Only the network version asks the profile. A count of 3 gives "data/regularupdate3"; zero or
    // less gives plain "data".
    const int generation = identifyServer.isNetworkVersion()
                               ? getProfileInt(updateIniSection, iniRegularUpdateCnt, 0)
                               : 0;
    return generation > 0 ? "data/regularupdate" + std::to_string(generation) : "data";
}
