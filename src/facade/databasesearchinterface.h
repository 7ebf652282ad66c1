#pragma once

#include <string_view>

#include "base/strings/textref.h"
#include "objects/core/objectptr.h"

class COptionsSearch;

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

private:
    static inline int guardActiveStartIncrementalQuery_ = 0;
    static inline int wantedIncrementalResults_ = 0;
};
