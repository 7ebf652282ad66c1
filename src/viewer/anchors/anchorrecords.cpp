/*
 * Turns the anchor records of a document into objects, and the anchors of an entry into record
 * text. `getAnchorObjectPtr` decides between looking an object up by its id and building a link
 * from the record itself; the first-anchor and list functions go through it, so all three agree on
 * what a record yields.
 */
#include "viewer/anchors/anchorrecords.h"

#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "objects/documents/document.h"
#include "protocol/localdatabaseprot.h"
#include "view/document/anchorrange.h"
#include "view/document/atomdocument.h"

namespace {

bool isAnchorRecord(const Object& record) {
    return record.field("Type=") == HgConst::rsAnchor;
}

ObjectPtr storedObject(const Object& record) {
    const RString id = record.field("ObjectID=");
    return id.empty() ? ObjectPtr() : makeObjectById(id);
}

bool hasPosition(const ObjectPtr& anchor) {
    return !anchor->attribute("Position=").empty();
}

void appendRecord(std::string& records, const ObjectPtr& anchor) {
    const RString record = anchor->Info();
    records += record;
    // Either way the record is followed by an empty line, which separates it from the next.
    records += record.ends_with('\n') ? "\n" : "\n\n";
}

}  // namespace

std::string anchorText(const Object& record, const AtomDocument& document) {
    const auto range = anchorRange(record);
    if (!range) return {};
    return document.getDocumentData(range->start.offset(), range->end.offset());
}

bool isMarkupLink(const Object& record) {
    return isAnchorRecord(record) && record.field(rsLinkTypeEq) == KelvoLink::rsKelvoLink;
}

bool isInfoAnchor(const RString& record) {
    // The name alone counts, wherever it stands in the record; its value is not read.
    return record.find("IsOnlyInfoAnchor=") != record.npos;
}

ObjectPtr getAnchorObjectPtr(const Object& record, const AtomDocument& document) {
    if (!isAnchorRecord(record)) return {};

    const RString subType = record.field("SubType=");
    // Headings and anchors other than markup links are looked up by id, and give null without one.
    // The remaining markup links are built from their record below.
    if (!isMarkupLink(record) || subType == HgConst::rsArrangement) return storedObject(record);

    ObjectPtr object = makeObject(record, ProtPtr(LocalDatabaseProt::GetProtocol()));
    auto* link = object.as<KelvoLink>();
    // The title becomes the text that the link spans in the document, empty if the record has no
    // range. Sound links stay as they were built.
    if (link && subType != kLinkedSound) link->setRealAnchorTitle(anchorText(record, document));
    return object;
}

ObjectPtr getFirstAnchorObjectPtr(const std::vector<RString>& records,
                                  const AtomDocument& document) {
    // Later records are not tried when the first one yields null.
    return records.empty() ? ObjectPtr() : getAnchorObjectPtr(records.front(), document);
}

ObjectList getAnchorObjectList(const std::vector<RString>& records, const AtomDocument& document) {
    ObjectList objects;
    for (const RString& record : records) {
        // Records without an object are left out, so an index into the list need not match one
        // into `records`.
        if (const ObjectPtr object = getAnchorObjectPtr(record, document)) objects.addTail(object);
    }
    return objects;
}

std::string externalAnchorRecords(const ObjectPtr& entry) {
    auto* document = entry.as<Document>();
    if (!document) return {};

    // Copies, since asking an anchor for its record may refresh the document's lists.
    const ObjectList sources = document->srcAnchors();
    const ObjectList destinations = document->destAnchors();

    std::string records;
    for (const ObjectPtr& anchor : sources) {
        if (anchor && hasPosition(anchor)) appendRecord(records, anchor);
    }
    for (const ObjectPtr& anchor : destinations) {
        // A marker is listed even without a position; other destinations need one, as the sources
        // do.
        if (anchor && (hasPosition(anchor) || anchor->KELVOType() == "MARKER"))
            appendRecord(records, anchor);
    }
    return records;
}
