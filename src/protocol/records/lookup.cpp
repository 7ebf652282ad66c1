// From ids to hits and records, and from aliases to their entries.

#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/records/objconst.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/datapath.h"
#include "protocol/records/entryrecord.h"
#include "protocol/records/recordtext.h"
#include "search/results/resultlist.h"

namespace {

/// Empty unless the name is that of the hyper root or of one of its children.
Object predefinedRecord(LocalDatabaseProt& protocol, std::string_view name) {
    if (protocol.isHyperRoot(name)) return protocol.makeHyperRoot();
    if (!protocol.isHyperRootChild(name)) return {};
    return protocol.makeHyperRootChild(protocol.hyperRootChild(name));
}

Object recordOfName(LocalDatabaseProt& protocol, std::string_view id) {
    Object record = predefinedRecord(protocol, id.substr(0, id.find(" @")));
    if (!record.empty()) return record;
    HitPtr hit = protocol.GetFirstCollID(id);
    return protocol.GetObject(hit, true, false);
}

Object recordAt(LocalDatabaseProt& protocol, HitPtr hit) {
    return protocol.GetObject(hit, true, true);
}

/// Whether the record is that of a further headword for a text which is listed in its own right.
bool leadsToListedText(const Object& record, const S_result& asked, const S_result& target) {
    return target.entryPoint() != asked.entryPoint() && record.field("MimeType=") == "text/utf" &&
           LocalDatabaseProt::LocalDB->getTitleFromHierarchy(target.bookId(), target.entryPoint());
}

Object recordOfNumber(LocalDatabaseProt& protocol, std::string_view id) {
    if (protocol.isHyperRoot(id)) return protocol.makeHyperRoot();
    const HitPtr hit = protocol.GetResultID(id);
    const Object record = recordAt(protocol, hit);

    // The record is cached under the id that it states, so it must not bring another's title.
    const HitPtr target = protocol.GetResultID(record.field(rsObjectIDEq));
    return target && leadsToListedText(record, *hit, *target) ? recordAt(protocol, target) : record;
}

/// A URL leads to the hyper root, unless it names something else behind a '%'.
Object recordOfUrl(LocalDatabaseProt& protocol, std::string_view url) {
    const std::string_view rest =
        url.starts_with("HGLOCAL://") ? "" : url.substr(url.find(':') + 1);
    if (rest.find_first_of(";:") != rest.npos) return {};

    const std::size_t percent = rest.find('%');
    const std::string_view name = percent == rest.npos ? "" : rest.substr(percent + 1);
    if (name.empty()) return protocol.makeHyperRoot();

    Object record = predefinedRecord(protocol, name);
    if (record.empty() && name != "HOME") {
        messageFactory()->ErrorMsg(static_cast<int>(databaseFactory()->getID_LDBERR_NO_HOME()));
    }
    return record;
}

/// Where the text of an alias is; empty for any other object.
std::optional<DataPath> pathOfAlias(const ObjectPtr& object) {
    const S_result* hit = object ? object->getSearchResult() : nullptr;
    // In the keys of stored objects the alias bit means something else.
    if (!hit || !bookid::isPublished(hit->bookId()) || !isAlias(*hit)) return std::nullopt;
    return DataPath::parse(object->attribute(rsPathEq));
}

}  // namespace

RString LocalDatabaseProt::getObjectInfo(std::string_view id) {
    const std::string upperId = ascii::uppered(id);
    if (upperId.find(':') != upperId.npos) return recordOfUrl(*this, upperId);
    if (upperId.starts_with("0X")) return recordOfNumber(*this, upperId);
    return recordOfName(*this, upperId);
}

HitPtr LocalDatabaseProt::GetResultID(std::string_view id) {
    const RString book = getDBName(id);
    const int bookId = book.empty() ? C_LexDescription::kNoBook : getLexId(book);
    if (bookId < 0) return nullptr;

    const std::uint32_t entryPoint = leadingInt(stripDBName(id, true), 16);
    return HitPtr::make({LocalDB->getDataType(bookId, entryPoint), bookId, entryPoint});
}

HitPtr LocalDatabaseProt::GetFirstCollID(std::string_view nameId) {
    if (!LocalDB || nameId.empty()) return nullptr;
    const RString book = getDBName(nameId);
    if (!book.empty() && !LocalDB->SetSearchDomainToOneLexicon(book)) return nullptr;

    std::string query = rsNameEq;
    query += book.empty() ? RString(nameId) : stripDBName(nameId, true);
    LocalNormalize(query, 0);
    PrepareSearchString(query);

    std::unique_ptr<C_result_list> hits;
    LocalDB->simpleSearch(hits, query);
    postProcessResults(hits.get());
    S_result first;
    return hits && hits->getKeyData(first, 1) == 0 ? HitPtr::make(first) : nullptr;
}

ObjectPtr LocalDatabaseProt::getRealObject(const ObjectPtr& object) {
    const std::optional<DataPath> path = pathOfAlias(object);
    if (!path) return object;
    return makeObjectById(objectIdIn(getDBName(object), path->entryPoint));
}

HitPtr LocalDatabaseProt::getResultIDOfRealEntry(const ObjectPtr& object) {
    if (!object) return nullptr;
    S_result* hit = object->getSearchResult();
    if (!hit) return GetResultID(object->IDString());

    const std::optional<DataPath> path = pathOfAlias(object);
    return path ? HitPtr::make({kTextData, hit->bookId(), path->entryPoint}) : HitPtr::share(hit);
}

bool LocalDatabaseProt::isKelvoBaseObject(const ObjectPtr& object) {
    return object && !Object(object->Info()).field(KelvoBaseAttribute).empty();
}
