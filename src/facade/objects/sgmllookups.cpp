// Finding entries by the ids that stay the same from edition to edition.

#include "base/hooks/databasefactory.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/update/updateinfo.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "protocol/localdatabaseprot.h"

namespace {

/// Empty for an entry that is in no nest.
std::string nestHeadOf(std::string_view sgmlId) {
    EntryMetaInfos* meta = entryMetaInfos();
    std::string head;
    return meta && meta->getNestKopfId(sgmlId, head) ? head : "";
}

ObjectPtr mappedObject(const std::string& sgmlId, const std::string& book) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper) return {};
    // An id that the mapper does not know has entry point 0, which ends here as an empty handle,
    // so that the caller can try the index.
    return getObjFromID(
        mapper->entryPointForSgmlId(sgmlId),
        databaseFactory()->dbnameFromSGMLId(sgmlId.c_str(), book.empty() ? nullptr : book.c_str()));
}

}  // namespace

ObjectPtr getObjFromSGMLId(std::string_view sgmlId, std::string_view book) {
    if (sgmlId.empty()) return {};
    const std::string id(sgmlId);
    if (ObjectPtr mapped = mappedObject(id, std::string(book))) return mapped;

    if (book.empty()) book = TextRef(databaseFactory()->getDBNameForSGMLId(id.c_str()));
    // Id "ab17" is filed under "!ID;ab17". Position 0 is used and not `kFirstOrBookRoot`, which
    // would answer the book's root for an unknown id and so hide the failure.
    const std::string key = "!ID;" + id;
    const ObjectPtr published = getObject(book, key, 0, false);
    // The update's index is asked only if the book's own index has nothing.
    return published ? published : getObject(book, key, 0, true);
}

ObjectPtr getObjFromNumericSGMLId(int number, std::string_view book) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper) return {};
    // This book has its own table of old numbers. Its answer is final, without the detour through
    // nests below.
    if (ascii::equalsIgnoringCase(book, "wex")) {
        return getObjFromID(mapper->sgmlIdWithoutPrefixToOldWEXEntryPoint(number), book);
    }
    if (const std::uint32_t entryPoint = mapper->sgmlIdWithoutPrefixToOldEntryPoint(number)) {
        return getObjFromID(entryPoint, book);
    }

    const DatabaseFactory& edition = *databaseFactory();
    if (!edition.nestsExist()) return {};
    // A number without an old entry point may belong to an entry inside a nest, so the nest's head
    // is looked up instead: prefix "ab" and number 17 ask for the head of "ab17". Without a head
    // the id is empty, and so is the result. The book is then chosen by the head's id, not by the
    // parameter.
    return getObjFromSGMLId(
        nestHeadOf(fromConstCharPointer(edition.mainIdPrefix()) + std::to_string(number)));
}

std::uint32_t getEntryPointFromSGMLId(std::string_view text) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper || text.empty()) return 0;
    // A leading digit means an old number without prefix, anything else an id. The test for empty
    // text above must come first, as `front` needs a character.
    return ascii::isDigit(text.front())
               ? mapper->sgmlIdWithoutPrefixToOldEntryPoint(leadingInt(text))
               : mapper->entryPointForSgmlId(getSgmlId(text));
}

std::uint32_t getEntrypointFromSGMLIdorNestId(std::string_view text) {
    const std::uint32_t entryPoint = getEntryPointFromSGMLId(text);
    // The nest is looked up with the whole text, not only the id at its start. Without a nest the
    // second call gets an empty text and answers 0.
    return entryPoint != 0 ? entryPoint : getEntryPointFromSGMLId(nestHeadOf(text));
}

bool getSGMLIdFromEntryPoint(std::uint32_t entryPoint, std::string& sgmlId) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper) return false;
    // Without a mapper the output keeps its value; with one it is overwritten, and is empty if the
    // entry point has no id.
    sgmlId = mapper->sgmlIdForOldEntryPoint(entryPoint);
    return !sgmlId.empty();
}

std::uint32_t objectOriginalEntrypoint(std::uint32_t entryPoint, std::string_view book) {
    const HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    // The name is raised to capitals first, so its case does not matter. Entry points of other
    // books come back unchanged.
    if (!database || ascii::uppered(book) != DatabaseFactory::defaultDBName()) return entryPoint;

    const auto* description = database->findBook(book);
    const UpdateInfo* update = description ? description->updateInfo.get() : nullptr;
    // A book without update information also keeps its entry point.
    return update ? update->getSmallestPhysicalEntrpt(entryPoint) : entryPoint;
}

std::uint32_t objectOriginalEntrypoint(const ObjectPtr& object) {
    return objectOriginalEntrypoint(objectID(object), objectBookname(object));
}
