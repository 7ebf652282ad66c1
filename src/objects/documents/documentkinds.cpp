/*
 * Gives the document kinds their special behaviour, above all the removal of a receiver from an
 * entry together with the objects it includes inline.
 */
#include "objects/documents/documentkinds.h"

#include "base/util/ascii.h"
#include "objects/access/objectserver.h"
#include "objects/anchors/anchor.h"
#include "objects/core/objectfactory.h"

namespace {

void removeReceiverTagged(HGObject& object, int tag) {
    for (const auto& receiver : object.getReceivers()) {
        // Returns right after the removal, which changes the list being walked; one call thus
        // removes at most one receiver.
        if (receiver->tag == tag) return object.removeReceiver(receiver.get());
    }
}

}  // namespace

void TextDocument::removeReceiver(ObjectReceiver* receiver) {
    if (!receiver) return;

    // Destroyed first, so that the walk ends even where entries include each other.
    const int tag = receiver->tag;
    Document::removeReceiver(receiver);

    for (const ObjectPtr& anchor : ObjectList(srcAnchors())) {
        if (!ascii::equalsIgnoringCase(anchor->LinkType(), "inline")) continue;
        if (const ObjectPtr included = makeObjectById(anchor.as<Anchor>()->Dest())) {
            removeReceiverTagged(*included.getHGObject(), tag);
        }
    }
}

void GenericDocument::update() {
    if (attributesStale()) {
        Document::update();
    } else {
        // With a current record, validity depends only on whether the object is gone; anchors are
        // not loaded on this path.
        setValid(!flagged(OBJECT_GONE));
    }
}

RString& VentoraTextDocument::utfText() {
    static RString text;
    return text;
}
