#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"
#include "objects/core/objectlist.h"
#include "protocol/collections/collectiontype.h"

/// The user's bookmarks, markers and remarks, and the outline of an entry.
///
/// An annotation is an anchor that is stored in the personal database, points to its entry (the
/// "article") and lies in one catalogue. A remark also leads to a document with its text. Titles
/// and texts are given in the books' encoding, with the markup's characters escaped (as
/// `UtfUtils::ansi2utf` escapes them). Nothing here checks a right, shows a message or refreshes a
/// tree.
class AnchorUtils {
public:
    static constexpr std::string_view kBookmarkLink = "BOOKMARK";

    AnchorUtils() = delete;

    // ---- Creating. `position` comes from `TextPosition::anchorPosition`. The answer is the new
    // anchor; it is the empty handle on failure, and for a title of nothing but white space.

    /// A null `time` is now.
    static ObjectPtr createAnchor(TextRef title, bool isSource, std::string_view linkType,
                                  const ObjectPtr& catalog, const ObjectPtr& article,
                                  const ObjectPtr& destination, TextRef position,
                                  TextRef time = {});
    static ObjectPtr createBookmark(TextRef title, const ObjectPtr& catalog,
                                    const ObjectPtr& article, TextRef position);
    static ObjectPtr createMarker(TextRef title, const ObjectPtr& catalog, const ObjectPtr& article,
                                  TextRef position, std::string_view linkType);
    /// Without a title, in the catalogue of all markers.
    static ObjectPtr createSimpleMarker(const ObjectPtr& article, TextRef position,
                                        std::string_view linkType);
    static ObjectPtr createRemark(TextRef title, TextRef text, const ObjectPtr& catalog,
                                  const ObjectPtr& article, TextRef position);

    // ---- Changing. A change of several steps stops at the first that fails, and undoes nothing.

    static bool modifyAnchorTitle(const ObjectPtr& anchor, const ObjectPtr& article, TextRef title);
    static bool modifyAnchorAttribute(const ObjectPtr& anchor, std::string_view name,
                                      TextRef value);
    static bool changeCatalogAnchor(const ObjectPtr& anchor, const ObjectPtr& from,
                                    const ObjectPtr& to);
    static bool modifyBookmark(const ObjectPtr& anchor, TextRef title, const ObjectPtr& article,
                               const ObjectPtr& from, const ObjectPtr& to);
    static bool modifyMarker(const ObjectPtr& anchor, TextRef title, const ObjectPtr& article,
                             const ObjectPtr& from, const ObjectPtr& to, std::string_view linkType);
    static bool modifyRemark(const ObjectPtr& anchor, TextRef title, TextRef text,
                             const ObjectPtr& article, const ObjectPtr& from, const ObjectPtr& to);

    /// A remark's text goes with it.
    static bool deleteAnchor(const ObjectPtr& anchor, const ObjectPtr& article,
                             const ObjectPtr& catalog);

    // ---- Asking

    /// The annotations of the kinds in the mask; `NONE` is all.
    static ObjectList getArticleAnchors(const ObjectPtr& article,
                                        CollectionType mask = CollectionType::NONE);
    static ObjectPtr anchorByIndex(const ObjectList& list, int index) { return list[index]; }

    /// The index of the same object or of one with its id, or -1.
    static int find(const ObjectList& list, const ObjectPtr& object);

    static ObjectPtr firstParent(const ObjectPtr& object);
    static ObjectPtr catalogOfAnchor(const ObjectPtr& anchor);

    /// The annotated article, and the document with a remark's text.
    static ObjectPtr anchorSource(const ObjectPtr& anchor);
    static ObjectPtr anchorDestination(const ObjectPtr& anchor);

    /// A remark's text, with CR LF between its lines: as plain Latin-1, or as it is stored, with
    /// every character in the books' encoding and the markup's escapes.
    static std::string anchorTextANSI(const ObjectPtr& anchor);
    static std::string anchorTextUTF(const ObjectPtr& anchor);
    static std::string anchorTitleANSI(const ObjectPtr& anchor);
    static std::string anchorCreateTime(const ObjectPtr& anchor);
    static std::string anchorLinkType(const ObjectPtr& anchor);
    static std::string anchorLinkType(CollectionType type);

    /// Whether it holds anything but white space.
    static bool isValidTitle(TextRef title);

    /// The data of a remark's document. The title is not part of it.
    static std::string createUTFText(TextRef title, TextRef text);

    // ---- Times (anchortime.cpp). They are stored as "05/11/23 14:07:09", in local time, and
    // displayed as "23. 11. 2005 14:07". A null time is now; one that cannot be read gives "-".

    static std::string formatDateTime(TextRef time, bool dateOnly, bool forDisplay);
    static std::string displayAnchorDate(TextRef time) { return formatDateTime(time, true, true); }
    static std::string displayAnchorTime(TextRef time) { return formatDateTime(time, false, true); }
    static std::string anchorTime(TextRef time) { return formatDateTime(time, false, false); }

    // ---- The outline (outline.cpp)

    /// An anchor, stored nowhere, for each heading in the entry's markup.
    static ObjectList getGliederung(TextRef markup, const ObjectPtr& entry);
    static ObjectPtr createGliederungAnchor(std::string_view group, const ObjectPtr& entry);

    /// The level of a heading; 0 for any other object.
    static int gliederungIndent(const ObjectPtr& object);
};
