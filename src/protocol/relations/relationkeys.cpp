// Reading the keys that link the user's objects to each other and to entries.

#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "objects/core/hgobject.h"
#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/query/storedhits.h"
#include "protocol/relations/annotatedid.h"
#include "protocol/userdata/objectkeys.h"
#include "search/results/resultlist.h"

namespace {

using Protocol = LocalDatabaseProt;

/// The line of a relation record that names the relative; empty for the keys of annotations.
std::string_view relativeLineOf(std::string_view prefix) {
    if (prefix == objectkeys::kChildren) return "Child=";
    return prefix == objectkeys::kParents ? "Parent=" : "";
}

std::vector<S_key_data> lookUp(HighLevelDataBase& database, int bookId, std::string_view prefix,
                               std::string_view id) {
    std::string key = std::string(prefix) + Protocol::encodeGlobalOID(id);
    Protocol::LocalNormalize(key, 1);
    return UserBookIndex(database, bookId, kKeyIndex, FILE_READ).findAll(key);
}

/// The keys in the object's own database, which leave out its name.
void addLocalRelatives(HighLevelDataBase& database, const ObjectPtr& object, int bookId,
                       std::string_view prefix, C_result_list& hits) {
    const RString id = Protocol::stripDBName(object->IDString(), true);
    for (const S_key_data& key : lookUp(database, bookId, prefix, id)) {
        hits.insert(key, 1.0f);
    }
}

/// The keys in the personal database. A relation across databases is a record that names both ends.
void addGlobalRelatives(HighLevelDataBase& database, const ObjectPtr& object,
                        std::string_view prefix, C_result_list& hits) {
    const std::string_view line = relativeLineOf(prefix);
    for (const std::string& id : annotatedIdsOf(database, object)) {
        for (const S_key_data& key : lookUp(database, database.defaultDatabaseId(), prefix, id)) {
            if (line.empty()) {
                hits.insert(key, 1.0f);
                continue;
            }
            const Object relation = Protocol::GetObjectFromDatabase(
                S_result(key), database.defaultDatabaseName(), false);
            if (const HitPtr relative = Protocol::GetResultID(relation.field(line))) {
                hits.insert(*relative, 1.0f);
            }
        }
    }
}

}  // namespace

bool LocalDatabaseProt::SearchRelationship(const ObjectPtr& object, std::string_view prefix,
                                           LDBListFD& list) {
    if (!LocalDB || !object) return true;
    const int bookId = getLexId(object);
    const bool isPersonal = bookId == LocalDB->defaultDatabaseId();

    auto hits = list.results ? list.results : std::make_shared<C_result_list>();
    if (isPersonal || bookid::isUserBook(bookId)) {
        addLocalRelatives(*LocalDB, object, bookId, prefix, *hits);
    }
    // A remark is not among the annotations of its own text, although it leads there.
    if (!isPersonal || !relativeLineOf(prefix).empty()) {
        addGlobalRelatives(*LocalDB, object, prefix, *hits);
    }

    hits->RemoveDuplicatesSimply();
    postProcessResults(hits.get());
    list.setResults(hits->totalResultCount() > 0 ? std::move(hits) : nullptr);
    return true;
}

std::vector<std::uint32_t> LocalDatabaseProt::setAnchorList(keyed_file& index,
                                                            std::string_view prefix,
                                                            std::string_view suffix) {
    std::vector<std::uint32_t> ids;
    for (index.find(prefix, SEARCH_GE);
         index.actState == keyed_file::kPositioned && index.key().starts_with(prefix);
         index.get(true, SEARCH_NEXT)) {
        if (!marksErased(*index.actKeyData) && index.key().ends_with(suffix)) {
            ids.push_back(index.actKeyData->value);
        }
    }
    return ids;
}
