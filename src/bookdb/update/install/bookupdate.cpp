/*
 * Installs a book's update from a container in the updates folder and decides whether an offered
 * update is newer than the installed one. `installUpdate` checks the name, then has the container
 * mounted, its members staged and all of them committed together. Failures on the way are shown to
 * the user in one place, with a detail if the container could not be mounted. The container is
 * deleted after success and failure alike, but not when the name was refused.
 */
#include "bookdb/update/install/bookupdate.h"

#include <tuple>

#include "base/files/fullfilename.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/messages/pathtexts.h"
#include "base/messages/resstring.h"
#include "base/strings/stdstringutils.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/install/stagedfiles.h"
#include "bookdb/update/install/updatepackage.h"
#include "bookdb/update/install/updatepaths.h"
#include "bookdb/update/updateinfo.h"
#include "storage/packed/filesystem.h"

namespace updates {
namespace {

constexpr std::size_t kMaxMemberName = 100;
constexpr std::size_t kMaxBookName = 11;
constexpr const char* kOptionalSuffixes[] = {".lem", ".mwc"};

bool installMembers(C_FileSystem& container, const std::string& book) {
    if (HighLevelDataBase* database = HighLevelDataBase::current()) database->initUpdate();

    StagedFiles files;
    for (const char* suffix : kRequiredSuffixes) {
        const std::string member = book + suffix;
        // `add` is given no member name, so `FindFile` has to select the member first. Returning
        // here skips `commit`.
        if (!container.FindFile(member) || !files.add(container, updatesPath(member))) return false;
    }
    for (const char* suffix : kOptionalSuffixes) {
        const std::string member = book + suffix;
        // A missing optional member is fine, but one that is present and cannot be staged fails
        // the whole update.
        if (container.FindFile(member) && !files.add(container, updatesPath(member))) return false;
    }
    return files.commit();
}

bool installFromContainer(const std::string& containerName, const std::string& book) {
    const DatabaseFactory& edition = *databaseFactory();
    const std::string dataFile = updatesPath(containerName, "bof");

    std::string detail;
    // Local to this function, so it is gone before `installUpdate` deletes the container's files.
    C_FileSystem container;
    if (!container.Mount(dataFile, updatesPath(containerName, "fsi"), true)) {
        detail = formatWithPaths(ResString(edition.getIDS_UPDATE_FAILED1()).getString(), dataFile);
    } else if (installMembers(container, book)) {
        return true;
    }
    // `detail` is still empty if mounting worked and the members failed; the box then shows the
    // message alone.
    showUpdateError(edition.getIDS_UPDATE_FAILED(), detail);
    return false;
}

}  // namespace

std::optional<std::string> getUpdateBookName(std::string_view memberName) {
    // Only the first 100 characters are searched, and the first "U." counts. "U.bof" gives an
    // empty name, not `nullopt`.
    const std::size_t end = memberName.substr(0, kMaxMemberName).find("U.");
    if (end == memberName.npos) return std::nullopt;
    return std::string(memberName.substr(0, end));
}

bool isUpdateOlder(TextRef date, TextRef bookName) {
    C_LexDescription* registry = C_LexDescription::current();
    // True means that the update may go ahead, as it does for an unknown book, a book without an
    // update and an unreadable date.
    if (!registry || !registry->PositionToLexicon(bookName)) return true;

    const UpdateInfo* update = registry->Lexicon().updateInfo.get();
    const std::optional<UpdateInfo::Date> offered = UpdateInfo::parseDate(date);
    if (!update || !offered) return true;
    const UpdateInfo::Date installed = update->getLastUpdateDate();
    // The year decides before the month: 12/2019 is older than 1/2020. Days are not compared, so a
    // second update of the same month gives false.
    return std::tie(installed.year, installed.month) < std::tie(offered->year, offered->month);
}

bool installUpdate(TextRef bookName) {
    const std::string book(bookName);
    const std::string containerName = book + 'U';
    // Tested before any path is built from the name. Returning here also keeps `deleteContainer`
    // away from files that bear the refused name.
    if (book.size() > kMaxBookName || !isPlainFileName(book) ||
        collidesWithInstalledBook(containerName)) {
        showUpdateError(databaseFactory()->getIDS_UPDATE_FILE_BROKEN(), {});
        return false;
    }

    const bool installed = installFromContainer(containerName, book);
    deleteContainer(GetFullFileName(databaseFactory()->updatesPath(), kDataFolder), containerName);
    return installed;
}

void showUpdateError(unsigned messageId, const std::string& detail) {
    if (detail.empty()) {
        messageFactory()->messageBox(messageId, kMessageError);
    } else {
        // The message is converted from Latin-1 first, because one box cannot mix it with a detail
        // in UTF-8.
        messageFactory()->utf8MessageBox(
            utf8FromLatin1(ResString(messageId).getString()) + '\n' + detail, kMessageError);
    }
}

}  // namespace updates
