// From a hit to the record of its object.

#include <algorithm>

#include "base/encoding/utfutils.h"
#include "bookdb/highleveldatabase.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/query/storedhits.h"
#include "protocol/records/entryrecord.h"
#include "protocol/records/recordtext.h"
#include "protocol/userdata/storedobject.h"

namespace {

// In a user book everything but the root is stored; among the other books only the default one
// holds stored objects.
bool isStoredObject(const S_result& hit, std::string_view book) {
    if (bookid::isUserBook(hit.bookId()))
        return hit.entryPoint() != HighLevelDataBase::kUserBookRoot;
    return book == C_LexDescription::defaultDatabaseName();
}

Object storedRecord(const S_result& hit, std::string_view book, bool dropParents) {
    const StoredPlace place = locateStoredObject(*LocalDatabaseProt::LocalDB, hit);
    Object record = LocalDatabaseProt::GetObjectFromDatabase(place.record, book, dropParents);
    // An empty record means that nothing was read, and the extra line would make it look like an
    // object.
    if (place.erased && !record.empty()) appendLine(record, "DeletedObject=", "1");
    return record;
}

Object collectionRecord(HighLevelDataBase& database, const S_result& hit, std::string_view book) {
    const std::string id = objectIdIn(book, hit.entryPoint());
    const std::string title = database.getTitle(&hit);

    Object record;
    appendLine(record, "ObjectID=", id);
    appendLine(record,
               "Title=", bookid::isUserBook(hit.bookId()) ? UtfUtils::ansi2utf(title) : title);
    appendLine(record, "Type=", "Document");
    appendLine(record, "DocumentType=", "collection");
    appendLine(record, "Name=", id);
    appendLine(record, LocalDatabaseProt::KelvoBaseAttribute, "collection");
    return record;
}

}  // namespace

Object LocalDatabaseProt::GetObject(HitPtr& hit, bool dropParents, bool keepPlainEntry) {
    if (!hit) return {};
    const std::uint32_t entryPoint = hit->entryPoint();
    // The roots are recognized by entry point alone and answered before the book is looked up, so
    // they need no valid book id.
    if (isHyperRoot(entryPoint)) return makeHyperRoot();
    if (isHyperRootChild(entryPoint)) return makeHyperRootChild(hyperRootChild(entryPoint));

    const C_LexDescription::Book* description = database_->findBook(hit->bookId());
    if (!description) return {};
    const std::string& book = description->shortName;
    // Stored objects leave here without a "KELVOType=" line. The root of a user book passes this
    // test and is handled below, which is why that line can still say "USERBOOK".
    if (isStoredObject(*hit, book)) return storedRecord(*hit, book, dropParents);

    Object record = database_->isCollection(hit.get())
                        ? collectionRecord(*database_, *hit, book)
                        : entryRecord(*database_, *description, *hit, keepPlainEntry);
    appendLine(record, "KELVOType=", bookid::isUserBook(hit->bookId()) ? "USERBOOK" : "BOOK");
    return record;
}

std::string LocalDatabaseProt::titleOfListedEntry(const S_result& hit, std::string_view storedTitle,
                                                  ListedBook& book) const {
    // A title of this kind stands for a message text, which the object looks up.
    constexpr std::string_view kMessageTitle = "RC::";
    const std::uint32_t entryPoint = hit.entryPoint();
    if (storedTitle.empty() || isHyperRoot(entryPoint) || isHyperRootChild(entryPoint)) return {};

    // `book` carries the findings from row to row, so a run of hits from one book costs one
    // lookup. It is reset first: if the book is unknown or holds stored objects, the description
    // stays null and later rows of that book return empty without searching again. This works
    // because, user books aside, isStoredObject() depends on the book alone.
    if (book.id != hit.bookId()) {
        book = {.id = hit.bookId()};
        const C_LexDescription::Book* description = database_->findBook(hit.bookId());
        // The objects of user books and of the default book are stored, not entries.
        if (description && !bookid::isUserBook(hit.bookId()) &&
            !isStoredObject(hit, description->shortName)) {
            book.description = description;
            book.keepsStoredTitles = keepsStoredTitles(*description);
        }
    }
    // Whether it is a collection depends on the single hit, so this is asked for each row and not
    // kept in `book`.
    if (!book.description || database_->isCollection(&hit)) return {};
    std::string title =
        entryTitle(*database_, *book.description, hit, storedTitle, book.keepsStoredTitles);
    // Tested on the finished title, so a mark that shows only after the builder's changes is
    // caught as well.
    if (title.starts_with(kMessageTitle)) return {};
    return title;
}

Object LocalDatabaseProt::GetObjectFromDatabase(const S_result& hit, std::string_view database,
                                                bool dropParents) {
    if (!LocalDB) return {};

    Object record = readStoredRecord(hit);
    // Comes before globalizeObject() so that it receives lines ending in '\n', as in the records
    // built by appendLine().
    std::replace(record.begin(), record.end(), '\r', '\n');
    globalizeObject(record, database, dropParents);
    return record;
}
