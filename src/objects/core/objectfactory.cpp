/*
 * Turns records and ids into shared handles, with the object cache in front. Both makeObject and
 * makeObjectById ask getCachedObjectPtr first, which refreshes what it finds; after a miss the
 * record decides the class and the new object is cached. makeProtocolById supplies the local
 * protocol from a shared list, which it extends when it has to open one.
 */
#include "objects/core/objectfactory.h"

#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/records/objconst.h"
#include "base/util/ascii.h"
#include "objects/access/localprot.h"
#include "objects/core/objectcache.h"
#include "objects/stored/globalcollections.h"

namespace {

constexpr std::string_view kTransientId = "-1";

// "local-db-root" has no colon and ":5" an empty scheme, so both count as local. The comparison is
// case-sensitive.
bool hasLocalScheme(std::string_view id) {
    const std::size_t colon = id.find(':');
    return colon == 0 || colon == id.npos || id.substr(0, colon) == LocalProt::kScheme;
}

void reportFailedConnection(const BaseProt& protocol) {
    if (const unsigned messageId = databaseFactory()->getIDS_NOT_CONNECTED()) {
        messageFactory()->FatalMessage(messageId);
    } else {
        messageFactory()->FatalMessage(protocol.getErrorString().c_str());
    }
}

/// An object already invalid keeps what it was told, such as that it is gone.
bool mayHaveChangedElsewhere(const ObjectPtr& object) {
    return object && object->valid() && object->protocol() &&
           object->protocol()->mayChangeElsewhere(object);
}

}  // namespace

ObjectPtr makeObject(const Object& record, const ProtPtr& protocol) {
    // The cache compares ids exactly, so the id is lowered before it serves as a key.
    const std::string id = ascii::lowered(record.field(rsObjectIDEq));
    if (ObjectPtr cached = getCachedObjectPtr(id)) return cached;

    ObjectPtr object = MakeObject(record).release();
    if (!object) return {};
    object->setProtocol(protocol);
    // Cached only once it is bound, so nobody finds an object there that still lacks its protocol.
    if (!id.empty() && id != kTransientId) HGObject::cachedObjects().insert(id, object);
    return object;
}

ObjectPtr makeObjectById(std::string_view id, ProtPtr protocol) {
    if (ObjectPtr cached = getCachedObjectPtr(id)) return cached;

    if (!protocol) protocol = LocalProt::current();
    if (!protocol) protocol = makeProtocolById(id);
    if (!protocol) return {};

    // The cache was asked under the alias above. makeObject asks again under the id in the record,
    // so a root that is cached already is still shared.
    if (id == "rootcollection") id = "local-db-root";
    return makeObject(protocol->getObjectInfo(id), protocol);
}

ObjectPtr getCachedObjectPtr(std::string_view id) {
    ObjectPtr object;
    if (!HGObject::cachedObjects().find(id, object) || !object) return {};
    object->touch();
    if (mayHaveChangedElsewhere(object)) object->invalidate(HGObject::ATTRIBUTES_CHANGED);
    // Also catches objects that were invalid before this call, which the check above passes over.
    if (!object->valid()) object->update();
    return object;
}

void readAgainIfChangedElsewhere(const ObjectPtr& handle) {
    // The caller's handle may stand in a list that reading the record again replaces.
    const ObjectPtr object = handle;
    if (!mayHaveChangedElsewhere(object)) return;
    object->invalidate(HGObject::ATTRIBUTES_CHANGED);
    // A document that is on show has read its record again already.
    if (!object->valid()) object->update();
}

ProtPtr makeProtocolById(std::string_view id, const ProtPtr& protocol) {
    if (!hasLocalScheme(id)) return protocol;

    for (const ProtPtr& open : HGObject::conOrProtList()) {
        if (open && open->getProtType() == LocalProt::kScheme) return open;
    }

    ProtPtr opened = LocalProt::connect(id);
    if (!opened) return {};
    if (opened->getErrorCode() != 0) {
        reportFailedConnection(*opened);
        return {};
    }
    // Listed before the invalidation, so that a search for the local protocol during it finds this
    // one and does not open another.
    HGObject::conOrProtList().push_back(opened);
    HGObject::cachedObjects().invalidate(HGObject::ALL_CHANGED);
    return opened;
}

void releaseObjectModel() {
    releaseGlobalCollections();
    HGObject::cachedObjects().clear();
    HGObject::conOrProtList().clear();
}
