/*
 * Keeps handles in a vector and answers positions out of range with an empty handle or the nearer
 * end. Searching by id looks into the objects and so builds them, whereas indexOf leaves the
 * comparison to the handles. Sorting takes a detour through a list of nodes, because the order is
 * defined on these.
 */
#include "objects/core/objectlist.h"

#include <algorithm>

#include "objects/core/hgobject.h"
#include "objects/core/objectnode.h"

const ObjectPtr& ObjectList::operator[](int index) const {
    return index >= 0 && index < count() ? objects_[index] : ObjectPtr::nullObject();
}

void ObjectList::addHead(ObjectPtr object) {
    insertAt(std::move(object), 0);
}

void ObjectList::addTail(ObjectPtr object) {
    objects_.push_back(std::move(object));
}

void ObjectList::insertAt(ObjectPtr object, int index) {
    // With three handles, index 7 inserts at 3 and index -1 at 0.
    objects_.insert(begin() + std::clamp(index, 0, count()), std::move(object));
}

ObjectPtr ObjectList::removeAt(int index) {
    if (index < 0 || index >= count()) return {};
    // Moved out first, so that erasing the place does not release the object.
    ObjectPtr removed = std::move(objects_[index]);
    objects_.erase(begin() + index);
    return removed;
}

void ObjectList::free() {
    // The list is empty before the first object dies.
    std::vector<ObjectPtr>().swap(objects_);
}

const ObjectPtr* ObjectList::find(std::string_view id) const {
    for (const ObjectPtr& object : objects_) {
        if (object && object->IDString() == id) return &object;
    }
    return nullptr;
}

const ObjectPtr* ObjectList::find(const ObjectPtr& object) const {
    // Compares ids, so the handle found may hold a different object with the same id.
    return object ? find(object->IDString()) : nullptr;
}

int ObjectList::indexOf(const ObjectPtr& object) const {
    const auto found = std::find(begin(), end(), object);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

void ObjectList::sort() {
    // The nodes hold handles of their own, which keeps each object alive while its place in the
    // vector is overwritten.
    GenDLList<ObjectNode> nodes;
    for (const ObjectPtr& object : objects_) {
        nodes.addTail(std::make_unique<ObjectNode>(object));
    }
    nodes.sort();

    auto place = begin();
    for (ObjectNode& node : nodes) {
        *place++ = std::move(node.object);
    }
}

void ObjectList::appendTextItem(std::string_view title, int groupId, int indent,
                                const char* furtherLines) {
    std::string record = "Title=" + std::string(title) + "\nGOid=" + std::to_string(groupId) +
                         "\nType=Document\nIndent=" + std::to_string(indent) + "\n";
    if (furtherLines) record.append(furtherLines).append("\n");
    addTail(new HGObject(std::move(record)));
}

// The count is taken before the loop, so a list of three appended to itself ends at six instead of
// growing without end.
void appendList(ObjectList& destination, const ObjectList& source) {
    // By index, as the two may be the same list.
    for (int index = 0, count = source.count(); index < count; ++index) {
        destination.addTail(source[index]);
    }
}

ObjectList duplicateList(const ObjectList& list) {
    return list;
}
