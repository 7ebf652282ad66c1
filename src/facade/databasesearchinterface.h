#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"
#include "facade/links/searchinfo.h"
#include "objects/core/objectptr.h"

class COptionsSearch;
class ObjectList;

/// Searching and browsing as the user interface needs them. What is to be shown goes to the
/// registered `LocalDatabaseCallback`.
///
/// A search text is Latin-1 as it was typed, unless `textIsEncoded` says that it is in the books'
/// encoding. With `allowRussianKeyboard` it is Windows-1251 while that keyboard is active.
class DatabaseSearchInterface {
public:
    DatabaseSearchInterface() = delete;

    // ---- Searching (search/search.cpp)

    /// Runs a query and has it shown, also when it found nothing; for the range of the current
    /// entry, has the article window search instead. The answer is the callback's.
    static bool search(TextRef text, const COptionsSearch& options, bool textIsEncoded,
                       bool allowRussianKeyboard = false);

    /// Runs a query without showing it. The empty handle when nothing was found.
    static ObjectPtr searchAndReturnObject(TextRef text, const COptionsSearch& options,
                                           bool textIsEncoded, bool allowRussianKeyboard = false);

    static void logSearchInfos(std::string_view text);

    // ---- The alphabetical list (search/incrementalquery.cpp)

    enum ScrollTypes : int {
        kScrollLines = 0,       ///< By a number of lines; from two windows' worth on, roughly.
        kScrollToPosition = 1,  ///< To a place within the scroll range.
    };

    /// Where a new alphabetical list stands.
    struct IncrementalState {
        bool first = false;
        bool last = false;
        int matchLength = 0;
        int lineIndex = 0;
        int total = 0;
    };

    /// Runs an incremental query without showing it. The empty handle when nothing was found, the
    /// options ask for another kind of search, or this is called from within itself.
    ///
    /// The list has as many lines as the options expect, else as the callback counts.
    static ObjectPtr startIncrementalQuery(TextRef text, const COptionsSearch& options, int wanted,
                                           IncrementalState& state);

    /// Finds the line that the typed text designates, unless `index` names it, and how many bytes
    /// of that line's title the text covers. False when the query has no lines.
    static bool incrementalSearchInQueryResults(std::string_view text, const ObjectPtr& query,
                                                int& matchLength, int& lineIndex, int index = -1);

    /// Both are -1 for anything but an alphabetical list.
    static int getScrollRangeOfIncrementalQuery(const ObjectPtr& query);
    static int getScrollPosOfIncrementalQuery(const ObjectPtr& query);

    /// Whether the list shows its first line, and whether it has run out of lines.
    static void wasFirstOrLast(const ObjectPtr& query, bool& first, bool& last);

    /// `QueryObject::scrollInIncrementalList`, then `wasFirstOrLast`.
    static int scrollInIncrementalQuery(const ObjectPtr& query, int lines, ScrollTypes kind,
                                        bool& first, bool& last);

    /// The number of lines that the last incremental query was to fill.
    static int wantedIncrementalResults() { return wantedIncrementalResults_; }

    // ---- Showing an object (links/browse.cpp)

    /// Follows anchors, notes the visit in the history and has the entry shown with the search
    /// text, or the words at these positions, marked. An anchor may also lead to a hit list or play
    /// a sound. False for a collection, and when nothing was shown.
    static bool browse(const ObjectPtr& object, std::string_view searchText = {},
                       const std::vector<int>& wordPositions = {});

    /// The same for a member of `source`, which lends its text if it is a query.
    static bool browse(const ObjectPtr& target, const ObjectPtr& source);

    /// Only with the QR7MX database features. Those that take an SGML id answer true whether or
    /// not there is such an entry.
    static bool showEntryWithEntryPoint(std::uint32_t entryPoint);
    static bool showEntryWithSGMLId(std::string_view sgmlId, std::string_view book);
    static bool showEntryWithSGMLIdInDefaultBook(std::string_view sgmlId);

    // ---- Links (links/). A link's text is entry markup, and `source` the entry that it stands in.

    /// Empty for a malformed link. Text that is no link at all is a text to search for.
    static std::optional<SearchInfo> analyzeSearchInfo(std::string_view text);

    /// The entry point that the id at the start of the text stands for, or 0.
    static std::uint32_t getEntryPoint(std::string_view text);

    /// Shows the link's target, or searches for its text: among the headwords, and failing that
    /// in the full text.
    static bool searchTruncatedHyperlink(std::string_view text, bool doubleClick,
                                         const ObjectPtr& source, const COptionsSearch& options,
                                         bool external = true);

    /// If the text is a rule's number and the source's book has rules, *shows* them.
    static bool isRulesLink(std::string_view text, const ObjectPtr& source);

    /// An anchor, stored nowhere, that leads where the link does. The empty handle for a link that
    /// names no entry.
    static ObjectPtr getObjectFromAnchorString(std::string_view text, const ObjectPtr& source);
    static ObjectPtr getObjectFromEntryPoint(const SearchInfo& link, const ObjectPtr& source);

    /// The same kind of anchor for a range of the source's text.
    static ObjectPtr createPositionAnchor(int first, int last, const ObjectPtr& source);

    static ObjectPtr makeObjectByInfo(std::string_view record);

    /// The file name of the picture that goes with an entry and its links, else of a stand-in.
    static std::string getIllustrativePicture(const ObjectList& anchors, const ObjectPtr& entry);

private:
    /// The callback may well show an empty hit list.
    struct SearchOutcome {
        bool shown = false;
        bool foundNothing = false;
    };
    static SearchOutcome searchAndShow(TextRef text, const COptionsSearch& options,
                                       bool textIsEncoded, bool allowRussianKeyboard);

    static inline int guardActiveStartIncrementalQuery_ = 0;
    static inline int wantedIncrementalResults_ = 0;
};
