#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "bookdb/driver/hitfilter.h"
#include "bookdb/driver/searchedindex.h"
#include "search/results/resultmanager.h"
#include "storage/tables/languages.h"

class C_search_values;
class WildcardKeys;
class HighLevelDataBase;
struct S_IndexFile;
struct S_search_str;

/// The evaluation of one query on one index of the current book.
class IndexQuery {
public:
    struct Settings {
        bool truncated = false;
        bool phonetic = false;
        bool mediaSearch = false;
        /// When given, only entries among these earlier hits are found.
        const C_result_list* restriction = nullptr;
        /// What words with a leading wildcard matched so far in the query, when it keeps them.
        WildcardKeys* wildcardKeys = nullptr;
        /// The languages whose suffix rules the query found missing, when it keeps them.
        std::vector<E_Language>* languagesWithoutSuffixes = nullptr;
    };

    IndexQuery(HighLevelDataBase& database, SearchedIndex& index, const Settings& settings);

    /// Appends the occurrences of the query's terms in the entries that satisfy it.
    void search_one_index(const C_search_values& query, const S_IndexFile& file,
                          C_result_list& hits);

private:
    /// Pushes the hits of the term. A word with an apostrophe is also found as the phrase of its
    /// parts, which is how a book holds it with a typographic apostrophe.
    void pushTerm(const S_search_str& item);
    void lookUp(const S_search_str& item);
    void applyOperator(const S_search_str& item);

    /// Keeps those hits of the top operand whose entry's text has the item's words.
    void postProcessLiteral(const S_search_str& item);
    bool entryContains(const S_search_str& item, const searchResult& hit);

    /// Pushes the restricting hits that lie in the range of this index or in the book's update.
    void initializeWithOldSearchResults(const S_IndexFile& file);

    HighLevelDataBase& database_;
    SearchedIndex& index_;
    Settings settings_;
    HitFilter filter_;
    ResultManager operands_;
    /// What each filter found in each entry so far, by its kind, value and text: a long query may
    /// filter by the same words after each of its terms.
    std::map<std::tuple<int, std::int32_t, std::string>, std::unordered_map<std::uint32_t, bool>>
        verdicts_;
    int termNumber_ = 0;
};
