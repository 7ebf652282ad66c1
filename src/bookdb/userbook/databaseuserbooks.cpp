/*
 * Names, creates, loads and removes the user's own books, and passes changes to their records and
 * keys on to the `userbook` functions. Whether this is the network administrator decides both a
 * book's name and its id, which have to be derived from the same number. A new record goes through
 * `init_write`, then `write_data` on the handle, `write_key` to make it findable, and `end_write`
 * to close the file.
 */
#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/files/fileutils.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/registry/booklist.h"
#include "bookdb/userbook/userbookdata.h"
#include "bookdb/userbook/userbookfiles.h"
#include "bookdb/userbook/userbookindex.h"
#include "config/network/identificationserver.h"
#include "storage/files/datafilenames.h"

namespace {

// How much of the end of a deleted record stays as it was.
constexpr int kBytesKeptOfData = 1;
// Of an entry of 100 bytes, 97 are overwritten: the 4 of the deletion marker and 93 carriage
// returns. The last 3 stay, and with them the empty line if the length includes it.
constexpr int kBytesKeptOfEntry = 3;

std::string bookListLine(int id, std::string_view baseName) {
    return std::to_string(id) + ' ' + std::string(baseName) + ".LD";
}

// Reads the list file itself and not the loaded books, so it also finds a book whose loading
// failed. Id and name must both agree; without a list nothing is listed.
bool isListed(int id, const std::string& baseName) {
    const auto lines =
        readBookListFile(GetFullReadFileName(C_LexDescription::CollectionFile(), {}, "DATA"));
    return lines && std::ranges::any_of(*lines, [&](const BookListLine& line) {
               return line.id == id && ascii::equalsIgnoringCase(line.name, baseName + ".LD");
           });
}

}  // namespace

std::string HighLevelDataBase::getUserBookName(int number) {
    const std::string name = identifyServer.isNetworkAdmin() ? "nuserbk" : "userbk";
    return number < 0 ? name : name + std::to_string(number);
}

// A negative number stands for the unnumbered book. Local numbers have to stay below the distance
// to the first network id, or the two ranges would overlap.
int HighLevelDataBase::getUserBookLexId(int number) {
    if (identifyServer.isNetworkAdmin()) {
        return number < 0 ? bookid::kUnnumberedNetworkUserBook
                          : bookid::kFirstNetworkUserBook + number;
    }
    return number < 0 ? bookid::kUnnumberedLocalUserBook : bookid::kFirstLocalUserBook + number;
}

void HighLevelDataBase::loadUnlistedUserBooks() {
    // An administrator's are the network's: its list shares them with the clients, and removing
    // one takes its line away.
    if (identifyServer.isNetworkAdmin()) return;
    constexpr int kNumbers = bookid::kFirstNetworkUserBook - bookid::kFirstLocalUserBook;
    // Numbers can have gaps, so a missing description does not end the search.
    for (int number = 0; number < kNumbers; ++number) {
        const int id = getUserBookLexId(number);
        const std::string description = getUserBookName(number) + ".LD";
        if (findBook(id) || !fileExists(GetFullWriteFileName(description, {}, "DATA"))) continue;
        LoadLex(description, id, false);
    }
}

bool HighLevelDataBase::createUserBook(TextRef title, TextRef copyright, int number,
                                       bool isDefaultDatabase) {
    using userbook::ExistingFiles;
    // The number plays no part here, and no line is added to the book list.
    if (isDefaultDatabase) {
        const std::string_view fileName = TextRef(defaultDatabaseLDFileName());
        const std::string_view baseName = fileName.substr(0, fileName.find('.'));
        // The description comes last, so that it never names files that are not there yet.
        return userbook::createIndexAndDataFiles(baseName, ExistingFiles::Keep) &&
               createLDFile(baseName, defaultDatabaseName(), title, copyright);
    }

    // The number of a removed book can be used again; that of an installed one is refused before
    // any file is touched.
    const Book* installed = findBook(getUserBookLexId(number));
    if (installed && !installed->isRemoved()) return false;
    const std::string name = getUserBookName(number);

    // A listed book that did not load has lost its description, but not its entries.
    if (isListed(getUserBookLexId(number), name)) {
        // A failure here removes nothing, unlike below, because the files may hold the user's
        // earlier entries.
        return userbook::createIndexAndDataFiles(name, ExistingFiles::Keep) &&
               createLDFile(name, name, title, copyright);
    }
    // A description is loaded whether the list names it or not: it comes after the files it
    // names, and a creation that fails, as on a full disk, takes away what it wrote.
    if (userbook::createIndexAndDataFiles(name, ExistingFiles::Replace) &&
        createLDFile(name, name, title, copyright) && addUserBookToDB(number, name))
        return true;
    userbook::removeBookFiles(name);
    return false;
}

bool HighLevelDataBase::createLDFile(TextRef baseName, TextRef shortName, TextRef title,
                                     TextRef copyright) {
    return userbook::createLDFile(baseName, shortName, title, copyright);
}

bool HighLevelDataBase::addUserBookToDB(int number, TextRef baseName) {
    return AddLexicon(bookListLine(getUserBookLexId(number), baseName));
}

bool HighLevelDataBase::Create(TextRef name, TextRef copyright, TextRef home, TextRef shortName) {
    return userbook::createObjectDatabase(shortName, name, copyright, home) &&
           AddLexicon(bookListLine(bookid::kLastReserved, shortName));
}

bool HighLevelDataBase::RemoveLexicon(TextRef shortName) {
    if (GetLexId(shortName) <= 0) return false;
    CloseDataFile();
    return RemoveLexiconFiles(shortName);
}

// The key is fixed before the record's first byte is written: in a file whose first entry point is
// 1000 and which ends at offset 250, it is 1250. A negative type selects the record file. On
// failure the result is null and `hit` is left as it was.
std::unique_ptr<WriteHandle> HighLevelDataBase::init_write(int bookId, int type, HitPtr* hit) {
    CloseDataFile();
    auto handle = userbook::startWrite(*this, bookId, type);
    if (handle && hit) *hit = HitPtr::make(S_result(handle->key));
    return handle;
}

bool HighLevelDataBase::write_data(WriteHandle& handle, std::string_view bytes) {
    return userbook::write(handle, bytes);
}

// Goes back to where the handle's record starts. Nothing is cut off, so shorter bytes leave the
// old tail in place, and a `write_data` that follows continues behind the new bytes, not at the
// end of the file.
bool HighLevelDataBase::overwrite_data(WriteHandle& handle, std::string_view bytes) {
    return userbook::overwrite(*this, handle, bytes);
}

// A null handle counts as success, so a failed `init_write` has to be noticed earlier.
bool HighLevelDataBase::end_write(std::unique_ptr<WriteHandle> handle) {
    return !handle || handle->file.close();
}

bool HighLevelDataBase::removeData(const S_key_data& hit, std::int64_t length) {
    return userbook::blank(*this, hit, length, kBytesKeptOfData);
}

// The keys go only after the record is blanked; if that fails, they still lead to it. Blanking
// keeps the file's length, so the entry points of other records stay valid.
bool HighLevelDataBase::remove(const S_key_data& hit, std::int64_t length) {
    return userbook::blank(*this, hit, length, kBytesKeptOfEntry) && RemoveAllKeys(hit);
}

// With another `bookId` the key goes into that book's index, but still leads to the record in the
// handle's book.
bool HighLevelDataBase::write_key(const WriteHandle& handle, std::string_view key, int indexType,
                                  int bookId) {
    if (bookId == kNoBook) bookId = handle.key.info;
    return UserBookIndex(*this, bookId, indexType, FILE_READWRITE).put(key, handle.key, false);
}

bool HighLevelDataBase::write_key(const S_key_data& hit, std::string_view key) {
    return UserBookIndex(*this, hit.info, kKeyIndex, FILE_READWRITE).put(key, hit, false);
}

bool HighLevelDataBase::overwrite_key(const S_key_data& hit, std::string_view key) {
    return UserBookIndex(*this, hit.info, kKeyIndex, FILE_READWRITE).put(key, hit, true);
}

// `hit` is input and output: its `info` selects the book, and a key that is found moves it to
// another record. `textsOfObject` uses this to get from an object to its modified version.
bool HighLevelDataBase::find_key(S_key_data& hit, std::string_view key) {
    return UserBookIndex(*this, hit.info, kKeyIndex, FILE_READ).find(key, hit);
}

// The normalized form is tried only when the key as given removed nothing.
bool HighLevelDataBase::RemoveKey(const S_key_data& hit, std::string_view key) {
    UserBookIndex index(*this, hit.info, kKeyIndex, FILE_READWRITE);
    return index.remove(key, hit.value) ||
           index.remove(C_UCS_UTF::normWord(key, kNormIndexKey | kNormKeepOtherAscii, kCharLatin1),
                        hit.value);
}

// Goes by the entry point, so the caller need not know the keys. It opens the key index of the
// hit's own book, whereas `write_key` can also use another index type or book.
bool HighLevelDataBase::RemoveAllKeys(const S_key_data& hit) {
    return UserBookIndex(*this, hit.info, kKeyIndex, FILE_READWRITE).removeAll(hit.value);
}
