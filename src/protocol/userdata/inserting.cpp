// Storing new objects.

#include "base/records/objconst.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/hgconst.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectcache.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"
#include "protocol/relations/annotatedid.h"
#include "protocol/userdata/parentrelations.h"
#include "protocol/userdata/storedobject.h"
#include "protocol/userdata/titleindex.h"

namespace {

HighLevelDataBase& database() {
    return *LocalDatabaseProt::LocalDB;
}

/// The type in the key data of an annotation's keys.
int annotationType(CollectionType collection) {
    switch (collection) {
        case CollectionType::CATCHWORD: return 16;
        case CollectionType::BOOKMARK: return 32;
        case CollectionType::LINK: return 48;
        case CollectionType::MARKER: return 64;
        case CollectionType::REMARK: return 80;
        default: return objectkeys::kPlain;
    }
}

// Only records that pass this get a path line from insertDocument; collections and slogans have no
// data.
bool hasData(const Object& record) {
    const RString type = record.field(rsDocumentTypeEq);
    return type != HgConst::rsCollection && type != "Slogan";
}

std::string idOf(const WriteHandle& handle) {
    return objectIdIn(database().getDBName(handle.key.info), handle.key.value);
}

/// The last step, once the record and all other keys are written.
bool complete(const ObjectPtr& object, const WriteHandle& handle, Object record, NewKeys& keys) {
    // Collections stay out of the attribute index. A failure here returns before `keep`, so the
    // caller's NewKeys removes the keys written so far when it goes out of scope.
    if (!object->isCollection() && !putObjectAttributesToIndex(handle.key, record)) return false;
    keys.keep();

    LocalDatabaseProt::globalizeObject(record, database().getDBName(handle.key.info), false);
    object->invalidate(HGObject::ATTRIBUTES_CHANGED);
    // The object takes the stored attributes, its id line among them, before its id is used as the
    // key in the cache.
    object->updateAttributes(record);
    HGObject::cachedObjects().insert(object->IDString(), object);
    return true;
}

bool insertDocument(const ObjectPtr& document, const ObjectPtr& parent) {
    if (!LocalDatabaseProt::isValidParent(parent, document)) return false;
    // Giving the parent's id twice makes InitializeWriting choose the parent's own book, so that
    // the new record lies beside it, unless that id names no database. Without a parent the record
    // goes to the default database.
    const auto handle =
        parent ? InitializeWriting(parent->IDString(), parent->IDString(), kRecordFile)
               : database().init_write(C_LexDescription::defaultDatabaseId(), kRecordFile);
    if (!handle) return false;

    RecordLines text(document->origObject());
    if (hasData(document->origObject())) {
        text.removeAttributes({rsPathEq});  // It would be another object's data.
        text.append(DataRange().line());
    }
    const Object record = text.stored(handle->key.value);

    // Lives until the function returns, so that a failure in any later step of the chain takes the
    // written keys back. The record is appended first because the keys point to it.
    NewKeys keys;
    return appendRecord(*handle, record) &&
           (!parent || addParentChildRelation(idOf(*handle), parent->IDString(), keys)) &&
           complete(document, *handle, record, keys);
}

bool insertAnnotation(const ObjectPtr& anchor, const ObjectPtr& entry) {
    using namespace objectkeys;
    if (!entry) return false;
    // The type goes in negated: -32 for a bookmark, and 0 for an anchor in none of the annotation
    // collections.
    const auto handle =
        database().init_write(C_LexDescription::defaultDatabaseId(),
                              -annotationType(LocalDatabaseProt::kelvoDocType(anchor)));
    if (!handle) return false;

    const Object record = RecordLines(anchor->origObject()).stored(handle->key.value);
    // rsGDestEq wins when both attributes are present. With neither, the anchor gets no
    // destination key.
    RString destination = record.field(rsGDestEq);
    if (destination.empty()) destination = record.field(rsDestEq);

    NewKeys keys;
    return appendRecord(*handle, record) &&
           keys.write(global(kAnchorSource, annotatedIdOf(database(), entry)), handle->key) &&
           (destination.empty() ||
            keys.write(global(kAnchorDestination, destination), handle->key)) &&
           complete(anchor, *handle, record, keys);
}

}  // namespace

// A document may come without a parent. For an anchor, `parent` is the entry that it annotates and
// must be given. Objects of other types are refused, and so is a parent that has been erased.
bool LocalDatabaseProt::insert(const ObjectPtr& object, const ObjectPtr& parent) {
    if (!object || (parent && StoredObject::isErased(parent->IDString()))) return false;
    const RString type = object->Type();
    if (type == HgConst::rsDocument) return insertDocument(object, parent);
    return type == HgConst::rsAnchor && insertAnnotation(object, parent);
}
