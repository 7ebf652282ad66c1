/*
 * Presents the book tables of the current local protocol as collections. A table's record is built
 * from its summary, and the number in its id later leads back to that summary. The number 0 means
 * the root, which lists the tables, while a single table asks the protocol for its books. Without
 * a current local protocol no tables are found.
 */
#include "objects/collections/booktablecollection.h"

#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "objects/access/localprot.h"
#include "objects/core/objectfactory.h"

namespace {

constexpr int kRoot = 0;
constexpr char kTableType[] = "BOOKTABLE";

std::optional<BookTableSummary> findTable(int tableId) {
    LocalProt* local = LocalProt::current();
    // 0 is the root's number, so it is not looked up as a table.
    if (!local || tableId == kRoot) return {};
    return local->bookTable(tableId);
}

std::vector<BookTableSummary> allTables() {
    LocalProt* local = LocalProt::current();
    return local ? local->bookTables() : std::vector<BookTableSummary>();
}

}  // namespace

Object BookTableCollection::makeObjectInfo(int tableId) {
    const std::optional<BookTableSummary> table = findTable(tableId);
    if (!table) return {};
    // Table 26 gets an id with the hexadecimal number 1A before the "@", from which getBookTableId
    // can read 26 again.
    return "ObjectID=" + upperHexId(tableId) + "@." + kTableType +
           "\nType=Document\nDocumentType=collection\nCollectionType=" +
           std::string(rsBookTableCollection) + "\nKELVOType=" + kTableType +
           "\nTitle=" + UtfUtils::ansi2utf(table->title) + "\n";
}

ObjectPtr BookTableCollection::getObjPtrById(int tableId) {
    LocalProt* local = LocalProt::current();
    if (!local) return {};
    const Object record = makeObjectInfo(tableId);
    // An empty record means the root or an unknown table, and both lead to the root's own object.
    if (record.empty()) return makeObjectById(local->idOf(SpecialCollection::BookTables));
    return makeObject(record, local);
}

int BookTableCollection::getBookTableId() const {
    // Only the id of a single table names its type; the root has an id of the protocol's.
    if (IDString().find(ascii::lowered(KELVOType())) == std::string::npos) return kRoot;
    return leadingInt(IDString(), 16);
}

int BookTableCollection::getChildCnt() {
    const int tableId = getBookTableId();
    if (tableId == kRoot) return static_cast<int>(allTables().size());
    const std::optional<BookTableSummary> table = findTable(tableId);
    // Only active books count, so a table whose books are all inactive appears empty.
    return table ? table->activeBooks : 0;
}

ObjectList BookTableCollection::myChildren() {
    // A count of 0 ends the listing here, before the protocol is asked.
    if (getChildCnt() <= 0) return {};
    if (getBookTableId() != kRoot) return retrieveFromNativeProtocol(this, OpenMode::CHILDREN);

    ObjectList tables;
    for (const BookTableSummary& table : allTables()) {
        // An id of 0 would give the root back and so make it a member of itself.
        if (table.id > 0) tables.addTail(getObjPtrById(table.id));
    }
    return tables;
}

void BookTableCollection::update() {
    refreshRecord();
}

Object BookTableCollection::fetchRecord() {
    const int tableId = getBookTableId();
    // The root keeps the record it came with, because makeObjectInfo would give an empty one for
    // 0. A table's record is built anew, which brings in a changed title.
    return tableId == kRoot ? origObject() : makeObjectInfo(tableId);
}
