#pragma once

#include <memory>

#include "base/strings/textref.h"
#include "bookdb/driver/searchmode.h"

class C_result_list;
class HighLevelDataBase;

/// Runs queries over the active books. `HighLevelDataBase` says what each kind of search does. No
/// index stays open between searches.
class SearchDriver {
public:
    using List = std::unique_ptr<C_result_list>;

    explicit SearchDriver(HighLevelDataBase& database) : database_(database) {}

    void restrictTo(std::shared_ptr<const C_result_list> hits) { restriction_ = std::move(hits); }

    void search(List& list, TextRef text, SearchMode mode);
    void simpleSearch(List& list, TextRef text);
    void prepareIncrementalSearch(List& list, TextRef text, int lines, int smartLevel);

private:
    struct Query;
    struct Pass;

    void listHeadwords(List& list, const Query& query, int lines, int smartLevel);
    void listAnnotatedEntries(List& list, const Query& query, const SearchMode& mode);
    void searchIndexes(List& list, const Query& query, const SearchMode& mode);
    void condense(C_result_list& hits, const Query& query);

    /// Both are false when an index cannot be opened.
    bool searchActiveBooks(const Query& query, const Pass& pass, C_result_list& hits);
    bool searchCurrentBook(const Query& query, const Pass& pass, C_result_list& hits);

    HighLevelDataBase& database_;
    std::shared_ptr<const C_result_list> restriction_;
    /// Whether the last full search was one for media.
    bool mediaSearch_ = false;
};
