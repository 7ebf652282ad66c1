// Anchors for the links and ranges in an entry's text.

#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "facade/objects/transientanchors.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"

namespace {

/// "7-9" as a value of "Position=".
std::string positionOf(std::string_view range) {
    // "7-9" gives the hex forms of 7 and 9 with a blank between them. "7" and "7-" give the first
    // alone, and a text without a number gives the hex form of -1.
    const std::optional<std::int32_t> first = takeInt(range);
    std::string position = hexId(first.value_or(-1));
    if (!first || !range.starts_with('-')) return position;

    range.remove_prefix(1);
    const std::int32_t last = takeInt(range).value_or(-1);
    return last < 0 ? position : position + ' ' + hexId(last);
}

void addKindLines(std::string& record, const SearchInfo& link, const ObjectPtr& source) {
    addAttributeLine(record, HgConst::rsSubType, link.kind);
    if (link.kind == HgConst::rsArrangement) {
        addAttributeLine(record, "Src", objectIDString(source));
        addAttributeLine(record, "TAnchor", "Src");
    } else if (link.kind == HgConst::rsField) {
        addAttributeLine(record, "DestInfo2", link.searchText);
    } else if (link.kind == HgConst::rsSound) {
        // The extra text of a sound goes into this line as well as into the general one that the
        // caller adds for every kind.
        addAttributeLine(record, "DestInfo2", link.extra);
    }
}

}  // namespace

ObjectPtr DatabaseSearchInterface::getObjectFromAnchorString(std::string_view text,
                                                             const ObjectPtr& source) {
    const std::optional<SearchInfo> link = analyzeSearchInfo(text);
    // A text that cannot be read as a link gives a null object, the same answer as for a link
    // without an entry point.
    return link ? getObjectFromEntryPoint(*link, source) : ObjectPtr();
}

ObjectPtr DatabaseSearchInterface::getObjectFromEntryPoint(const SearchInfo& link,
                                                           const ObjectPtr& source) {
    if (link.entryPoint == 0) return {};
    std::string book = LocalDatabaseProt::trimLine(link.book, true, true);
    // A link that names no book points into the book of the entry where it stands.
    if (book.empty()) book = objectBookname(source);

    std::string record(kTransientAnchorLines);
    addAttributeLine(record, "TAnchor", "Src");
    // Id and book are joined by '@', with the id in upper-case hex digits.
    addAttributeLine(record, "Src", upperHexId(link.entryPoint) + '@' + book);
    // Without a kind the extra text is a range of positions. For the other kinds it holds
    // something else, such as a file name or a category, and must not be read as numbers.
    if (link.kind.empty() && !link.extra.empty()) {
        addAttributeLine(record, "Position", positionOf(link.extra));
    }
    addAttributeLine(record, "DestTitle", link.title);
    addKindLines(record, link, source);
    addAttributeLine(record, HgConst::rsDestInfo, link.extra);
    return makeObjectByInfo(record);
}

// Marks a range within the source itself, so the anchor points back to it. For 7 and 9 the
// position reads "0x00000007 0x00000009" and the information "7-9", the same form in which a
// link's text gives its range.
ObjectPtr DatabaseSearchInterface::createPositionAnchor(int first, int last,
                                                        const ObjectPtr& source) {
    if (!source) return {};
    return makeObjectByInfo(
        std::string(kTransientAnchorLines) +
        formatted("TAnchor=Src\nSrc=%s\nPosition=0x%08x 0x%08x\nDestInfo=%d-%d\n",
                  objectIDString(source).c_str(), first, last, first, last));
}

ObjectPtr DatabaseSearchInterface::makeObjectByInfo(std::string_view record) {
    return getObjFromInfo(record);
}
