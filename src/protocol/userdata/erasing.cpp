// Erasing a stored object with all that hangs on it.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/objectfactory.h"
#include "objects/documents/document.h"
#include "objects/stored/historycollection.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/parentrelations.h"
#include "protocol/userdata/storedobject.h"
#include "protocol/userdata/titleindex.h"

namespace {

void removeFromHistory(const ObjectPtr& object) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) return;
    if (HistoryCollection* history = theGlobalHistory()) history->removeReferenceToObject(object);
}

void removeAnchorKeys(const StoredObject& anchor) {
    using namespace objectkeys;
    const Object record = anchor.globalRecord();
    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    database.RemoveKey(anchor.key(), global(kAnchorSource, record.field(rsSrcEq)));
    database.RemoveKey(anchor.key(), global(kAnchorDestination, record.field(rsDestEq)));
    database.RemoveKey(anchor.key(), global(kAnchorDestination, record.field(rsGDestEq)));
}

/// What has no meaning without the object.
ObjectList dependentsOf(const ObjectPtr& object, const StoredObject& stored) {
    if (auto* document = object.as<Document>()) {
        document->reLoadAnchors();
        ObjectList anchors = document->srcAnchors();
        appendList(anchors, document->destAnchors());
        appendList(anchors, document->references());
        return anchors;
    }

    const RString text = stored.globalRecord().field(rsDestEq);
    const bool isRemark = LocalDatabaseProt::kelvoDocType(object) == CollectionType::REMARK;
    return isRemark && !text.empty() ? ObjectList{makeObjectById(text)} : ObjectList();
}

void markDeletedInMemory(HGObject& object) {
    if (object.isDeletedObject()) return;
    Object record = object.origObject();
    record.erase(record.find_last_not_of('\n') + 1);
    record += "\nDeletedObject=1\n";
    object.invalidate(HGObject::ATTRIBUTES_CHANGED);
    object.updateAttributes(record);
}

}  // namespace

bool LocalDatabaseProt::erase(const ObjectPtr& handle) {
    if (!handle) return false;
    // The caller's handle may stand in a list that erasing replaces.
    const ObjectPtr object = handle;
    const std::optional<StoredObject> stored = StoredObject::find(object->IDString());
    if (!stored) return false;

    if (!stored->isErased()) {
        const ObjectList dependents = dependentsOf(object, *stored);
        // A full disk may have no room for the mark, but it always has room to take away.
        if (!stored->markErased() && !stored->withdraw()) return false;

        // The object is gone; should any of the rest fail, it leaves only keys that lead nowhere.
        removeFromHistory(object);
        removeObjectAttributesFromIndex(stored->key(), stored->record());
        removeAllParentChildRelations(object->IDString());
        if (object->kind() == ObjectKind::Anchor) removeAnchorKeys(*stored);
        for (const ObjectPtr& dependent : dependents)
            erase(dependent);
        if (object->kind() == ObjectKind::TextDocument)
            stored->discardData(DataRange::of(stored->record()));
    }
    markDeletedInMemory(*object.getHGObject());
    return true;
}
