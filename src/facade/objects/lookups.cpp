/*
 * Resolves ids, records and search hits to object handles and back, and offers small operations on
 * collections and hit lists. Both numeric lookups end in one id string that the object factory
 * resolves; the overload with a book number first asks the local database for the book's name.
 */
#include "facade/objects/lookups.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "facade/objects/attributes.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "search/results/resultmanager.h"

ObjectPtr getObjFromID(std::uint32_t entryPoint, std::string_view book) {
    if (entryPoint == 0) return {};
    if (book.empty()) book = DatabaseFactory::defaultDBName();
    // Entry point 26 in book "abc" gives "0x1A@abc", without the leading zeros that a hit's key
    // string has.
    return makeObjectById(formatted("0x%X@", entryPoint).append(book));
}

ObjectPtr getObjFromID(std::uint32_t entryPoint, int bookId) {
    HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    return database ? getObjFromID(entryPoint, database->getDBName(bookId)) : ObjectPtr();
}

ObjectPtr getObjFromIDString(std::string_view id) {
    return makeObjectById(id);
}

ObjectPtr getObjFromInfo(std::string_view record) {
    return record.empty() ? ObjectPtr() : makeObject(Object(record), LocalProt::current());
}

ObjectPtr createDummyObject(std::string_view title) {
    std::string record = "ObjectId=-1\n";
    // An empty title leaves the record without a title line, because empty values are skipped.
    addAttributeLine(record, HgConst::rsTitle, title);
    addAttributeLine(record, HgConst::rsType, HgConst::rsDummyObject);
    return new HGObject(Object(record));
}

void addAttributeLine(std::string& record, std::string_view name, std::string_view value) {
    if (value.empty()) return;
    record.append(name) += '=';
    // A line feed ends an attribute, so one inside the value would begin a new attribute in the
    // record.
    std::ranges::replace_copy(value, std::back_inserter(record), '\n', ' ');
    record += '\n';
}

ObjectPtr getFirstChildObjectPtr(const ObjectPtr& collection) {
    return objectIsCollection(collection) ? collection->myChildren()[0] : ObjectPtr();
}

bool isChildOfCollection(const ObjectPtr& object, const ObjectPtr& collection) {
    const CollectionType type = LocalDatabaseProt::kelvoDocType(object);
    ObjectList passed;
    for (ObjectPtr current = object; current; current = current->getFirstParent()) {
        // The type is tested before the match, so a collection of another type answers false even
        // if it is on the chain.
        if (LocalDatabaseProt::kelvoDocType(current) != type) return false;
        if (current == collection) return true;
        // Parents that form a loop would keep this going forever. Meeting an object twice proves
        // that the collection is not on the chain.
        if (passed.indexOf(current) >= 0) return false;
        passed.addTail(current);
    }
    return false;
}

bool objectSearchResultKeyData(const ObjectPtr& object, int& entryPoint, int& bookId) {
    const S_result* hit = object.getSearchResult();
    entryPoint = hit ? static_cast<int>(hit->entryPoint()) : 0;
    bookId = hit ? hit->bookId() : 0;
    return hit != nullptr;
}

std::string objectSearchResultKeyIDString(const ObjectPtr& object) {
    const S_result* hit = object.getSearchResult();
    return hit ? hexId(hit->entryPoint()) + '@' + std::to_string(hit->bookId()) : "";
}

int getResultListCount(const C_result_list& list) {
    return static_cast<int>(list.totalResultCount());
}

void deleteResultList(std::unique_ptr<C_result_list>& list) {
    list.reset();
}

std::unique_ptr<C_result_list> andTwoResultLists(const C_result_list& first,
                                                 const C_result_list& second) {
    ResultManager operands;
    // The manager takes ownership of what is pushed, so it gets copies and the caller's lists stay
    // as they are.
    operands.push(std::make_unique<C_result_list>(first));
    operands.push(std::make_unique<C_result_list>(second));
    operands.doAnd();
    return operands.pop();
}
