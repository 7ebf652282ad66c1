// The picture that goes with an entry.

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/strings/stdstringutils.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/anchors/anchor.h"
#include "objects/core/hgconst.h"

namespace {

constexpr std::string_view kStandInPicture = "hallgrin.bmp";
constexpr std::string_view kPictureLink = ".MB:";
constexpr std::string_view kComment = "@C";

ObjectPtr firstOfKind(const ObjectList& anchors, std::string_view subType) {
    // The list may hold null handles, which are passed over.
    const auto found = std::ranges::find_if(
        anchors, [&](const ObjectPtr& anchor) { return anchor && anchor->SubType() == subType; });
    return found == anchors.end() ? ObjectPtr() : *found;
}

/// A medium borrows the first picture of the first entry that it links to.
ObjectPtr pictureOfLinkedEntry(const ObjectList& anchors) {
    // An empty subtype marks the plain link to an entry, as against pictures and other media.
    const ObjectPtr link = firstOfKind(anchors, "");
    auto* anchor = link.as<Anchor>();
    const ObjectPtr entry = anchor ? anchor->target() : ObjectPtr();
    const std::string markup = entry ? entry->getDataBuffer() : RString();
    // Null if the link led nowhere, else the entry itself, which has no markup to search.
    if (markup.empty()) return entry;

    const std::size_t at = markup.find(kPictureLink);
    if (at == markup.npos) return {};
    // The id behind the picture link is looked up in the default book for this edition, otherwise
    // in the book of the entry that holds it.
    const bool inDefaultBook = databaseFactory()->supportQR7MXDatabaseFeatures();
    return getObjFromID(
        DatabaseSearchInterface::getEntryPoint(markup.substr(at + kPictureLink.size())),
        inDefaultBook ? "" : objectBookname(entry));
}

/// The first comment that is no "%Name=value" line.
std::string fileNameIn(std::string_view markup) {
    // Each round cuts the text off behind the marker just found, so the loop ends. With
    // "@C%Size=3" on one line and "@Cdog.bmp" on the next, the first is skipped for its '%' and
    // the second gives "dog.bmp".
    for (std::size_t at; (at = markup.find(kComment)) != markup.npos;) {
        markup.remove_prefix(at + kComment.size());
        if (!markup.starts_with('%')) return truncateAtCharacter(markup, '\n');
    }
    return {};
}

}  // namespace

std::string DatabaseSearchInterface::getIllustrativePicture(const ObjectList& anchors,
                                                            const ObjectPtr& entry) {
    // No entry at all is treated like a medium, and the picture is then sought through the links.
    const bool isArticle = entry && entry->SubType().empty();
    const ObjectPtr picture = followAnchors(isArticle ? firstOfKind(anchors, HgConst::rsImage)
                                                      : pictureOfLinkedEntry(anchors));
    const std::string name = picture ? fileNameIn(picture->getDataBuffer()) : "";
    return name.empty() ? std::string(kStandInPicture) : name;
}
