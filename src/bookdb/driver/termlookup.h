#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bookdb/driver/hitfilter.h"
#include "bookdb/driver/searchedindex.h"
#include "storage/tables/languages.h"

class C_LexDescription;
class C_result_list;
class SpecialWildcards;
class WildcardKeys;
struct S_search_str;

/// Finds the occurrences of one term of a query in an index of the current book. All operations
/// add to the list of that term.
class TermLookup {
public:
    TermLookup(C_LexDescription& registry, SearchedIndex& index, const HitFilter& filter,
               int termNumber, C_result_list& hits, WildcardKeys* wildcardKeys = nullptr,
               std::vector<E_Language>* languagesWithoutSuffixes = nullptr);

    /// A word, a field or a raw key, whole or with wildcards.
    void fillResultList(const S_search_str& item);

    /// The word without one ending after the other, and all that begin like the last of these.
    /// A language whose rules are missing is looked for once a query where it keeps them, not once
    /// a word and book.
    void searchWithRemovedSuffixes(S_search_str item);

    /// The word as `fillResultList` finds it, followed by what `searchWithRemovedSuffixes` adds.
    void fillTruncated(const S_search_str& item);

    /// The words of the book's lexicon that sound like the word. False when the search is not
    /// `phonetic` or the book has no lexicon.
    bool searchThroughAutomat(const S_search_str& item, bool phonetic);

    void fillResultListWithTimeRange(const S_search_str& item);
    void fillResultListWithExactTime(const S_search_str& item);
    void fillResultListWithBirthday(const S_search_str& item);

private:
    /// A word that begins with a wildcard: the keys it matches come from the query's earlier
    /// terms, or from the book's lexicon, or else from a walk over the whole index.
    void fillWithLeadingWildcard(const SpecialWildcards& pattern, int weight);
    /// The keys that the lexicon holds for the pattern, unless it has none or too many.
    bool lexiconKeys(const SpecialWildcards& pattern, std::vector<std::string>& keys);

    /// Makes the suffix rules of the book's language current. False where it has none.
    bool chooseSuffixRules();
    /// Whether the lookups of `fillTruncated` are the word and then the words that begin with it,
    /// which one walk finds.
    bool isWordThenLongerWords(const S_search_str& item);
    void fillWordAndLongerWords(const S_search_str& item);

    void searchForAutomatWordList();
    void insert(SearchedIndex::Record record, unsigned matchTypeOffset, int weight);

    C_LexDescription& registry_;
    SearchedIndex& index_;
    const HitFilter& filter_;
    int bookId_;
    int termNumber_;
    C_result_list& hits_;
    WildcardKeys* wildcardKeys_;
    std::vector<E_Language>* languagesWithoutSuffixes_;
};
