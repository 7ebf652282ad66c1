// Paging through a book, and what kind of thing an object is to the user.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "bookdb/userbook/userbooksorter.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

// Null means that there is no order to page in: the paging methods then hand back the object they
// were given, and getMaxOffset returns 0.
UserbookSorter* sorterOf(HighLevelDataBase& database, int bookId) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) return nullptr;
    return database.getUserbookSorter(bookId);
}

/// The hit goes with the object, as only the hit knows whether the entry is an alias.
ObjectPtr objectOr(HitPtr hit, const ObjectPtr& otherwise) {
    ObjectPtr object(std::move(hit));
    return object ? object : otherwise;
}

/// Behind a book's texts come its media.
bool isText(HighLevelDataBase& database, const S_result& hit) {
    // With a text size of 1000, entry point 999 is text, while 1000 counts as text only if an
    // update put it there.
    if (hit.entryPoint() < database.getTextDataSize(hit.bookId())) return true;
    const C_LexDescription::Book* book = database.findBook(hit.bookId());
    return book && book->updateInfo && book->updateInfo->isUpdatedEntry(hit.entryPoint());
}

}  // namespace

ObjectPtr LocalDatabaseProt::getPrev(const ObjectPtr& object, const ObjectList*) {
    if (const int bookId = getLexId(object); bookid::isUserBook(bookId)) {
        UserbookSorter* sorter = sorterOf(*database_, bookId);
        return sorter ? sorter->getPrev(object) : object;
    }

    HitPtr hit = getResultIDOfRealEntry(object);
    // The same hit is start and result. When there is no earlier entry, the caller gets its own
    // object back instead of null.
    if (!hit || !database_->getPrevEntry(hit.get(), hit)) return object;
    return objectOr(hit, object);
}

ObjectPtr LocalDatabaseProt::getNext(const ObjectPtr& object, const ObjectList*) {
    if (const int bookId = getLexId(object); bookid::isUserBook(bookId)) {
        UserbookSorter* sorter = sorterOf(*database_, bookId);
        return sorter ? sorter->getNext(object) : object;
    }

    HitPtr hit = getResultIDOfRealEntry(object);
    // The order matters: getNextEntry replaces the hit, and isText must judge the new one. It
    // stops paging at the last text instead of running on into the media.
    if (!hit || !database_->getNextEntry(hit.get(), hit) || !isText(*database_, *hit))
        return object;
    return objectOr(hit, object);
}

ObjectPtr LocalDatabaseProt::getObjectByOffset(const ObjectPtr& object, long offset) {
    const int bookId = getLexId(object);
    if (bookid::isUserBook(bookId)) {
        UserbookSorter* sorter = sorterOf(*database_, bookId);
        // In a user book the offset is an index into the sorter's objects, not a position in the
        // book's text.
        return sorter ? sorter->getObjectByIdx(static_cast<int>(offset)) : object;
    }

    HitPtr hit;
    if (bookId < 0 || !database_->getObjectByOffset(bookId, offset, hit)) return object;
    return objectOr(hit, object);
}

long LocalDatabaseProt::getMaxOffset(const ObjectPtr& object) {
    const int bookId = getLexId(object);
    if (bookId < 0) return 0;
    if (bookid::isUserBook(bookId)) {
        UserbookSorter* sorter = sorterOf(*LocalDB, bookId);
        // Here the result is a number of objects, whereas other books give an entry point.
        return sorter ? sorter->getObjectsCnt() : 0;
    }

    // Starts just behind the text and steps back once to reach the last entry. If the text size is
    // 5000 and the last entry begins at 4900, the result is 4900; with no entry before the end it
    // is 5000.
    const S_result end(kTextData, bookId, LocalDB->getTextDataSize(bookId));
    HitPtr last;
    return LocalDB->getPrevEntry(&end, last) ? last->entryPoint() : end.entryPoint();
}

ObjectPtr LocalDatabaseProt::getAddition(const ObjectPtr& object) {
    const int bookId = getLexId(object);
    if (bookId < 0 || bookid::isUserBook(bookId) || bookid::isDefaultDatabase(bookId)) return {};

    const C_KelvoBaseHierarchy* contents = LocalDB->hierarchy(bookId);
    // Only a book whose table of contents sets a limit other than 0 has an addition, which is then
    // fetched as entry 1 of that book.
    if (!contents || contents->additionLimit() == 0) return {};
    return makeObjectById("0x1@" + getDBName(object));
}

// Judges by the kind alone and does not look at the table of contents, so getAddition may still
// come back empty.
bool LocalDatabaseProt::hasAddition(const ObjectPtr& object) const {
    return kelvoDocType(object) == BOOK && !isSpecialCollection(object);
}

bool LocalDatabaseProt::isCopyrightedObject(const ObjectPtr& object) const {
    return isAnyOf(kelvoDocType(object), BOOK | USERBOOK) && !isSpecialCollection(object);
}

bool LocalDatabaseProt::isContextSensitiveSearchObject(const ObjectPtr& object) const {
    const CollectionType kind = kelvoDocType(object);
    // These two kinds are accepted before the test for special collections, which can therefore
    // turn down only the kinds named below.
    if (isAnyOf(kind, ROOT | DESK)) return true;
    return isAnyOf(kind, BOOK | USERBOOK | BOOKTABLE) && !isSpecialCollection(object);
}
