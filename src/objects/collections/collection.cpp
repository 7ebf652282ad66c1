/*
 * Keeps the members and counts of a collection once they have been asked for. members() stores
 * what myChildren() returns, invalidate() drops it, and update() lists again if there was a
 * listing before. Two flags carry this: membersHeld_ says that the kept list is current, while
 * membersFetched_ outlives an invalidation and tells update() that the members are in use.
 */
#include "objects/collections/collection.h"

#include "config/options/optionswindows.h"
#include "objects/access/localprot.h"

// Members given here count as held and are not fetched. An empty list leaves the fetching to
// members().
Collection::Collection(const Object& record, ObjectList members)
    : Document(record), memberList_(std::move(members)), membersHeld_(!memberList_.empty()) {
    setKind(ObjectKind::Collection);
}

const ObjectList& Collection::members() {
    updateIfInvalid();
    if (!membersHeld_) {
        memberList_ = myChildren();
        // A protocol's empty answer is an answer too; without one there was nobody to ask.
        membersHeld_ = !memberList_.empty() || protocol();
    }
    // Given members count as fetched once they have been read, so a later refresh lists them
    // again.
    if (membersHeld_) membersFetched_ = true;
    return memberList_;
}

void Collection::freeMembers() {
    memberList_.free();
    membersHeld_ = false;
    membersFetched_ = false;
}

ObjectList Collection::myChildren() {
    ObjectList children = retrieveFromNativeProtocol(this, OpenMode::CHILDREN);
    const COptionsWindows* options = optionsWindows();
    // Without options the members are sorted, just as when the option is on.
    if (!options || options->getAlwaysSortUserbook()) sortBWBChildren(children);
    return children;
}

void Collection::sortBWBChildren(ObjectList& children) {
    LocalProt* local = LocalProt::current();
    if (local && children.count() > 1) local->sortUserBookMembers(children);
}

int Collection::getChildCnt() {
    if (!protocol()) return 0;
    if (!childCount_) {
        LocalProt* local = LocalProt::from(protocol());
        // Only a local protocol counts children; for others the answer is kUncountedChildren, so
        // callers must expect a negative number.
        childCount_ = local ? local->getChildCnt(this) : kUncountedChildren;
    }
    return *childCount_;
}

bool Collection::hasChildren() {
    if (!protocol()) return false;
    if (!hasChildren_) {
        LocalProt* local = LocalProt::from(protocol());
        // Any other protocol is not asked, and the answer is true; listing the members may still
        // give none.
        hasChildren_ = !local || local->hasChildren(this);
    }
    return *hasChildren_;
}

void Collection::update() {
    if (refreshRecord() && membersFetched_ && flagged(ALL_CHANGED | MEMBERS_CHANGED)) members();
}

void Collection::invalidate(UpdateAction action) {
    Document::invalidate(action);
    // Both answers go with every action, even one that leaves the members in place.
    childCount_.reset();
    hasChildren_.reset();
    if (!flagged(ALL_CHANGED | MEMBERS_CHANGED | OBJECT_GONE)) return;

    // An empty list is asked for again too: its first member may just have been added.
    membersHeld_ = false;
    // The list is emptied before the walk, so a call that comes back to this collection cannot
    // change the list being walked. The old members stay alive until the loop ends.
    for (const ObjectPtr& member : std::exchange(memberList_, {})) {
        if (member) member->invalidate(ATTRIBUTES_CHANGED);
    }
}

ObjectPtr Collection::getPrev(const ObjectList*) {
    return this;
}

ObjectPtr Collection::getNext(const ObjectList*) {
    return this;
}

bool Collection::insert(const ObjectPtr& parent, std::string_view, std::string_view) {
    if (!protocol()) return false;
    const bool inserted = protocol()->insert(this, parent);
    // The refresh runs whether or not the insertion succeeded.
    update();
    return inserted;
}

bool Collection::moveTo(const ObjectPtr& from, const ObjectPtr& to) {
    return protocol() && protocol()->moveTo(this, from, to);
}
