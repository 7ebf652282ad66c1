// User books, and adding and removing books.

#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"
#include "protocol/userdata/objectkeys.h"
#include "protocol/userdata/parentrelations.h"
#include "storage/index/keyedfile.h"

namespace {

/// The personal records to which keys of these kinds lead from an object of the book.
std::vector<std::uint32_t> recordsAbout(HighLevelDataBase& database, std::string_view shortName,
                                        std::initializer_list<std::string_view> prefixes) {
    // Looks the keys up in the key index of the personal database, not in one of the book's own.
    // If that index is not found or cannot be opened, the answer is the same as for no records.
    // The file must be found first, as its name is used in the second test.
    C_LexDescription::IndexFileIterator file;
    keyed_file index;
    if (!database.FindIndexFile(file, C_LexDescription::defaultDatabaseId(), kKeyIndex) ||
        index.openForRead(C_LexDescription::getExistingFileName(file->name)) != 0) {
        return {};
    }

    // The search is made in upper case and without outer blanks: "my1 " gives the suffix "@MY1".
    const std::string suffix = '@' + ascii::uppered(ascii::trimmed(shortName));
    std::vector<std::uint32_t> ids;
    // The ids come grouped by prefix, and a record found under two prefixes is listed twice.
    for (const auto prefix : prefixes) {
        for (const std::uint32_t id : LocalDatabaseProt::setAnchorList(index, prefix, suffix))
            ids.push_back(id);
    }
    return ids;
}

// Works on ids collected beforehand, so that the index is not being walked while records are
// erased. An id for which no object can be made, for instance one already gone, is passed over.
void removeAnchors(const std::vector<std::uint32_t>& ids) {
    for (const std::uint32_t id : ids) {
        const std::string idText = objectIdIn(C_LexDescription::defaultDatabaseName(), id);
        if (const ObjectPtr anchor = makeObjectById(idText)) anchor->erase();
    }
}

}  // namespace

bool LocalDatabaseProt::createUserBook(TextRef title, TextRef copyright, int number,
                                       bool isDefaultDatabase) {
    return LocalDB && LocalDB->createUserBook(title, copyright, number, isDefaultDatabase);
}

std::string LocalDatabaseProt::newUserbookName(int number) {
    return HighLevelDataBase::getUserBookName(number);
}

bool LocalDatabaseProt::createLDFile(TextRef baseName, TextRef shortName, TextRef title,
                                     TextRef copyright) {
    return HighLevelDataBase::createLDFile(baseName, shortName, title, copyright);
}

bool LocalDatabaseProt::addUserBookToDB(int number, TextRef baseName) {
    return LocalDB && LocalDB->addUserBookToDB(number, baseName);
}

bool LocalDatabaseProt::isUserBook(int bookId) {
    return bookid::isUserBook(bookId);
}

bool LocalDatabaseProt::isKeyIndexFull(const ObjectPtr& catalog) {
    int book = getLexId(catalog);
    // The annotations and their catalogues go into the personal database.
    if (!bookid::isUserBook(book)) book = C_LexDescription::defaultDatabaseId();
    return LocalDB && UserBookIndex(*LocalDB, book, kKeyIndex, FILE_READ).isFull();
}

// True only for an object of a network user book while the network folder is connected. A null
// object or an unknown book gives false.
bool LocalDatabaseProt::mayChangeElsewhere(const ObjectPtr& object) {
    if (!LocalDB || !LocalDB->networkFolderConnected() || !object) return false;
    // Found without moving the registry's cursor, which the caller may rely on.
    const auto* book = LocalDB->findBook(TextRef(getDBName(object)));
    return book && isNetUserBook(book->id);
}

bool LocalDatabaseProt::isNetUserBook(int bookId) {
    return bookid::isNetworkUserBook(bookId);
}

bool LocalDatabaseProt::isUserBookInstalled(int number) {
    return LocalDB && LocalDB->isUserBookInstalled(number);
}

bool LocalDatabaseProt::userBooksInstalled() {
    return LocalDB && LocalDB->userBooksInstalled(true) > 0;
}

ObjectPtr LocalDatabaseProt::getUserBookRoot(std::string_view name) {
    // Accepts a plain book name as well as an object id: "0x5@MY1" and "MY1" both lead to
    // "0x1@MY1", since the root of a user book has the id 1.
    if (const std::size_t at = name.find('@'); at != name.npos) name.remove_prefix(at + 1);
    return LocalDB ? makeObjectById("0x1@" + std::string(name)) : ObjectPtr();
}

ObjectList LocalDatabaseProt::getUserBooks() {
    std::vector<std::string> names;
    getInstalledBooksShortLexNames(names);

    ObjectList roots;
    for (const std::string& name : names) {
        // The names cover all installed books, so the published ones are dropped here. Without a
        // database there are no names and the list stays empty.
        if (bookid::isUserBook(getLexId(name))) roots.addTail(getUserBookRoot(name));
    }
    return roots;
}

bool LocalDatabaseProt::addBook(int bookId, std::string_view descriptionFileName) {
    // The registry takes the entry as one line, the number first: book 200 with "x.ld" is passed
    // as "200 x.ld". LocalDB must be set.
    return LocalDB->AddLexicon(std::to_string(bookId) + ' ' + std::string(descriptionFileName));
}

bool LocalDatabaseProt::removeBook(int bookId) {
    const auto* book = LocalDB->findBook(bookId);
    // The name is copied because the other overload takes a view, and that view must not point
    // into the entry which is being removed.
    return book && removeBook(std::string(book->shortName));
}

bool LocalDatabaseProt::removeBook(std::string_view shortName) {
    // A book that this station's list does not name stays, and so must its annotations.
    const auto* book = LocalDB->findBook(shortName);
    // The book leaves the registry before any personal record is touched, so a refused removal
    // loses nothing. The entry is still read after RemoveLexicon: a removed book is marked, and
    // isRemoved confirms that the mark was set.
    if (!book || !LocalDB->RemoveLexicon(shortName) || !book->isRemoved()) return false;

    using namespace objectkeys;
    // Both ends are searched, so that annotations leading into the book go as well as those that
    // start in it.
    removeAnchors(recordsAbout(*LocalDB, shortName, {kAnchorSource, kAnchorDestination}));
    // The next user book of that name gives out the same ids again.
    for (const std::uint32_t relation : recordsAbout(*LocalDB, shortName, {kChildren, kParents}))
        dissolveRecordedRelation(relation);
    return true;
}
