/*
 * Keeps the books in the order that the protocol gives, without the base class's sorting, and
 * refreshes the record without listing them again.
 */
#include "objects/collections/desktopcollection.h"

#include "objects/access/localprot.h"

int DesktopCollection::getChildCnt() {
    LocalProt* local = LocalProt::current();
    // The uncounted value is not 0, so hasChildren() is then true.
    return local && local->anyBookActive() ? kUncountedChildren : Collection::getChildCnt();
}

ObjectList DesktopCollection::myChildren() {
    return retrieveFromNativeProtocol(this, OpenMode::CHILDREN);
}

void DesktopCollection::update() {
    refreshRecord();
}
