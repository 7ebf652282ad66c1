/*
 * Turns the anchor records of a parsed document into objects that know their targets, then sifts
 * these by subtype, target and place.
 */
#include "viewer/context/linkedentries.h"

#include <set>

#include "base/hooks/messagefactory.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "view/document/selectdocument.h"
#include "viewer/anchors/anchorrecords.h"

namespace {

/// An anchor that knows its target, which the record of a link in the markup does not.
ObjectPtr resolve(const Object& record, const ObjectPtr& entry, const SelectDocument& document) {
    // A plain link in the markup has to be found through its text; other records can be turned
    // into an anchor directly.
    if (!isMarkupLink(record) || !record.field("SubType=").empty())
        return getAnchorObjectPtr(record, document);

    const std::string text = anchorText(record, document);
    if (const auto link = DatabaseSearchInterface::analyzeSearchInfo(text))
        return DatabaseSearchInterface::getObjectFromEntryPoint(*link, entry);

    // The failure is logged and answered with null, which getAllReferencesInDocument leaves out,
    // so one bad link does not cost the others.
    messageFactory()->logError("analysation of anchor failed: %s\n", text.c_str());
    return {};
}

ObjectList getAllReferencesInDocument(const ObjectPtr& entry, const SelectDocument& document) {
    ObjectList anchors;
    for (const RString& record : document.allAnchors(AtomRange::ALL.start, AtomRange::ALL.end)) {
        if (const ObjectPtr anchor = resolve(record, entry, document)) anchors.addTail(anchor);
    }
    return anchors;
}

}  // namespace

ObjectList linkedEntries(const ObjectPtr& entry, const SelectDocument& document) {
    ObjectList links;
    std::set<std::pair<std::string, int>> places;
    for (const ObjectPtr& anchor : getAllReferencesInDocument(entry, document)) {
        if (!objectSubType(anchor).empty()) continue;

        const ObjectPtr target = objectTarget(anchor);
        if (!target || target == entry) continue;

        int from = 0;
        int to = 0;
        objectAnchorTextPosition(anchor, from, to);
        // The insertion fails for a pair already there, so the first link in the text wins. Two
        // links to offset 0 of an entry give one row, while links to its offsets 0 and 300 give
        // two.
        if (places.emplace(objectIDString(target), from).second) links.addTail(anchor);
    }
    return links;
}
