// A ranked full-text search for one word, up to the list of all its hits. FTS5 hands out the row
// numbers in the order of their rank.

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/harness.h"
#include "bench/sqlite.h"
#include "bench/wordlist.h"
#include "bench/wordlistlibrary.h"
#include "facade/databasesearchinterface.h"
#include "facade/query/queryobject.h"

namespace {

constexpr int kWords = 501;

int countOurHits(const std::string& word) {
    COptionsSearch options;
    options.setFullTextSearch(true);
    const ObjectPtr handle = DatabaseSearchInterface::searchAndReturnObject(word, options, false);
    auto* query = handle.as<QueryObject>();
    bench::require(query && query->isRelevanceSearchResult(), "we find and rank " + word);
    return query->queryResults().count();
}

class Fts5 {
public:
    explicit Fts5(const std::string& path) : database_(path) {
        database_.execute("BEGIN");
        database_.prepare("SELECT rowid FROM entries WHERE entries MATCH ?1 ORDER BY rank");
    }

    int countHits(const std::string& word) {
        const std::string phrase = '"' + bench::toUtf8(word) + '"';
        int hits = 0;
        for (database_.restart().bindText(1, phrase); database_.nextRow();)
            ++hits;
        bench::require(hits > 0, "FTS5 finds every word");
        return hits;
    }

private:
    bench::Sqlite database_;
};

/// The longest word of each of some headwords, which is never an operator of either query language.
std::vector<std::string> headwordWords() {
    constexpr std::size_t kShortestWord = 5;
    const auto isLetter = [](unsigned char c) {
        return c >= 0xC0 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    };
    std::mt19937 random(1);
    std::vector<std::string> words;
    while (words.size() < kWords) {
        std::string_view rest = bench::wordList()[random() % bench::wordList().size()].headword;
        std::string_view longest;
        while (!rest.empty()) {
            const std::string_view word = rest.substr(0, rest.find(' '));
            if (word.size() > longest.size() && std::ranges::all_of(word, isLetter)) longest = word;
            rest.remove_prefix(std::min(word.size() + 1, rest.size()));
        }
        if (longest.size() >= kShortestWord) words.emplace_back(longest);
    }
    return words;
}

bench::Costs measureFulltext() {
    const bench::WordListLibrary library;
    Fts5 peer(library.sqlitePath());
    const std::vector<std::string> words = headwordWords();
    return {bench::medianMicroseconds(kWords, [&](int index) { countOurHits(words[index]); }),
            bench::medianMicroseconds(kWords, [&](int index) { peer.countHits(words[index]); }),
            "us"};
}

bench::Costs measureFrequentWord() {
    const bench::WordListLibrary library;
    Fts5 peer(library.sqlitePath());
    const std::string word = "the";
    const int expected = peer.countHits(word);
    bench::require(std::abs(countOurHits(word) - expected) <= expected / 100,
                   "both find much the same entries");
    return bench::race([&] { countOurHits(word); }, [&] { peer.countHits(word); });
}

const bench::Row kFulltext("fulltext", "FTS5", 10.0, measureFulltext);
const bench::Row kFrequent("fulltext-frequent", "FTS5", 3.0, measureFrequentWord);

}  // namespace
