/*
 * Starts incremental searches, finds the line that fits a typed text and scrolls the alphabetical
 * list. Texts and titles are compared as normalised index keys, not as typed. A start yields
 * either the alphabetical list, which can name its fitting line, or an ordinary hit list, where a
 * binary search looks for it; both ways lead through locateKey(). A counter turns away a start
 * that is made while another is still running.
 */
#include <algorithm>
#include <optional>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "facade/databasesearchinterface.h"
#include "facade/headwords/incsearchresults.h"
#include "facade/localdatabasecallback.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr std::size_t kMaxTextLength = 511;

/// Only a book's very first entry lies this low.
constexpr std::uint32_t kLastOpeningEntryPoint = 4;

// Lowers the counter on every way out of the scope, early returns and exceptions included. A copy
// would lower it twice, so copying is ruled out.
class RaisedGuard {
public:
    explicit RaisedGuard(int& guard) : guard_(++guard) {}
    RaisedGuard(const RaisedGuard&) = delete;
    RaisedGuard& operator=(const RaisedGuard&) = delete;
    ~RaisedGuard() { --guard_; }

private:
    int& guard_;
};

// The type tells how the text is encoded, so that typed text and book titles become comparable
// keys.
std::string keyOf(std::string_view text, E_CharType type) {
    return C_UCS_UTF::normWord(text.substr(0, kMaxTextLength), kNormIndexKey, type);
}

/// The first line that is not below the key, else the last. Empty when a line has no object.
std::optional<int> findLine(const ObjectList& lines, const std::string& key) {
    int low = 0;
    int high = lines.count() - 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (isUnlisted(lines[middle])) return std::nullopt;
        if (keyOf(listedTitle(lines[middle]), kCharBook) < key) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

/// How many bytes at the front of the title spell the start of the key.
int matchLengthOf(std::string_view title, std::string_view key) {
    std::size_t length = 0;
    while (length < title.size()) {
        const std::size_t width = bookcode::isLead(title[length]) ? 2 : 1;
        // A title that ends in the middle of a two-byte character stops the count in front of it.
        if (length + width > title.size()) break;

        const int character = C_UCS_UTF::UTF2UCS(bookcode::joinBytes(title.substr(length, width)));
        unsigned char second = 0;
        const int first = C_UCS_UTF::GetNormChar(character, kNormIndexKey, second);
        std::string letters;
        if (first != 0) letters += static_cast<char>(first);
        if (first != 0 && second != 0) letters += static_cast<char>(second);
        // A character may stand for no key letter, one or two. One without a letter fits anywhere
        // and is counted: if "-" is such a character, the title "a-b" matches the key "ab" with 3
        // bytes. One with two letters counts only when the key has both.
        if (!key.starts_with(letters)) break;

        key.remove_prefix(letters.size());
        length += width;
    }
    return static_cast<int>(length);
}

bool locateKey(const std::string& key, const ObjectPtr& handle, int& matchLength, int& lineIndex,
               int index) {
    // Reset first, so that a failure leaves zeros behind.
    matchLength = lineIndex = 0;
    QueryObject* query = handle.as<QueryObject>();
    if (!query) return false;
    const ObjectList& lines = query->queryResults();
    if (lines.empty()) return false;
    // An empty key fits the first line with a match length of 0.
    if (key.empty()) return true;

    // An index of -1 asks for the search; any other is forced into the list, so 12 becomes 9 when
    // there are ten lines.
    const std::optional<int> line =
        index == -1 ? findLine(lines, key) : std::clamp(index, 0, lines.count() - 1);
    // findLine() never looks at the last line while it searches, and a given index has not been
    // looked at either, so the object is checked here.
    if (!line || isUnlisted(lines[*line])) return false;
    lineIndex = *line;
    matchLength = matchLengthOf(listedTitle(lines[*line]), key);
    return true;
}

const IncSearchResults* incrementalListOf(const ObjectPtr& handle) {
    const QueryObject* query = handle.as<QueryObject>();
    return query && query->isIncrementalSearch() ? query->incrementalList() : nullptr;
}

}  // namespace

ObjectPtr DatabaseSearchInterface::startIncrementalQuery(TextRef text,
                                                         const COptionsSearch& options, int wanted,
                                                         IncrementalState& state) {
    // A refused call returns before it touches the state.
    if (guardActiveStartIncrementalQuery_ > 0 || !options.isIncrementalSearch()) return {};
    const RaisedGuard guard(guardActiveStartIncrementalQuery_);
    state.total = 0;

    // The callback may take up the wish, but it has the last word.
    wantedIncrementalResults_ = wanted;
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    wantedIncrementalResults_ = callback ? callback->countLinesInCurrentIncrementalSearch() : 0;

    ObjectPtr handle = QueryObject::query(text, options, true, false, true, false);
    const QueryObject* query = handle.as<QueryObject>();
    if (!query || !query->foundList()) return {};

    // An incremental search can still bring an ordinary list, so the kind of list decides here,
    // not the options.
    if (const IncSearchResults* list = query->incrementalList()) {
        // Unlike the typed text, the list's is in the books' encoding.
        locateKey(keyOf(list->getRealSearchString(), kCharBook), handle, state.matchLength,
                  state.lineIndex, list->getFittingResultIndex());
        state.total = list->getTotalEntriesCnt();
        wasFirstOrLast(handle, state.first, state.last);
    } else {
        incrementalSearchInQueryResults(text, handle, state.matchLength, state.lineIndex);
        state.total = static_cast<int>(query->foundList()->totalResultCount());
    }
    return handle;
}

bool DatabaseSearchInterface::incrementalSearchInQueryResults(std::string_view text,
                                                              const ObjectPtr& query,
                                                              int& matchLength, int& lineIndex,
                                                              int index) {
    return locateKey(keyOf(text, kCharLatin1), query, matchLength, lineIndex, index);
}

int DatabaseSearchInterface::getScrollRangeOfIncrementalQuery(const ObjectPtr& query) {
    // The range is the same for all lists; the handle only decides whether there is one to scroll.
    return incrementalListOf(query) ? IncSearchResults::getScrollRange() : -1;
}

int DatabaseSearchInterface::getScrollPosOfIncrementalQuery(const ObjectPtr& query) {
    const IncSearchResults* list = incrementalListOf(query);
    return list ? list->getScrollPos() : -1;
}

void DatabaseSearchInterface::wasFirstOrLast(const ObjectPtr& handle, bool& first, bool& last) {
    // These answers stand for a handle without an incremental search.
    first = false;
    last = true;
    QueryObject* query = handle.as<QueryObject>();
    if (!query || !query->isIncrementalSearch()) return;

    const ObjectList& lines = query->queryResults();
    // With ten lines the end is reached at a scroll offset of 9 or more, while 8 leaves a line to
    // come.
    last = lines.count() - 1 <= query->searchOptions().getIncrementalScrollOffset();
    first = !lines.empty() && query->foundList() &&
            listedEntryPoint(lines[0]) <= kLastOpeningEntryPoint;
}

int DatabaseSearchInterface::scrollInIncrementalQuery(const ObjectPtr& handle, int lines,
                                                      ScrollTypes kind, bool& first, bool& last) {
    QueryObject* query = handle.as<QueryObject>();
    const int scrolled =
        query ? query->scrollInIncrementalList(lines, kind == kScrollToPosition) : 0;
    // Has to follow the scrolling, since it judges the lines now in the list.
    wasFirstOrLast(handle, first, last);
    return scrolled;
}
