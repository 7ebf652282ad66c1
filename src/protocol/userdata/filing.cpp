// Copying, moving and unlinking objects.

#include <algorithm>

#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/parentrelations.h"
#include "protocol/userdata/storedobject.h"

namespace {

/// Adds the relation unless it exists.
bool fileUnder(const ObjectPtr& object, const ObjectPtr& parent, NewKeys& keys) {
    if (!object || !parent || !LocalDatabaseProt::isValidParent(parent, object)) return false;
    const RString& childId = object->IDString();
    const RString& parentId = parent->IDString();
    if (childId.empty() || parentId.empty() || StoredObject::isErased(childId) ||
        StoredObject::isErased(parentId) || isWithin(parentId, childId)) {
        return false;
    }
    return isStoredParent(parentId, childId) || addParentChildRelation(childId, parentId, keys);
}

}  // namespace

bool LocalDatabaseProt::copyTo(const ObjectPtr& object, const ObjectPtr& to) {
    NewKeys keys;
    if (!fileUnder(object, to, keys)) return false;
    keys.keep();
    return true;
}

bool LocalDatabaseProt::moveTo(const ObjectPtr& object, const ObjectPtr& from,
                               const ObjectPtr& to) {
    if (!object || !from || !to) return false;
    const RString& id = object->IDString();

    // An object that is filed nowhere may be fetched from anywhere.
    const std::vector<std::string> parents = storedParentsOf(id);
    if (parents.empty()) return copyTo(object, to);
    if (std::ranges::count(parents, from->IDString()) == 0) return false;
    if (from->IDString() == to->IDString()) return true;

    NewKeys keys;
    if (!fileUnder(object, to, keys)) return false;
    // The old relation may be half removed when its removal fails: filed twice, the object is not
    // lost, as it would be filed nowhere.
    keys.keep();
    return removeParentChildRelation(id, from->IDString());
}

bool LocalDatabaseProt::unlinkFrom(const ObjectPtr& object, const ObjectPtr& parent) {
    if (!object || !parent) return false;
    const RString& id = object->IDString();

    const std::vector<std::string> parents = storedParentsOf(id);
    if (std::ranges::count(parents, parent->IDString()) == 0) return false;
    if (parents.size() == 1 && StoredObject::find(id)) return erase(object);
    return removeParentChildRelation(id, parent->IDString());
}
