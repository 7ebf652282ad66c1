/*
 * Lists the documents visited, as references in an `ExternCollection`, and behaves like the back
 * and forward list of a browser. A visit is reduced to its document, checked, and then either
 * moves the position at most or cuts off the newer entries and becomes the head.
 */
#include "objects/stored/historycollection.h"

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "objects/access/localprot.h"
#include "objects/anchors/anchor.h"
#include "objects/stored/storedlines.h"

namespace {

ObjectPtr targetOf(const ObjectPtr& entry) {
    auto* reference = entry.as<Anchor>();
    return reference ? reference->target() : ObjectPtr();
}

}  // namespace

bool HistoryCollection::add(const ObjectPtr& object) {
    if (!object || object->KELVOType() == KELVOType()) return false;
    setChanged(true);

    const ObjectPtr document = followAnchors(object);
    if (!isEntryDocument(document)) return false;
    if (databaseFactory()->supportQR7MXDatabaseFeatures() && document->MimeType() != "text/utf") {
        return false;
    }

    // With C, B, A listed and B current, a visit to B leaves the list alone, one to C moves back
    // to index 0, and one to D drops C and gives D, B, A.
    if (isCurrentObject(document)) return false;
    if (isFirstObject(document)) {
        setCurrentPos(0);
        return false;
    }
    dropEntriesBeforeCurrent();
    return add(document, kNoPosition);
}

bool HistoryCollection::removeReferenceToObject(const ObjectPtr& object) {
    ObjectList& entries = getListRef();
    // The index stays after a removal, as the next entry has moved into its place.
    for (int index = 0; index < entries.count();) {
        if (targetOf(entries[index]) == object) {
            entries.removeAt(index);
            announceChange();
        } else {
            ++index;
        }
    }
    return true;
}

bool HistoryCollection::removeReferencesToObjects(std::string_view databaseName) {
    ObjectList& entries = getListRef();
    // Backwards, so that a removal does not shift entries still to be checked.
    for (int index = entries.count() - 1; index >= 0; --index) {
        const ObjectPtr target = targetOf(entries[index]);
        if (!target || ascii::equalsIgnoringCase(LocalProt::databaseNameOf(target->IDString()),
                                                 databaseName)) {
            entries.removeAt(index);
        }
    }
    announceChange();
    return true;
}

bool HistoryCollection::loadObject(std::string_view line) {
    return !loadDocumentLine(*this, line).isEmpty();
}

bool HistoryCollection::saveObject(std::string& file, const ObjectPtr& object) {
    return appendDocumentLine(file, object);
}

bool HistoryCollection::referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) {
    return entry->Src() == object->IDString();
}
