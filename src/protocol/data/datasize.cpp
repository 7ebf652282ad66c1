// Telling the size of an object's data without reading it.

#include "base/hooks/databasefactory.h"
#include "base/records/objconst.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/datapath.h"

namespace {

constexpr long kUnknownSize = -1;

// A neighbour that is farther away than this lies in another part of the book.
constexpr long kLargestEntryInDataFile = 300000;
constexpr long kLargestEntry = 1000000;

/// One published entry is longer than its place in the table of contents says.
constexpr int kMislistedBook = 199;
constexpr std::uint32_t kMislistedEntry = 250024;
constexpr long kMislistedSize = 4600;

long sizeOfStoredData(const HGObject& object) {
    if (object.Type() != rsDocument || object.attribute(rsDocumentTypeEq) == rsCollection) {
        return kUnknownSize;
    }
    const RString path = object.attribute(rsPathEq);
    const std::size_t blank = path.find(' ');
    if (blank == path.npos) return kUnknownSize;
    return static_cast<std::int32_t>(ObjectID(path.substr(blank + 1)).id());
}

/// Whether the entry's text ends where that of the next one in the table of contents begins.
bool endsAtNextEntry(HighLevelDataBase& database, const ObjectPtr& object, const S_result& hit) {
    const C_LexDescription::Book* book = database.findBook(hit.bookId());
    if (!book || database.isTesmar3(book->id)) return false;
    if (object->attribute("SpecialInfo=") == "LinkDocument") return false;
    if (databaseFactory()->supportQR7MXDatabaseFeatures() &&
        database.isQR7Media(book->id, hit.entryPoint())) {
        return false;
    }

    const UpdateInfo* update = book->updateInfo.get();
    return !update || !(update->isUpdatedEntry(hit.entryPoint()) ||
                        update->isUpdatedEntry(LocalDatabaseProt::getEntryPoint(object)));
}

long distanceToNextEntry(HighLevelDataBase& database, const S_result& hit) {
    HitPtr next;
    if (!database.getNextEntry(&hit, next)) return kUnknownSize;

    const long distance = long{next->entryPoint()} - long{hit.entryPoint()};
    const bool inDataFile = database.FindDataFile(hit.entryPoint(), hit.bookId()) != nullptr;
    const long largest = inDataFile ? kLargestEntryInDataFile : kLargestEntry;
    return distance > 0 && distance <= largest ? distance : kUnknownSize;
}

}  // namespace

long LocalDatabaseProt::getDataSize(const ObjectPtr& object) {
    const int bookId = getLexId(object);
    if (bookid::isUserBook(bookId) || bookid::isDefaultDatabase(bookId)) {
        return sizeOfStoredData(*object.getHGObject());
    }

    HitPtr hit = getResultIDOfRealEntry(object);
    if (!hit) return kUnknownSize;
    // The hit of a redirected entry is still that of the headword, whose own text is much shorter.
    const std::optional<DataPath> path = DataPath::parse(object->attribute(rsPathEq));
    if (path && path->entryPoint != hit->entryPoint()) {
        hit = HitPtr::make({kTextData, hit->bookId(), path->entryPoint});
    }

    if (!endsAtNextEntry(*database_, object, *hit)) return kUnknownSize;
    if (*hit == S_result(kTextData, kMislistedBook, kMislistedEntry)) return kMislistedSize;
    return distanceToNextEntry(*database_, *hit);
}
