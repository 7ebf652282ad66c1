/*
 * Picks the parent for a new object and keeps the last one in the profile. Candidates are tried in
 * order: the given handle, the child's first parent, then the remembered id. For user books the
 * result must also accept new entries, or a book's root takes its place. Neither search stores its
 * choice; that takes a call of `saveLastParentOID`.
 */
#include "facade/objects/parents.h"

#include "config/settings/profile.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr std::string_view kSection = "ParentObjects";

ObjectPtr rememberedParent(std::string_view key) {
    std::string id;
    if (!readLastParentOID(key, &id)) return {};
    // The book is what follows the at sign: "abc" in "0x1A@abc".
    if (LocalDatabaseProt::getLexId(id.substr(id.find('@') + 1)) > 0) return makeObjectById(id);
    // An empty value is the same as none for `readLastParentOID`, so the stale id is not tried
    // again.
    writeProfileString(kSection, key, "");
    return {};
}

/// A client of a network installation only reads the user books that it shares.
ObjectPtr unlessShared(const ObjectPtr& object) {
    return objectIsNetUserEntry(object) ? ObjectPtr() : object;
}

bool takesNewEntries(const LocalDatabaseProt& protocol, const ObjectPtr& object) {
    return unlessShared(object) && protocol.kelvoDocType(object) == CollectionType::USERBOOK &&
           protocol.isPossibleParentOrSiblingOfNewObject(object);
}

ObjectPtr firstUserBook(const LocalDatabaseProt& protocol) {
    return getFirstChildObjectPtr(
        makeObjectById(protocol.hyperRootChildName(CollectionType::USERBOOK, true)));
}

}  // namespace

void saveLastParentOID(const ObjectPtr& parent, std::string_view key) {
    if (parent && !key.empty()) writeProfileString(kSection, key, parent->IDString());
}

bool readLastParentOID(std::string_view key, std::string* id) {
    const std::string stored = key.empty() ? "" : getProfileString(kSection, key);
    // The output is set even when nothing is remembered, and is then empty.
    if (id) *id = stored;
    return !stored.empty();
}

bool getParentObjectPtr(ObjectPtr& parent, const ObjectPtr& child, std::string_view key) {
    if (!parent && child) parent = child->getFirstParent();
    if (!parent) parent = rememberedParent(key);
    return !objectNull(parent);
}

bool getParentForNewBWBObject(ObjectPtr& parent, const ObjectPtr& child, std::string_view key) {
    const LocalDatabaseProt* protocol = LocalDatabaseProt::GetProtocol();
    if (!protocol) return false;
    if (getParentObjectPtr(parent, child, key) && takesNewEntries(*protocol, parent)) return true;

    std::string id;
    // Read only now, because the attempt above may have cleared the key. This also discards the
    // rejected parent, which would otherwise be returned.
    parent =
        readLastParentOID(key, &id) ? unlessShared(protocol->getUserBookRoot(id)) : ObjectPtr();
    if (!parent) parent = unlessShared(firstUserBook(*protocol));
    return !objectNull(parent);
}
