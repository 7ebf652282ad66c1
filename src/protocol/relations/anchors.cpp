// The annotations of an object.

#include "objects/documents/document.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"

namespace {

using enum CollectionType;

/// These mark a place in a document; the other kinds lead away from it.
constexpr CollectionType kDestinationKinds = CATCHWORD | BOOKMARK | MARKER;

// A mask of NONE means no filter, so every anchor that is not null passes.
bool isWanted(const ObjectPtr& anchor, CollectionType mask) {
    return anchor && (mask == NONE || isAnyOf(LocalDatabaseProt::kelvoDocType(anchor), mask));
}

bool wantsOnlyDestinations(CollectionType mask) {
    // True when the mask adds nothing to the destination kinds, as with BOOKMARK alone. NONE would
    // pass that comparison too, although it asks for all kinds, so it is ruled out first.
    return mask != NONE && (mask | kDestinationKinds) == kDestinationKinds;
}

/// A copy, since looking at an anchor may make the document load its anchors anew.
void appendWanted(ObjectList& list, ObjectList anchors, CollectionType mask) {
    for (ObjectPtr& anchor : anchors) {
        if (isWanted(anchor, mask)) list.addTail(std::move(anchor));
    }
}

}  // namespace

bool LocalDatabaseProt::getDestinationsForSource(const ObjectPtr& object, LDBListFD& list) {
    // The hyper root succeeds without a lookup, and the list stays as it was.
    return isHyperRoot(object) || SearchRelationship(object, objectkeys::kAnchorSource, list);
}

bool LocalDatabaseProt::getSourcesForDestination(const ObjectPtr& object, LDBListFD& list) {
    return isHyperRoot(object) || SearchRelationship(object, objectkeys::kAnchorDestination, list);
}

int LocalDatabaseProt::getAnchorCnt(const ObjectPtr& object, CollectionType type) {
    auto* document = object.as<Document>();
    if (!document) return 0;

    // Only one of the two lists is counted, and deleted anchors are left out, so the count can be
    // smaller than the list that getNewAnchorList builds for the same mask.
    const ObjectList anchors =
        wantsOnlyDestinations(type) ? document->destAnchors() : document->srcAnchors();
    int count = 0;
    for (const ObjectPtr& anchor : anchors) {
        if (isWanted(anchor, type) && !anchor->isDeletedObject()) ++count;
    }
    return count;
}

ObjectList LocalDatabaseProt::getNewAnchorList(const ObjectPtr& object, CollectionType mask) {
    ObjectList list;
    if (auto* document = object.as<Document>()) {
        // Source anchors come first in the result; they are not even loaded when the mask can
        // match none of them.
        if (!wantsOnlyDestinations(mask)) appendWanted(list, document->srcAnchors(), mask);
        appendWanted(list, document->destAnchors(), mask);
    }
    return list;
}
