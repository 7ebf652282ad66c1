/*
 * Checks query items against the text of an entry by sending the entry's words, one by one and in
 * search form, through a `WordSearcher` chosen for the item. The searcher must get its norm rules
 * before it is prepared, and then the words in text order, since the searchers for several words
 * remember the latest ones. One group of functions stops at the first hit and answers yes or no;
 * the other reads to the end and collects positions. Both make a second attempt for words with an
 * apostrophe inside, because a book may hold such a word as several.
 */
#include "search/fulltext/staticfulltext.h"

#include <algorithm>
#include <ranges>

#include "base/encoding/bookcode.h"
#include "config/options/optionssearch.h"
#include "search/fulltext/phrasesearchers.h"
#include "search/fulltext/wordlistsearchers.h"
#include "search/query/searchvalues.h"
#include "search/text/splittext.h"
#include "search/text/wordextractor.h"

namespace {

/// The typographic apostrophe, which a book's word does not hold.
constexpr int kApostrophe = 0x2019;

// The order of the tests decides. For one word, a parsed pattern goes before a single wildcard
// character, and that before a plain comparison. One word that has '*' or '?' in its text but
// neither of those set falls through to the phrase searcher with wildcards, as a phrase of one
// word.
std::unique_ptr<WordSearcher> searcherFor(const S_search_str& item) {
    const bool isOneWord =
        findInBookText(item.text, PhraseWordSearcher::kSeparators) == item.text.npos;
    const bool hasWildcards = findInBookText(item.text, "*?") != item.text.npos;

    if (isOneWord) {
        if (item.wildcards) return std::make_unique<WildcardWordSearcher>();
        if (item.wildcardChar) return std::make_unique<PostfixWildcardWordSearcher>();
        if (!hasWildcards) return std::make_unique<WordSearcher>();
    } else if (item.op == S_search_str::opNearbyText) {
        if (hasWildcards) return std::make_unique<NearbyWithWildcardsWordSearcher>();
        return std::make_unique<NearbyWordSearcher>();
    }
    if (hasWildcards) return std::make_unique<PhraseWithWildcardsWordSearcher>();
    return std::make_unique<PhraseWordSearcher>();
}

/// Reads on to the next word that the searcher accepts. False at the end of the text.
bool findNextHit(WordExtractor& extractor, WordSearcher& searcher) {
    for (std::string word; extractor.extractWord(word) > 0;) {
        // A word may have an empty search form, which `compareWord` does not accept. The extractor
        // keeps its place after a hit, so a caller can ask it for the hit's position and call
        // again for the next one.
        const std::string form = searcher.normalized(word);
        if (!form.empty() && searcher.compareWord(form)) return true;
    }
    return false;
}

/// A searcher for the item's text that compares under `rules`.
std::unique_ptr<WordSearcher> preparedSearcher(const S_search_str& item, int rules) {
    std::unique_ptr<WordSearcher> searcher = staticFullText::getNewWordSearcher(item);
    // Has to come before the preparation, which already normalizes the item's text under these
    // rules. Otherwise the query and the entry's words would be in different forms.
    searcher->normRules_ = rules;
    searcher->prepareSearchString(item.text);
    return searcher;
}

bool holdsLiteral(const S_search_str& item, TextRef text) {
    const std::unique_ptr<WordSearcher> searcher =
        preparedSearcher(item, staticFullText::getNormRules(item));
    WordExtractor extractor(text);
    return findNextHit(extractor, *searcher);
}

/// For each word of the item with an apostrophe inside, the phrase of its parts.
std::vector<std::string> partPhrases(const S_search_str& item) {
    std::vector<std::string> phrases;
    if (item.op != S_search_str::opLiteral && item.op != S_search_str::opNearbyText) {
        if (std::string parts = staticFullText::wordsAroundApostrophes(item); !parts.empty())
            phrases.push_back(std::move(parts));
        return phrases;
    }
    // Each piece is wrapped as a literal, which needs no key to be taken apart. "rock'n'roll band"
    // gives the single phrase "rock n roll", as "band" has no apostrophe.
    for (const auto piece : std::views::split(std::string_view(item.text), ' ')) {
        const S_search_str word{.text = std::string(piece.begin(), piece.end()),
                                .op = S_search_str::opLiteral};
        if (std::string parts = staticFullText::wordsAroundApostrophes(word); !parts.empty())
            phrases.push_back(std::move(parts));
    }
    return phrases;
}

/// For each word, how many words from it on are the parts of one of the phrases, one after
/// another, and so count as one word; 1 where no such run begins.
std::vector<std::size_t> partRuns(const std::vector<std::string>& words,
                                  const std::vector<std::string>& phrases, int rules) {
    std::vector<std::size_t> runs(words.size(), 1);
    for (const std::string& phrase : phrases) {
        const std::size_t count = std::ranges::count(phrase, ' ') + 1;
        const std::unique_ptr<WordSearcher> searcher =
            preparedSearcher({.text = phrase, .op = S_search_str::opLiteral}, rules);
        for (std::size_t last = 0; last < words.size(); ++last) {
            // A phrase is reported at its last word, so its run begins `count` - 1 words earlier:
            // with three parts and a hit at index 3, `runs[1]` becomes 3. The comparison stands
            // first because the searcher must see every word to keep its window right; the second
            // test keeps the unsigned subtraction from wrapping. Where two phrases begin at one
            // word, the longer run wins.
            if (searcher->compareWord(words[last]) && last + 1 >= count)
                runs[last + 1 - count] = std::max(runs[last + 1 - count], count);
        }
    }
    return runs;
}

bool standsForWords(const S_search_str& item) {
    return item.op == S_search_str::opNearbyText || item.op == S_search_str::opLiteral ||
           item.op == S_search_str::opExactTerm || item.op == S_search_str::opPrefixTerm;
}

}  // namespace

std::unique_ptr<WordSearcher> staticFullText::getNewWordSearcher(const S_search_str& item) {
    std::unique_ptr<WordSearcher> searcher = searcherFor(item);
    // For a literal, `value` holds flags and not a distance. That does no harm, since only the
    // nearby searchers take a distance, and they are chosen for `opNearbyText` alone.
    searcher->setDistance(item.value);
    searcher->setWildcard(item.wildcardChar);
    // The pointer leads into the item, but the searcher that uses it keeps a copy, so it may
    // outlive the item.
    searcher->setWildcardParts(item.wildcards ? &*item.wildcards : nullptr);
    return searcher;
}

std::string staticFullText::wordsAroundApostrophes(const S_search_str& item) {
    const bool isWord =
        (item.op == S_search_str::opExactTerm || item.op == S_search_str::opPrefixTerm) &&
        !item.key.empty() && !item.key.starts_with('!');
    const bool isText = item.op == S_search_str::opLiteral || item.op == S_search_str::opNearbyText;
    if (!isWord && !isText) return {};
    // A blank between the parts of a word around apostrophes of either kind; the others go.
    std::string words;
    // A blank is put in only where apostrophes stand between two characters of the same word.
    // Those at a word's beginning or end vanish without a split, so "dogs' home" yields nothing,
    // and two in a row make one blank.
    bool isSplit = false;
    bool inWord = false;
    bool afterApostrophe = false;
    const std::string_view text = item.text;
    for (std::size_t i = 0; i < text.size();) {
        // A lead byte at the very end counts as a single byte, so that `decode` never reads past
        // the text.
        const std::size_t length = bookcode::isLead(text[i]) && i + 1 < text.size() ? 2 : 1;
        const bool isApostrophe =
            length == 1 ? text[i] == '\'' : bookcode::decode(text[i], text[i + 1]) == kApostrophe;
        const bool isBlank = length == 1 && text[i] == ' ';
        if (!isApostrophe && !isBlank && inWord && afterApostrophe) {
            words += ' ';
            isSplit = true;
        }
        if (!isApostrophe) {
            words += text.substr(i, length);
            inWord = !isBlank;
        }
        afterApostrophe = isApostrophe;
        i += length;
    }
    if (!isSplit) return {};
    // A plain prefix search has left its wildcard out of the text.
    if (isWord && !item.wildcards && item.wildcardChar) words += item.wildcardChar;
    return words;
}

int staticFullText::getNormRules(const S_search_str& item) {
    // The flag is tested for literals only, because `value` is the distance in a nearby item.
    const bool keepsCase =
        item.op == S_search_str::opLiteral && (item.value & S_search_str::kCaseSensitive);
    return keepsCase ? kNormIndexKey | kNormKeepLower : kNormIndexKey;
}

bool staticFullText::postProcessSearch(const S_search_str& item, TextRef text) {
    if (text.empty()) return false;
    if (holdsLiteral(item, text)) return true;
    // A book with the typographic apostrophe holds a word with one as several. Where the text
    // has the parts of such a word one after another, they count as that word, and the item is
    // checked once more with its words whole, so that a chain keeps its distance and order.
    const std::vector<std::string> phrases = partPhrases(item);
    if (phrases.empty()) return false;
    const int rules = getNormRules(item);
    // All words are needed before the second pass, because a run becomes known only at its last
    // part.
    const std::vector<std::string> words = searchFormsOfWords(text, rules);
    const std::vector<std::size_t> runs = partRuns(words, phrases, rules);
    const std::unique_ptr<WordSearcher> searcher = preparedSearcher(item, rules);
    // Hands over a run as one joined form and then skips its parts, so it takes up one place in
    // the searcher's window. A run is at least 1 long, which keeps the loop moving, and ends
    // within `words`, as it was found at an existing last word.
    for (std::size_t first = 0; first < words.size(); first += runs[first]) {
        std::string form;
        for (std::size_t next = first; next < first + runs[first]; ++next)
            form += words[next];
        if (searcher->compareWord(form)) return true;
    }
    return false;
}

bool staticFullText::postProcessSearch(std::span<const long> codes, TextRef text, bool titleOnly) {
    if (text.isNull()) return false;
    // Works as a multiset: each character read strikes out one copy, so a code listed twice has to
    // occur twice. Without codes, any text that is not null passes.
    std::vector<long> missing(codes.begin(), codes.end());
    WordExtractor extractor(text, titleOnly);
    std::string character;
    while (!missing.empty() && extractor.extractSpecialCharacters(character) > 0) {
        const auto found = std::ranges::find(missing, bookcode::joinBytes(character));
        if (found != missing.end()) missing.erase(found);
    }
    return missing.empty();
}

void staticFullText::findQueryFulltextSearchResults(std::vector<int>& positions, TextRef query,
                                                    TextRef text) {
    COptionsSearch options;
    C_search_values parsed;
    parsed.parse_search_values(std::string(query).c_str(), &options);

    // A phrase comes as its words and then as one literal, which marks it as a whole.
    const std::vector<S_search_str>& items = parsed.items;
    // The base of a reverse iterator is the element after the one found, so the span below starts
    // just behind the last `opPhrase`: with that at index 2 of four items, only index 3 is
    // searched. Without a phrase the base is the beginning, and no item is skipped.
    const auto lastPhrase =
        std::ranges::find(items.rbegin(), items.rend(), S_search_str::opPhrase, &S_search_str::op);

    std::vector<int> hits;
    for (const S_search_str& item : std::span(lastPhrase.base(), items.end())) {
        if (!standsForWords(item)) continue;
        // `hits` is emptied by this call, so both insertions append only new finds. The positions
        // stay grouped by item, are not sorted, and can repeat.
        findWordFulltextSearchResults(hits, item.text, text, getNewWordSearcher(item));
        positions.insert(positions.end(), hits.begin(), hits.end());
        const bool isNearby = item.op == S_search_str::opNearbyText;
        const S_search_str phrase{.text = wordsAroundApostrophes(item),
                                  .value = isNearby ? item.value : 0,
                                  .op = isNearby ? item.op : S_search_str::opLiteral};
        if (phrase.text.empty()) continue;
        findWordFulltextSearchResults(hits, phrase.text, text, getNewWordSearcher(phrase));
        positions.insert(positions.end(), hits.begin(), hits.end());
    }
}

void staticFullText::findWordFulltextSearchResults(std::vector<int>& positions,
                                                   TextRef searchString, TextRef text,
                                                   std::unique_ptr<WordSearcher> searcher) {
    positions.clear();
    // Replaces the rules the searcher came with, so case is ignored here even for a case-sensitive
    // literal. The searcher must not be null, and is used up by the call.
    searcher->normRules_ = kNormIndexKey;
    searcher->prepareSearchString(searchString);
    for (WordExtractor extractor(text); findNextHit(extractor, *searcher);)
        positions.push_back(extractor.getLastWordStartPosition());
}

void staticFullText::findFullwordsFulltextSearchResults(std::vector<int>& positions,
                                                        TextRef searchString, TextRef text) {
    findWordFulltextSearchResults(positions, searchString, text,
                                  std::make_unique<WordlistSearcher>());
}

void staticFullText::findSubstringsFulltextSearchResults(std::vector<int>& positions,
                                                         TextRef searchString, TextRef text) {
    findWordFulltextSearchResults(positions, searchString, text,
                                  std::make_unique<SubstringWordlistSearcher>());
}
