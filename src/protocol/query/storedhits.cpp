// Stored objects keep their ids when they are changed or erased; relocation keys tell their fate.

#include "protocol/query/storedhits.h"

#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"
#include "search/results/resultlist.h"

namespace {

std::string relocationKey(std::uint32_t id) {
    return objectkeys::local(objectkeys::kRelocation, id);
}

std::string ownerKey(std::uint32_t textPosition) {
    return objectkeys::local(objectkeys::kDataOwner, textPosition);
}

}  // namespace

// The owner lookup has to come first: a relocation key is formed from the id of the object, not
// from the position of its text. A hit that names the object itself goes straight to the second
// lookup.
StoredPlace locateStoredObject(HighLevelDataBase& database, const S_result& hit) {
    StoredPlace place{hit};
    UserBookIndex index(database, hit.bookId(), kKeyIndex, FILE_READ);
    if (database.getDataType(hit.bookId(), hit.entryPoint()) == kTextData) {
        index.find(ownerKey(hit.entryPoint()), place.record);
    }
    // The key is built from the old record before find() puts the newer one in its place;
    // marksErased() then judges the data just found.
    place.erased = index.find(relocationKey(place.record.entryPoint()), place.record) &&
                   marksErased(place.record);
    return place;
}

bool LocalDatabaseProt::postProcessResult(HitPtr& hit) {
    if (!LocalDB || !hit || bookid::isPublished(hit->bookId())) return true;
    const S_result record = locateStoredObject(*LocalDB, *hit).record;
    // An erased object is not dropped here; its hit merely takes on the data of the record found.
    if (record.flags != hit->flags || record.value != hit->value) hit = HitPtr::make(record);
    return true;
}

bool LocalDatabaseProt::postProcessResults(C_result_list* list) {
    if (!LocalDB || !list || !list->postProcessingNecessary()) return true;

    // Hits mostly come book by book, so one open index serves a whole run of them.
    std::optional<UserBookIndex> index;
    // Kept apart from `hit`, which both getKeyData() and find() overwrite.
    int indexedBook = C_LexDescription::kNoBook;
    bool anyErased = false;
    S_result hit;
    for (int number = 1; list->getKeyData(hit, number) == 0; ++number) {
        if (bookid::isPublished(hit.bookId())) continue;
        if (!index || hit.bookId() != indexedBook) {
            indexedBook = hit.bookId();
            index.emplace(*LocalDB, indexedBook, kKeyIndex, FILE_READ);
        }
        if (index->find(relocationKey(hit.entryPoint()), hit) && marksErased(hit)) {
            // Hits are only marked inside the loop and removed after it, so that the numbers still
            // to be visited keep their meaning.
            list->markAsDeleted(number);
            anyErased = true;
        }
    }
    if (anyErased) list->removeDeleted();
    return true;
}
