/*
 * Stores each relation between parent and child as two keys, one looked up from the child and one
 * from the parent. Within one database the keys lead straight to the other object; across
 * databases both lead to a record that names the two. Apart from dissolveRecordedRelation, which
 * starts from such a record, queries and removals go through relationsOf, which finds both kinds
 * by the child's key. That key is therefore written last and removed last, so that an interrupted
 * removal can be found and repeated.
 */
#include "protocol/userdata/parentrelations.h"

#include <algorithm>
#include <set>

#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"
#include "protocol/userdata/storedobject.h"

namespace {

// `target.info` is also the book whose index holds the key.
struct Key {
    std::string text;
    S_key_data target;
};

/// A relation is a key from the child to the parent, and one back.
struct Relation {
    std::string parent;
    Key up;
    Key down;
};

HighLevelDataBase& database() {
    return *LocalDatabaseProt::LocalDB;
}

// For child 5 under parent 9, `up` is the kParents key of 5 and leads to 9, while `down` is the
// kChildren key of 9 and leads to 5.
Relation withinDatabase(std::uint32_t book, std::uint32_t child, std::uint32_t parent) {
    using namespace objectkeys;
    return {objectIdIn(database().getDBName(book), parent),
            {local(kParents, child), {kPlain, book, parent}},
            {local(kChildren, parent), {kPlain, book, child}}};
}

// `record` is the place of the record with the "Parent=" and "Child=" lines, not that of either
// object.
Relation acrossDatabases(std::string_view child, std::string_view parent,
                         const S_key_data& record) {
    using namespace objectkeys;
    return {std::string(parent),
            {global(kParents, child), record},
            {global(kChildren, parent), record}};
}

std::vector<S_key_data> targetsOf(int book, const std::string& key) {
    return UserBookIndex(database(), book, kKeyIndex, FILE_READ).findAll(key);
}

std::vector<Relation> relationsOf(std::string_view child) {
    using namespace objectkeys;
    std::vector<Relation> relations;

    S_key_data own;
    // For a published child only the global keys in the personal database are looked up.
    if (LocalDatabaseProt::OID2RecordData(child, &own) && !bookid::isPublished(own.info)) {
        for (const S_key_data& parent : targetsOf(own.info, local(kParents, own.value)))
            relations.push_back(withinDatabase(own.info, own.value, parent.value));
    }

    const int personal = C_LexDescription::defaultDatabaseId();
    for (const S_key_data& record : targetsOf(personal, global(kParents, child))) {
        const RString parent = readStoredRecord(record).field("Parent=");
        if (!parent.empty()) relations.push_back(acrossDatabases(child, parent, record));
    }
    return relations;
}

bool isWritten(const Key& key) {
    // The lookup is confined to the target's own book, so comparing the values is enough.
    return std::ranges::any_of(targetsOf(key.target.info, key.text), [&](const S_key_data& target) {
        return target.value == key.target.value;
    });
}

/// A key that a kill left behind is not written twice, where a removal would take one of them.
bool write(const Key& key, NewKeys& keys) {
    return isWritten(key) || keys.write(key.text, key.target);
}

bool write(const Relation& relation, NewKeys& keys) {
    return write(relation.down, keys) && write(relation.up, keys);
}

bool remove(const Relation& relation) {
    database().RemoveKey(relation.down.target, relation.down.text);
    // The result tells of the child's key alone; a parent's key that was already missing does not
    // count as a failure.
    return database().RemoveKey(relation.up.target, relation.up.text);
}

}  // namespace

std::vector<std::string> storedParentsOf(std::string_view child) {
    std::vector<std::string> parents;
    for (const Relation& relation : relationsOf(child)) {
        // In lower case, ids that differ only in case are listed once.
        std::string parent = ascii::lowered(relation.parent);
        if (std::ranges::count(parents, parent) == 0 && !StoredObject::isErased(parent))
            parents.push_back(std::move(parent));
    }
    return parents;
}

bool isStoredParent(std::string_view parent, std::string_view child) {
    if (StoredObject::isErased(ascii::lowered(parent))) return false;
    return std::ranges::any_of(relationsOf(child), [&](const Relation& relation) {
        return ascii::equalsIgnoringCase(relation.parent, parent) && isWritten(relation.down);
    });
}

// Climbs from the object through its parents that are not erased. An id seen before is skipped, so
// a folder reached by two paths is expanded once and a cycle comes to an end.
bool isWithin(std::string_view object, std::string_view folder) {
    std::vector<std::string> pending{ascii::lowered(object)};
    std::set<std::string> seen;
    while (!pending.empty()) {
        const std::string id = std::move(pending.back());
        pending.pop_back();
        if (ascii::equalsIgnoringCase(id, folder)) return true;
        if (!seen.insert(id).second) continue;
        for (std::string& parent : storedParentsOf(id))
            pending.push_back(std::move(parent));
    }
    return false;
}

bool addParentChildRelation(std::string_view child, std::string_view parent, NewKeys& keys) {
    const auto handle = InitializeWriting(child, parent, kRecordFile);
    if (!handle) return false;
    // Here the handle serves only to give the book, and no record is appended.
    if (!differentDatabases(child, parent))
        return write(withinDatabase(handle->key.info, ObjectID(child), ObjectID(parent)), keys);

    const RecordLines record("Parent=" + std::string(parent) + "\nChild=" + std::string(child));
    return appendRecord(*handle, record.stored(handle->key.value)) &&
           write(acrossDatabases(child, parent, handle->key), keys);
}

bool removeParentChildRelation(std::string_view child, std::string_view parent) {
    bool removed = false;
    for (const Relation& relation : relationsOf(child)) {
        // Goes on after a match, so that a relation stored twice leaves altogether. One successful
        // removal is enough for true.
        if (ascii::equalsIgnoringCase(relation.parent, parent)) removed |= remove(relation);
    }
    return removed;
}

bool removeAllParentChildRelations(std::string_view child) {
    bool removed = false;
    for (const Relation& relation : relationsOf(child))
        removed |= remove(relation);
    return removed;
}

void dissolveRecordedRelation(std::uint32_t position) {
    const std::uint32_t personal = C_LexDescription::defaultDatabaseId();
    const S_key_data place{objectkeys::kPlain, personal, position};
    const Object record = readStoredRecord(place);
    const RString child = record.field("Child=");
    // When the child's key is gone already, there was no relation left to end, and the child is
    // not moved.
    if (!remove(acrossDatabases(child, record.field("Parent="), place))) return;

    // The child moves to the root only if it is a live object of a user book and has no other
    // parent, in its own book or across databases, that is not erased.
    const std::optional<StoredObject> orphan = StoredObject::findLive(child);
    if (!orphan || !bookid::isUserBook(orphan->key().info) || !storedParentsOf(child).empty())
        return;
    NewKeys keys;
    const S_key_data own = orphan->key();
    if (write(withinDatabase(own.info, own.value, HighLevelDataBase::kUserBookRoot), keys))
        keys.keep();
}
