/*
 * Draws queries from the word list and puts them to our search, timed or counted. Each drawing
 * function starts its own generator from the same seed, so equal calls give equal queries and two
 * libraries can be compared on them; a draw that does not fit is repeated, and the same word may
 * come twice. The searches take no library as an argument, so the caller sets up a WordListLibrary
 * first and keeps it while they run. Each result is checked for its kind, because a search that
 * went another way or found nothing would only look fast.
 */
#include "bench/lookups.h"

#include <algorithm>
#include <random>

#include "base/util/ascii.h"
#include "bench/harness.h"
#include "bench/wordlist.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"

namespace bench {
namespace {

/// A longer text starts an ordinary search.
constexpr std::size_t kLongestPrefix = 4;
constexpr std::size_t kLongestTypedWord = 8;

}  // namespace

std::vector<std::string> typedPrefixes(int count) {
    std::mt19937 random(1);
    std::vector<std::string> prefixes;
    while (prefixes.size() < static_cast<std::size_t>(count)) {
        const auto& word = wordList()[random() % wordList().size()];
        const std::string prefix =
            ascii::uppered(word.headword.substr(0, 1 + random() % kLongestPrefix));
        const bool isLetters =
            std::ranges::all_of(prefix, [](char c) { return c >= 'A' && c <= 'Z'; });
        // Prefixes from Z on are left out, "Z" itself included, as too few headwords may follow
        // them for the full list that keystrokeMicroseconds requires.
        if (!prefix.empty() && isLetters && prefix < "Z") prefixes.push_back(prefix);
    }
    return prefixes;
}

double keystrokeMicroseconds(const std::vector<std::string>& prefixes) {
    COptionsSearch options;
    options.setIncrementalSearch(true);
    options.setIncrementalExpectedResults(kHeadwordLines);

    return medianMicroseconds(static_cast<int>(prefixes.size()), [&](int index) {
        // A new state for each call, so that no search builds on the prefix before it.
        DatabaseSearchInterface::IncrementalState state;
        const ObjectPtr handle = DatabaseSearchInterface::startIncrementalQuery(
            prefixes[index], options, kHeadwordLines, state);
        auto* query = handle.as<QueryObject>();
        require(query && query->isIncrementalSearchResult(), "a prefix lists headwords");

        // As the hit list takes a row to draw it.
        int titles = 0;
        for (const ObjectPtr& line : query->queryResults())
            titles += !listedTitle(line).empty() && listedEntryPoint(line) != 0;
        require(titles == kHeadwordLines, "our list is full");
    });
}

std::vector<std::string> typedWords(int count) {
    std::mt19937 random(1);
    std::vector<std::string> words;
    constexpr std::size_t kLengths = kLongestTypedWord - kLongestPrefix;
    while (words.size() < static_cast<std::size_t>(count)) {
        const auto& headword = wordList()[random() % wordList().size()].headword;
        // Asks for 4 + 1 + 0 to 3, so 5 to 8 bytes. substr stops at the end of a shorter headword,
        // and the check below then drops a word of 4 bytes or fewer.
        const std::string word(headword.substr(0, kLongestPrefix + 1 + random() % kLengths));
        if (word.size() > kLongestPrefix && std::ranges::all_of(word, isLetter))
            words.push_back(word);
    }
    return words;
}

double typedSearchMicroseconds(const std::vector<std::string>& words) {
    // As the search bar sets them.
    COptionsSearch options;
    options.setIncrementalSearch(true);
    options.setTruncatedSearch(true);
    options.setIncrementalExpectedResults(kHeadwordLines);

    return medianMicroseconds(static_cast<int>(words.size()), [&](int index) {
        const ObjectPtr handle =
            DatabaseSearchInterface::searchAndReturnObject(words[index], options, false);
        auto* query = handle.as<QueryObject>();
        require(query && !query->isIncrementalSearchResult() && query->queryResultsCnt() > 0,
                "a typed word finds the headwords that begin with it");
    });
}

// Takes the longest all-letter word of a random headword and draws again if it has fewer than 5
// bytes. Of equally long words the first stays: "house of cards" gives "house".
std::vector<std::string> headwordWords(int count) {
    constexpr std::size_t kShortestWord = 5;
    std::mt19937 random(1);
    std::vector<std::string> words;
    while (words.size() < static_cast<std::size_t>(count)) {
        std::string_view rest = wordList()[random() % wordList().size()].headword;
        std::string_view longest;
        while (!rest.empty()) {
            const std::string_view word = rest.substr(0, rest.find(' '));
            if (word.size() > longest.size() && std::ranges::all_of(word, isLetter)) longest = word;
            // The last word has no space after it, so the step is held to what is left;
            // remove_prefix past the end is undefined.
            rest.remove_prefix(std::min(word.size() + 1, rest.size()));
        }
        if (longest.size() >= kShortestWord) words.emplace_back(longest);
    }
    return words;
}

int countOurHits(const std::string& word) {
    COptionsSearch options;
    options.setFullTextSearch(true);
    const ObjectPtr handle = DatabaseSearchInterface::searchAndReturnObject(word, options, false);
    auto* query = handle.as<QueryObject>();
    require(query && query->isRelevanceSearchResult(), "we find and rank " + word);
    return query->queryResults().count();
}

}  // namespace bench
