#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/strings/textref.h"

class WordSearcher;
struct S_search_str;

/// Answers by reading an entry what its book's index cannot tell: whether a phrase is in it, where
/// the hits are, what stands around them.
///
/// Queries and entries are in the books' encoding. A position is the offset of a word's first byte
/// in the entry; for a phrase or a chain of nearby words, that of the word that completes it.
class staticFullText {
public:
    staticFullText() = delete;

    /// The searcher that suits the item, set up but not prepared.
    static std::unique_ptr<WordSearcher> getNewWordSearcher(const S_search_str& item);

    /// A book keeps a word with a plain apostrophe whole and splits it at a typographic one. For a
    /// word, literal or chain of the query with an apostrophe of either kind inside a word: its
    /// text with the word's parts apart, as a book with the typographic one holds it; else nothing.
    static std::string wordsAroundApostrophes(const S_search_str& item);

    /// The `kNorm...` flags under which the item's words are compared.
    static int getNormRules(const S_search_str& item);

    /// Whether the item occurs in the text, where a word of the item with an apostrophe also
    /// stands for the run of its parts. Markup and punctuation between words do not matter.
    static bool postProcessSearch(const S_search_str& item, TextRef text);

    /// Whether the two-byte codes all occur before the text's first link target, each as often as
    /// it is listed.
    static bool postProcessSearch(std::span<const long> codes, TextRef text, bool titleOnly);

    /// Appends the positions of the hits of each of the query's items in turn, ignoring case. What
    /// stands before the last quoted phrase is left out. A word with an apostrophe is also found
    /// as the phrase of its parts.
    static void findQueryFulltextSearchResults(std::vector<int>& positions, TextRef query,
                                               TextRef text);

    /// These replace `positions` by those of the words that a searcher accepts: the given one, a
    /// `WordlistSearcher` or a `SubstringWordlistSearcher`.
    static void findWordFulltextSearchResults(std::vector<int>& positions, TextRef searchString,
                                              TextRef text, std::unique_ptr<WordSearcher> searcher);
    static void findFullwordsFulltextSearchResults(std::vector<int>& positions,
                                                   TextRef searchString, TextRef text);
    static void findSubstringsFulltextSearchResults(std::vector<int>& positions,
                                                    TextRef searchString, TextRef text);

    /// For two Latin-1 words with the same search form: whether they also agree in their umlauts
    /// and sharp s, or in their case. With `prefixOnly` the text may be the longer one. `end` gets
    /// the place in the text where the comparison stopped. A null word agrees with any.
    static bool matchingUmlauts(const char* pattern, const char* text, bool prefixOnly,
                                const char** end = nullptr);
    static bool matchingCaseSensitive(const char* pattern, const char* text, bool prefixOnly,
                                      const char** end = nullptr);

    /// An excerpt, as entry markup, of what stands around the first hits of any of the search
    /// words. `wordsBefore` includes the hit. Empty without a hit.
    static std::string fulltextSearchContext(int wordsBefore, int wordsAfter, int maximumHits,
                                             TextRef searchWords, TextRef text);
    static std::string fulltextSearchContextWithoutTitle(int wordsBefore, int wordsAfter,
                                                         int maximumHits, TextRef searchWords,
                                                         TextRef text);

    /// The text without the markup that an excerpt cannot show.
    static std::string cleanUTFData(TextRef text);
};
