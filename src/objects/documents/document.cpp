/*
 * Keeps a document's anchors, links and references as caches and hands moves, copies and removals
 * to a protocol. `loadAnchors` fills both anchor lists together, and `links` and `references`
 * build on them. `dropAnchors` empties all of these at once, so none outlives the anchors it came
 * from. `invalidate` drops them when the flags say so and, if receivers are attached, updates at
 * once instead of waiting for the next access.
 */
#include "objects/documents/document.h"

#include "objects/access/localprot.h"
#include "objects/anchors/anchor.h"
#include "objects/anchors/linklist.h"

namespace {

// The list comes by value, so the walk keeps its entries even if an invalidation empties the
// member it was copied from.
void invalidateAll(const ObjectList objects, UpdateAction action) {
    for (const ObjectPtr& object : objects) {
        if (object) object->invalidate(action);
    }
}

ProtPtr protocolOf(const ObjectPtr& object) {
    return object ? object->protocol() : ProtPtr();
}

/// The local protocol files any object into its own collections; other collections are left to the
/// protocol of the object.
ProtPtr protocolToFileWith(const ProtPtr& ofObject, const ProtPtr& ofCollection) {
    // `ofCollection` must not be null, and both callers test it first. The result can still be
    // null when the object has no protocol, which they test afterwards.
    return ofCollection->getProtType() == LocalProt::kScheme ? ofCollection : ofObject;
}

}  // namespace

Document::Document(const Object& record) : HGObject(record) {
    setKind(ObjectKind::Document);
}

Document::~Document() = default;

RString Document::getCopyright() const {
    LocalProt* local = LocalProt::current();
    return local ? local->copyrightOf(LocalProt::databaseNameOf(IDString())) : RString();
}

void Document::update() {
    if (refreshRecord() && flagged(ALL_CHANGED | ANCHORS_CHANGED)) loadAnchors();
}

void Document::invalidate(UpdateAction action) {
    HGObject::invalidate(action);
    // The anchors and references must be told before `dropAnchors` below empties the lists;
    // afterwards there would be nobody left to tell.
    if (flagged(OBJECT_GONE)) {
        invalidateAll(srcAnchorList_, ANCHORS_CHANGED);
        invalidateAll(destAnchorList_, ANCHORS_CHANGED);
        invalidateAll(referenceList_, ANCHORS_CHANGED);
    }
    if (flagged(ALL_CHANGED | ANCHORS_CHANGED)) dropAnchors();
    if (!getReceivers().empty()) update();
}

const ObjectList& Document::srcAnchors() {
    loadAnchors();
    return srcAnchorList_;
}

const ObjectList& Document::destAnchors() {
    loadAnchors();
    return destAnchorList_;
}

LinkList& Document::links() {
    loadAnchors();
    // Built once and kept until the anchors are dropped or loaded anew, so a returned reference
    // does not outlive either.
    if (linkList_) return *linkList_;

    // Sources first: a destination anchor only completes the nodes that are there.
    auto links = std::make_unique<LinkList>();
    for (const ObjectList& anchors : {srcAnchorList_, destAnchorList_}) {
        for (const ObjectPtr& anchor : anchors) {
            links->insert(*anchor.as<Anchor>(), *this);
        }
    }
    linkList_ = std::move(links);
    return *linkList_;
}

void Document::loadAnchors() {
    // Bringing the record up to date can run `update`, which may load the anchors itself. The flag
    // is therefore tested only after this call.
    updateIfInvalid();
    if (anchorsLoaded_ || !protocol()) return;

    ObjectList sources;
    ObjectList destinations;
    for (ObjectPtr& handle : retrieveFromNativeProtocol(this, OpenMode::DESTINATIONS_FOR_SOURCE)) {
        auto* anchor = handle.as<Anchor>();
        if (!anchor) continue;
        anchor->stopHoldingTarget();
        (anchor->isSource() ? sources : destinations).addTail(std::move(handle));
    }
    // The lists are sorted out aside and replaced together. The link list was built from the old
    // anchors and goes with them. A flag marks the loading, not a filled list, so a document
    // without anchors is not asked for them again.
    srcAnchorList_ = std::move(sources);
    destAnchorList_ = std::move(destinations);
    linkList_.reset();
    anchorsLoaded_ = true;
}

void Document::reLoadAnchors() {
    dropAnchors();
    loadAnchors();
}

void Document::dropAnchors() {
    anchorsLoaded_ = false;
    srcAnchorList_.free();
    destAnchorList_.free();
    referenceList_.free();
    linkList_.reset();
}

ObjectList Document::references() {
    updateIfInvalid();
    // Here an empty list means not yet gathered, so a document that nothing links to is searched
    // again on each call.
    if (!referenceList_.empty() || !protocol()) return referenceList_;

    ObjectList found = HGObject::references();
    // Walks a copy, because asking an anchor may lead to a reload that replaces the member list.
    for (const ObjectPtr& anchor : ObjectList(destAnchors())) {
        appendList(found, anchor->references());
    }
    for (const ObjectPtr& reference : found) {
        if (auto* anchor = reference.as<Anchor>()) anchor->stopHoldingTarget();
    }
    referenceList_ = found;
    return found;
}

ObjectPtr Document::getPrev(const ObjectList* list) {
    LocalProt* local = LocalProt::from(protocol());
    // Without a local protocol the document is its own neighbour. A caller that steps along must
    // compare the answer with where it stood, as null does not mark the end here.
    return local ? local->getPrev(this, list) : this;
}

ObjectPtr Document::getNext(const ObjectList* list) {
    LocalProt* local = LocalProt::from(protocol());
    return local ? local->getNext(this, list) : this;
}

ObjectList Document::myParents() {
    return retrieveFromNativeProtocol(this, OpenMode::PARENTS);
}

bool Document::erase() {
    return protocol() && protocol()->erase(this);
}

bool Document::moveTo(const ObjectPtr& from, const ObjectPtr& to) {
    const ProtPtr left = protocolOf(from);
    const ProtPtr joined = protocolOf(to);
    // Both ends must have protocols of the same type. The document's own protocol is not compared,
    // since a local target does the work itself.
    if (!left || !joined || left->getProtType() != joined->getProtType()) return false;

    const ProtPtr performer = protocolToFileWith(protocol(), joined);
    return performer && performer->moveTo(this, from, to);
}

bool Document::copyTo(const ObjectPtr& to) {
    const ProtPtr joined = protocolOf(to);
    if (!joined) return false;

    const ProtPtr performer = protocolToFileWith(protocol(), joined);
    return performer && performer->copyTo(this, to);
}

bool Document::unlinkFrom(const ObjectPtr& parent) {
    return protocol() && protocol()->unlinkFrom(this, parent);
}
