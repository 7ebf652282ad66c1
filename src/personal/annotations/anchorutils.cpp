/*
 * Creates, changes, moves and deletes the bookmarks, markers and remarks of articles. All three
 * are anchors that `createAnchor` inserts into the article and then copies to a catalogue; a
 * remark also points to a text document, which is stored before it. The article or catalogue is
 * invalidated here only after a change has succeeded. Failure shows as an empty handle or false,
 * and where a method consists of several steps, those before the failed one stay done.
 */
#include "personal/annotations/anchorutils.h"

#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "objects/anchors/anchor.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "personal/catalogs/cataloginfo.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"

namespace {

/// A remark's text is stored as an entry with an empty title.
constexpr std::string_view kRemarkStart = "@1@0";

// An empty title is accepted, as simple markers have none, but one of blanks alone is refused.
bool isAcceptableTitle(TextRef title) {
    return title.empty() || AnchorUtils::isValidTitle(title);
}

ObjectPtr linkedObject(const ObjectPtr& anchor, std::string_view key) {
    // Anything but an anchor, the empty handle included, links to nothing.
    if (!anchor.as<Anchor>()) return {};
    const RString id = anchor->attribute(key);
    return id.empty() ? ObjectPtr() : makeObjectById(id);
}

ObjectPtr storeRemarkText(std::string_view data, const ObjectPtr& catalog) {
    Object record = "\nType=Document\nDocumentType=text\nMimeType=text/plain\n";
    appendLine(record, "KELVOType=", catalog->KELVOType());
    ObjectPtr document = makeObject(record, catalog->protocol());
    return document && document->insert({}, {}, data) ? document : ObjectPtr();
}

}  // namespace

ObjectPtr AnchorUtils::createAnchor(TextRef title, bool isSource, std::string_view linkType,
                                    const ObjectPtr& catalog, const ObjectPtr& article,
                                    const ObjectPtr& destination, TextRef position, TextRef time) {
    // The destination may be empty, as it is for bookmarks and markers, but a deleted one is
    // refused.
    if (!catalog || !article || !isAcceptableTitle(title) || objectIsDeleted(destination))
        return {};

    Object record = "\nType=Anchor\n";
    appendLine(record, "TAnchor=", isSource ? "Src" : "Dest");
    appendLine(record, rsLinkTypeEq, linkType);
    appendLine(record, HgConst::rsTitleEq, titleToStore(title));
    appendLine(record, "TimeCreated=", anchorTime(time));
    appendLine(record, "KELVOType=", catalog->KELVOType());
    appendLine(record, rsSrcEq, article->IDString());
    if (!position.empty()) appendLine(record, "Position=", position);
    if (destination) appendLine(record, rsDestEq, destination->IDString());
    appendLine(record, "Parent=", catalog->IDString());

    ObjectPtr anchor = makeObject(record, catalog->protocol());
    // The article comes first: if the anchor cannot be inserted there, nothing reaches the
    // catalogue.
    if (!anchor || !anchor->insert(article)) return {};

    // Should this fail, the annotation is in its article all the same.
    anchor->copyTo(catalog);
    article->invalidate(HGObject::ANCHORS_CHANGED);
    catalog->invalidate(HGObject::MEMBERS_CHANGED);
    return anchor;
}

ObjectPtr AnchorUtils::createBookmark(TextRef title, const ObjectPtr& catalog,
                                      const ObjectPtr& article, TextRef position) {
    return createAnchor(title, false, kBookmarkLink, catalog, article, {}, position);
}

ObjectPtr AnchorUtils::createMarker(TextRef title, const ObjectPtr& catalog,
                                    const ObjectPtr& article, TextRef position,
                                    std::string_view linkType) {
    return createAnchor(title, false, linkType, catalog, article, {}, position);
}

ObjectPtr AnchorUtils::createSimpleMarker(const ObjectPtr& article, TextRef position,
                                          std::string_view linkType) {
    // Without a catalogue of all markers, `createAnchor` returns the empty handle.
    return createMarker("", catalogAllMarkers(), article, position, linkType);
}

ObjectPtr AnchorUtils::createRemark(TextRef title, TextRef text, const ObjectPtr& catalog,
                                    const ObjectPtr& article, TextRef position) {
    // `createAnchor` checks most of this again, but by then the text would already be stored,
    // without an anchor.
    if (title.isNull() || !isAcceptableTitle(title) || !catalog || !article) return {};
    // Stored first, as the anchor's record needs the id of the document.
    const ObjectPtr document = storeRemarkText(createUTFText(title, text), catalog);
    if (!document) return {};
    return createAnchor(title, true, anchorLinkType(CollectionType::REMARK), catalog, article,
                        document, position);
}

bool AnchorUtils::modifyAnchorTitle(const ObjectPtr& anchor, const ObjectPtr& article,
                                    TextRef title) {
    // The article serves only to be invalidated, yet it is checked first, so that no title changes
    // without that. A title of blanks is trimmed to an empty one here, where `createAnchor` would
    // refuse it.
    if (title.isNull() || !article ||
        !modifyAnchorAttribute(anchor, HgConst::rsTitle, titleToStore(ascii::trimmed(title)))) {
        return false;
    }
    article->invalidate(HGObject::ANCHORS_CHANGED);
    return true;
}

bool AnchorUtils::modifyAnchorAttribute(const ObjectPtr& anchor, std::string_view name,
                                        TextRef value) {
    // Passes the name by itself and then the whole new attribute, such as LinkType and LinkType=x.
    return anchor &&
           anchor->modifyAttribute(name, std::string(name).append("=").append(value), true);
}

bool AnchorUtils::changeCatalogAnchor(const ObjectPtr& anchor, const ObjectPtr& from,
                                      const ObjectPtr& to) {
    // Staying in the same catalogue succeeds without a move, also when both handles are empty.
    return from == to || moveCatalog(anchor, from, to);
}

bool AnchorUtils::modifyBookmark(const ObjectPtr& anchor, TextRef title, const ObjectPtr& article,
                                 const ObjectPtr& from, const ObjectPtr& to) {
    // The title goes first: when the move fails, the new title stays.
    return modifyAnchorTitle(anchor, article, title) && changeCatalogAnchor(anchor, from, to);
}

bool AnchorUtils::modifyMarker(const ObjectPtr& anchor, TextRef title, const ObjectPtr& article,
                               const ObjectPtr& from, const ObjectPtr& to,
                               std::string_view linkType) {
    return modifyAnchorTitle(anchor, article, title) &&
           modifyAnchorAttribute(anchor, "LinkType", linkType) &&
           changeCatalogAnchor(anchor, from, to);
}

bool AnchorUtils::modifyRemark(const ObjectPtr& anchor, TextRef title, TextRef text,
                               const ObjectPtr& article, const ObjectPtr& from,
                               const ObjectPtr& to) {
    // This covers the check of the anchor too, since an empty one has no destination.
    const ObjectPtr document = anchorDestination(anchor);
    // A title that stays is not written again: that could fail after the text has been stored.
    const bool titleStays =
        anchor && std::string(anchor->Title()) == titleToStore(ascii::trimmed(title));
    // The text is written first, so a failure there leaves title and catalogue alone. The article
    // matters only when the title changes, as only `modifyAnchorTitle` uses it.
    return !title.isNull() && document && document->putData(createUTFText(title, text)) &&
           (titleStays || modifyAnchorTitle(anchor, article, title)) &&
           changeCatalogAnchor(anchor, from, to);
}

bool AnchorUtils::deleteAnchor(const ObjectPtr& anchor, const ObjectPtr& article,
                               const ObjectPtr& catalog) {
    if (!anchor || !article || !anchor->erase()) return false;
    article->invalidate(HGObject::ANCHORS_CHANGED);
    if (catalog) catalog->invalidate(HGObject::MEMBERS_CHANGED);
    return true;
}

ObjectList AnchorUtils::getArticleAnchors(const ObjectPtr& article, CollectionType mask) {
    return LocalDatabaseProt::getNewAnchorList(article, mask);
}

int AnchorUtils::find(const ObjectList& list, const ObjectPtr& object) {
    for (int index = 0; index < list.count(); ++index) {
        if (isSameObject(list[index], object)) return index;
    }
    return -1;
}

ObjectPtr AnchorUtils::firstParent(const ObjectPtr& object) {
    // For an object without parents this relies on the empty list answering an empty handle for
    // index 0.
    return object ? object->myParents()[0] : ObjectPtr();
}

ObjectPtr AnchorUtils::catalogOfAnchor(const ObjectPtr& anchor) {
    if (!anchor) return {};
    // For what is filed nowhere, the protocol names every special catalogue as a parent.
    ObjectPtr parent = firstParent(anchor);
    // A parent of another type is not taken for the place where the anchor is filed; the special
    // catalogue for its kind is returned instead.
    if (parent && catalogType(parent) == catalogType(anchor)) return parent;
    return specialCatalog(LocalDatabaseProt::kelvoDocType(anchor));
}

ObjectPtr AnchorUtils::anchorSource(const ObjectPtr& anchor) {
    return linkedObject(anchor, rsSrcEq);
}

// For a remark this is the document with its text; bookmarks and markers are created without a
// destination.
ObjectPtr AnchorUtils::anchorDestination(const ObjectPtr& anchor) {
    return linkedObject(anchor, rsDestEq);
}

namespace {

/// The stored text behind the empty title, without the line feed that ends it.
std::string remarkBody(const ObjectPtr& anchor) {
    const std::string data = objectText(AnchorUtils::anchorDestination(anchor));
    // The rest undoes `createUTFText`: @1@0Liver with its line feed becomes Liver. A text of four
    // bytes or fewer counts as empty.
    if (data.size() <= kRemarkStart.size()) return {};
    std::string_view rest = std::string_view(data).substr(kRemarkStart.size());
    if (rest.ends_with('\n')) rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace

std::string AnchorUtils::anchorTextANSI(const ObjectPtr& anchor) {
    // Line by line, as normalising turns line ends into blanks.
    const std::string body = remarkBody(anchor);
    // A view into `body`, which must therefore outlive the loop.
    std::string_view rest = body;
    std::string text;
    while (true) {
        const std::size_t end = rest.find('\n');
        // Behind the last line feed `end` is npos, and the rest is taken whole. A body of two
        // lines thus gets one CR LF between them and none at the end.
        text += UtfUtils::normalizeUTFText(rest.substr(0, end), kTextKeepPunctuation);
        if (end == rest.npos) return text;
        text += "\r\n";
        rest.remove_prefix(end + 1);
    }
}

std::string AnchorUtils::anchorTextUTF(const ObjectPtr& anchor) {
    // No byte of a two-byte character is a line feed.
    std::string text;
    for (const char c : remarkBody(anchor)) {
        // `createUTFText` has removed the carriage returns, so none is doubled here.
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

std::string AnchorUtils::anchorTitleANSI(const ObjectPtr& anchor) {
    return catalogTitleAnsi(anchor);
}

std::string AnchorUtils::anchorCreateTime(const ObjectPtr& anchor) {
    return anchor ? anchor->Created() : RString();
}

std::string AnchorUtils::anchorLinkType(const ObjectPtr& anchor) {
    return anchor ? anchor->LinkType() : RString();
}

std::string AnchorUtils::anchorLinkType(CollectionType type) {
    const LocalDatabaseProt* protocol = LocalDatabaseProt::GetProtocol();
    return protocol ? protocol->hyperRootChildName(type, false) : RString();
}

bool AnchorUtils::isValidTitle(TextRef title) {
    // Stricter than `isAcceptableTitle`, which also lets an empty title pass.
    return !ascii::trimmed(title).empty();
}

// The title is not used: it is stored in the anchor, and the text gets an empty one. `remarkBody`
// takes off the start and the line feed added here, so the two must change together. The lines a
// and b, parted by CR LF, are stored with a line feed alone between them.
std::string AnchorUtils::createUTFText(TextRef, TextRef text) {
    std::string lines(text);
    // Neither byte occurs in a two-byte character.
    std::erase_if(lines, [](char c) { return c == '\r' || c == '\0'; });
    return std::string(kRemarkStart) + lines + '\n';
}
