/*
 * Keeps the anchor records and the anchors of the tree in step. Anchors point to their records, so
 * an anchor is removed before its record, and a record is in its list before its anchor is made.
 * While there is a tree, changes to its anchors happen between taking the anchor styles off and
 * laying them on again. Without a tree only the records change.
 */
#include <algorithm>

#include "base/records/objconst.h"
#include "view/document/atomdocument.h"

void AtomDocument::setExternalReferences(std::string_view records, int offset) {
    // Anchors of the present tree still point to the old records, which are therefore set aside
    // until the next parse frees them.
    if (anchors_.count() != 0) replacedReferences_.splice(externalReferences_);
    externalReferences_.constructList(records, object_.field("GOid="));
    referencesChanged_ = true;
    referenceOffset_ = offset;
}

/// A parse uses the positions up, so each needs its own. The last tree's anchors must be gone.
void AtomDocument::transformExtRefs() {
    replacedReferences_.free();
    breakPositions_.rebuild(externalReferences_, referenceOffset_);
    referencesChanged_ = false;
}

void AtomDocument::changeExternalReferences(std::string_view records) {
    if (!rootAtom()) return setExternalReferences(records, 0);

    generator_.removeAnchorStyles(rootAtom());
    anchors_.free();
    externalReferences_.constructList(records, object_.field("GOid="));
    for (const ExternalReference& reference : externalReferences_) {
        addAnchorFor(reference);
    }
    generator_.addAnchorStyles(rootAtom());
}

void AtomDocument::addExternalReference(std::string_view record) {
    // The anchor must refer to the list's own element, not to the temporary.
    const ExternalReference& reference = externalReferences_.add(ExternalReference(record));
    if (!rootAtom()) return;

    generator_.removeAnchorStyles(rootAtom());
    addAnchorFor(reference);
    generator_.addAnchorStyles(rootAtom());
}

void AtomDocument::removeExternalReference(std::string_view record) {
    const RString id = Object(record).field(rsObjectIDEq);
    // Generic, since it is used on records and on anchors alike.
    const auto hasId = [&](const auto& each) { return each.record().field(rsObjectIDEq) == id; };
    if (!rootAtom()) {
        const auto waiting = std::ranges::find_if(externalReferences_, hasId);
        if (waiting != externalReferences_.end()) externalReferences_.remove(&*waiting);
        return;
    }

    const auto anchor = std::find_if(anchors_.begin(), anchors_.end(), hasId);
    if (anchor == anchors_.end()) return;

    generator_.removeAnchorStyles(rootAtom());
    // Fetched while the anchor still exists, because the record is removed after it.
    const ExternalReference* reference = &anchor->reference();
    anchors_.remove(*anchor);
    externalReferences_.remove(reference);
    generator_.addAnchorStyles(rootAtom());
}

void AtomDocument::addAnchorFor(const ExternalReference& reference) {
    // A record that cannot be converted stays in the list without an anchor.
    if (const auto anchor = AtomAnchor::convertFromRef(reference, generator_.anchorTypeMap()))
        anchors_.add(*anchor);
}
