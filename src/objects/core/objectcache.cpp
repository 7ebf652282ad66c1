#include "objects/core/objectcache.h"

#include "objects/core/hgobject.h"

// Releasing a handle may come back here to evict other objects. So a handle is always moved out of
// the map, and the map is in order again, before that handle is released.

ObjPtrUStringTree::~ObjPtrUStringTree() {
    alive_ = false;
    clear();
}

bool ObjPtrUStringTree::find(std::string_view id, ObjectPtr& found) const {
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return false;
    found = entry->second;
    return true;
}

bool ObjPtrUStringTree::remove(std::string_view id, ObjectPtr& removed) {
    const auto entry = entries_.find(id);
    if (entry == entries_.end()) return false;
    removed = std::move(entries_.extract(entry).mapped());
    return true;
}

void ObjPtrUStringTree::insert(std::string_view id, ObjectPtr object) {
    std::swap(entries_[std::string(id)], object);
}

void ObjPtrUStringTree::evict(const HGObject& object) {
    const auto entry = entries_.find(object.IDString());
    if (entry != entries_.end() && entry->second.heldObject() == &object) entries_.extract(entry);
}

void ObjPtrUStringTree::evictIf(const std::function<bool(const ObjectPtr&)>& isUnwanted) {
    for (const auto& [id, object] : std::map(entries_)) {
        if (isUnwanted(object)) entries_.extract(id);
    }
}

void ObjPtrUStringTree::invalidate(UpdateAction action) {
    ObjectList objects;
    for (const auto& [id, object] : entries_) {
        objects.addTail(object);
    }
    for (const ObjectPtr& object : objects) {
        if (object) object->invalidate(action);
    }
}

void ObjPtrUStringTree::clear() {
    const auto released = std::exchange(entries_, {});
}
