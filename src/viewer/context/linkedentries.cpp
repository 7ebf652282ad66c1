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
    if (!isMarkupLink(record) || !record.field("SubType=").empty())
        return getAnchorObjectPtr(record, document);

    const std::string text = anchorText(record, document);
    if (const auto link = DatabaseSearchInterface::analyzeSearchInfo(text))
        return DatabaseSearchInterface::getObjectFromEntryPoint(*link, entry);

    messageFactory()->logError("analysation of anchor failed: %s\n", text.c_str());
    return {};
}

}  // namespace

ObjectList linkedEntries(const ObjectPtr& entry, const SelectDocument& document) {
    ObjectList links;
    std::set<std::pair<std::string, int>> places;
    for (const RString& record : document.allAnchors(AtomRange::ALL.start, AtomRange::ALL.end)) {
        const ObjectPtr anchor = resolve(record, entry, document);
        if (!anchor || !objectSubType(anchor).empty()) continue;

        const ObjectPtr target = objectTarget(anchor);
        if (!target || target == entry) continue;

        int from = 0;
        int to = 0;
        objectAnchorTextPosition(anchor, from, to);
        if (places.emplace(objectIDString(target), from).second) links.addTail(anchor);
    }
    return links;
}
