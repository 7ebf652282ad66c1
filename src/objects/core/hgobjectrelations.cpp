/*
 * Answers questions about an object's relations by draining a protocol's result list into an
 * `ObjectList`. The base class has no neighbours, parents or children of its own; the two retrieve
 * functions share `appendRelated` and differ in which protocols they ask.
 */
#include "objects/access/baseprot.h"
#include "objects/collections/collection.h"
#include "objects/core/hgobject.h"

namespace {

constexpr long kObjectsPerRequest = 16;

void appendRelated(BaseProt& protocol, const ObjectPtr& object, OpenMode mode,
                   std::string_view query, ObjectList& list) {
    std::unique_ptr<BaseFD> descriptor = protocol.open(object, mode, query);
    if (!descriptor) return;

    if (auto* collection = object.as<Collection>()) {
        collection->setFoundList(descriptor->resultList());
    }
    while (descriptor->position < descriptor->count) {
        const int before = descriptor->position;
        protocol.getList(*descriptor, kObjectsPerRequest, list);
        // Ends the loop when a request brought no progress, which would else repeat forever. The
        // descriptor is still closed, and what was listed so far is kept.
        if (descriptor->position <= before) break;
    }
    protocol.close(std::move(descriptor));
}

}  // namespace

ObjectPtr HGObject::getPrev(const ObjectList*) {
    return {};
}

ObjectPtr HGObject::getNext(const ObjectList*) {
    return {};
}

ObjectList HGObject::myParents() {
    return {};
}

ObjectPtr HGObject::getFirstParent() {
    return myParents()[0];
}

ObjectList HGObject::myChildren() {
    return {};
}

ObjectList HGObject::references() {
    // `this` becomes a temporary handle here, so the object must already be held by another one.
    return retrieveFromNativeProtocol(this, OpenMode::SOURCES_FOR_DESTINATION);
}

ObjectList HGObject::retrieveFromNativeProtocol(const ObjectPtr& object, OpenMode mode,
                                                std::string_view query) {
    ObjectList list;
    if (object && object->protocol_) appendRelated(*object->protocol_, object, mode, query, list);
    return list;
}

ObjectList HGObject::retrieveFromMultipleProtocols(const ObjectPtr& object, OpenMode mode,
                                                   std::string_view query) {
    ObjectList list;
    // Walks a copy, so that the loop and its handles stay good even if the shared list changes
    // meanwhile. A null entry ends the search; protocols behind it are not asked.
    for (const ProtPtr& protocol : std::vector(conOrProtList())) {
        if (!protocol) break;
        appendRelated(*protocol, object, mode, query, list);
    }
    return list;
}
