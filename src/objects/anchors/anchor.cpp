/*
 * Resolves an anchor to the object that "Src=" names, builds a title from it, and passes edits on
 * to the protocol. Resolving starts with a refresh of the record, and a new record drops the kept
 * target, so the next call looks it up again. Targets that are anchors themselves are looked up on
 * each call, and followAnchors walks such chains to their end.
 */
#include "objects/anchors/anchor.h"

#include "base/hooks/databasefactory.h"
#include "base/messages/resstring.h"
#include "objects/access/baseprot.h"
#include "objects/core/objectfactory.h"

namespace {

bool startsALink(const Object& record) {
    return record.field("TAnchor=") == "Src";
}

}  // namespace

Anchor::Anchor(const Object& record) : HGObject(record), isSource_(startsALink(record)) {
    setKind(ObjectKind::Anchor);
}

ObjectPtr Anchor::target() {
    // canResolve comes first because its refresh may drop the kept target. When it fails, a target
    // given through setTarget is still returned.
    if (!canResolve() || target_) return target_;

    ObjectPtr found = makeObjectById(Src());
    // Anchors that lead to each other would keep each other alive.
    if (holdsTarget_ && !found.as<Anchor>()) target_ = found;
    return found;
}

bool Anchor::getTarget() {
    if (!canResolve()) return false;
    target();
    return true;
}

void Anchor::setTarget(const ObjectPtr& target) {
    target_ = target;
}

void Anchor::stopHoldingTarget() {
    holdsTarget_ = false;
    // The flag only stops later calls from keeping a target, so one that is already held must be
    // let go here.
    target_ = ObjectPtr();
}

bool Anchor::canResolve() {
    updateIfInvalid();
    return protocol() && !IDString().empty();
}

RString Anchor::Title() {
    RString title = realAnchorTitle();
    if (!title.empty() || askingTargetForTitle_) return title;

    const ObjectPtr leadsTo = target();
    if (!leadsTo) return {};
    // The flag ends a circle: if A and B have no titles and lead to each other, B asks A again,
    // and A then returns its empty title instead of recursing without end.
    askingTargetForTitle_ = true;
    title = leadsTo->Title();
    askingTargetForTitle_ = false;

    const RString type = KELVOType();
    if (databaseFactory()->supportQR7MXDatabaseFeatures() || type == "HISTORY" ||
        type == "SEARCHRESULT") {
        return title;
    }
    const ResString withoutTitle(databaseFactory()->getIDS_WITHOUT_TITLE());
    // A target titled "Rome" gives "in Rome (...)", with the resource string inside the brackets.
    return "in " + title + " (" + withoutTitle.getString() + ")";
}

RString Anchor::realAnchorTitle() {
    return HGObject::Title();
}

void Anchor::invalidate(UpdateAction action) {
    HGObject::invalidate(action);
    if (action == TARGET_CHANGED) update();
}

void Anchor::update() {
    // With the attributes still good there is nothing to fetch: the object becomes valid again
    // unless it is gone, and a changed target is dropped.
    if (!attributesStale()) {
        if (!flagged(OBJECT_GONE)) setValid(true);
        if (flagged(TARGET_CHANGED)) target_ = ObjectPtr();
        return;
    }
    if (!protocol()) return;

    // Such references keep the record that they have and are not fetched again.
    if (databaseFactory()->supportQR7MXDatabaseFeatures() && LinkType() == kReferenceLinkType) {
        setValid(true);
    } else {
        reloadRecord();
    }
}

void Anchor::updateAttributes(const Object& record) {
    HGObject::updateAttributes(record);
    isSource_ = startsALink(record);
    target_ = ObjectPtr();
}

ObjectList Anchor::myParents() {
    return retrieveFromNativeProtocol(this, OpenMode::PARENTS);
}

bool Anchor::insert(const ObjectPtr& parent, std::string_view, std::string_view) {
    return protocol() && protocol()->insert(this, parent);
}

bool Anchor::erase() {
    return protocol() && protocol()->erase(this);
}

bool Anchor::moveTo(const ObjectPtr& from, const ObjectPtr& to) {
    return protocol() && protocol()->moveTo(this, from, to);
}

bool Anchor::copyTo(const ObjectPtr& to) {
    // The destination's protocol does the copying, so this works even when the anchor has no
    // protocol itself.
    return to && to->protocol() && to->protocol()->copyTo(this, to);
}

bool Anchor::unlinkFrom(const ObjectPtr& parent) {
    return protocol() && protocol()->unlinkFrom(this, parent);
}

ObjectPtr followAnchors(ObjectPtr object) {
    // Holding the anchors passed keeps them in the cache, so a circle comes back to the same one.
    ObjectList passed;
    while (auto* anchor = object.as<Anchor>()) {
        // For A to B to A, the second visit to A finds it in the list and gives the empty result.
        if (passed.indexOf(anchor) >= 0) return {};
        passed.addTail(anchor);
        // The list keeps the anchor alive while the assignment lets go of the object that was
        // followed so far.
        object = anchor->target();
    }
    return object;
}
