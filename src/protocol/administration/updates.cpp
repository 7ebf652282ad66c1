// Updating books.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/install/bookupdate.h"
#include "bookdb/update/install/updatepackage.h"
#include "bookdb/update/install/updatepaths.h"
#include "bookdb/update/updateinfo.h"
#include "protocol/localdatabaseprot.h"

namespace {

/// "<short name> <title>" for each of them.
std::vector<std::string> updatableBooks() {
    // The list is fetched anew on each call, so an index is good only as long as the registry does
    // not change between two calls. Without a database the list is empty.
    std::vector<std::string> lines;
    if (LocalDatabaseProt::LocalDB) LocalDatabaseProt::LocalDB->SetUpdateableDescriptions(lines);
    return lines;
}

std::string updatableBook(int index) {
    const std::vector<std::string> lines = updatableBooks();
    // An index out of range gives an empty line, from which the title and the short name also come
    // out empty.
    return index >= 0 && index < std::ssize(lines) ? lines[index] : std::string();
}

/// Null stands for the default book.
const UpdateInfo* updateOf(TextRef shortName) {
    const bool named = !shortName.isNull();
    // This moves the registry's cursor, and Lexicon() below reads the book found here. The pointer
    // returned is borrowed: the lexicon goes on owning its update info.
    const bool found =
        LocalDatabaseProt::PositionToLexicon(named ? shortName : DatabaseFactory::defaultDBName());
    if (!LocalDatabaseProt::LocalDB || (named && !found)) return nullptr;
    return LocalDatabaseProt::LocalDB->Lexicon().updateInfo.get();
}

}  // namespace

int LocalDatabaseProt::getUpdateableBookCount() {
    return LocalDB ? LocalDB->getUpdateableBookCount() : -1;
}

// Counts the lines that the index of the two functions below refers to. Without a database it
// gives 0, where getUpdateableBookCount gives -1.
int LocalDatabaseProt::updateableBookCnt() {
    return static_cast<int>(updatableBooks().size());
}

std::string LocalDatabaseProt::getUpdatableBookTitle(int index) {
    const std::string line = updatableBook(index);
    // The blank stays in front: "ABC My title" gives " My title". A line without a blank makes
    // find return npos, for which substr would throw; the minimum turns that into the line's end
    // and so into an empty title.
    return line.substr(std::min(line.find(' '), line.size()));
}

std::string LocalDatabaseProt::getUpdatableBookShortName(int index) {
    const std::string line = updatableBook(index);
    // Here npos needs no care, since as a length it just means the whole line.
    return line.substr(0, line.find(' '));
}

std::optional<UpdateServices::Date> LocalDatabaseProt::getLastUpdateDate(TextRef shortName) {
    const UpdateInfo* update = updateOf(shortName);
    return update ? std::optional(update->getLastUpdateDate()) : std::nullopt;
}

bool LocalDatabaseProt::isUpdatePresent() {
    // True when the default book carries update info. It does not tell whether a newer update is
    // waiting.
    return updateOf({}) != nullptr;
}

int LocalDatabaseProt::getUpdateMonthsCnt() {
    const UpdateInfo* update = updateOf({});
    return update ? update->getUpdateMonthsCnt() : -1;
}

bool LocalDatabaseProt::bookUpdatesExist() {
    return false;
}

std::string LocalDatabaseProt::getCurrentVentoraUpdatePath() {
    return updates::getCurrentVentoraUpdatePath();
}

bool LocalDatabaseProt::unpackUpdateFiles(const std::string& packagePath,
                                          const std::string& targetFolder,
                                          std::string& firstMemberName, std::string& info) {
    const auto package = updates::unpackPackage(packagePath, targetFolder);
    // On failure both output texts keep what the caller had in them. A package without info still
    // succeeds and sets an empty text.
    if (!package) return false;
    firstMemberName = package->firstMemberName;
    info = package->info.value_or("");
    return true;
}

std::string LocalDatabaseProt::getUpdateBookName(std::string_view memberName) {
    return updates::getUpdateBookName(memberName).value_or("");
}

bool LocalDatabaseProt::isUpdateOlder(TextRef date, TextRef shortName) {
    return updates::isUpdateOlder(date, shortName);
}

bool LocalDatabaseProt::installUpdate(TextRef /*info*/, TextRef shortName) {
    return updates::installUpdate(shortName);
}
