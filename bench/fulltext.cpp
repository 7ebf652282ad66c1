// A ranked full-text search for one word, up to the list of all its hits. FTS5 hands out the row
// numbers in the order of their rank.

#include <cstdlib>
#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/sqlite.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kWords = 501;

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

bench::Costs measureFulltext() {
    const bench::WordListLibrary library;
    Fts5 peer(library.sqlitePath());
    const std::vector<std::string> words = bench::headwordWords(kWords);
    return {
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(words[index]); }),
        bench::medianMicroseconds(kWords, [&](int index) { peer.countHits(words[index]); }), "us"};
}

bench::Costs measureFrequentWord() {
    const bench::WordListLibrary library;
    Fts5 peer(library.sqlitePath());
    const std::string word = "the";
    const int expected = peer.countHits(word);
    bench::require(std::abs(bench::countOurHits(word) - expected) <= expected / 100,
                   "both find much the same entries");
    return bench::race([&] { bench::countOurHits(word); }, [&] { peer.countHits(word); });
}

const bench::Row kFulltext("fulltext", "FTS5", 10.0, measureFulltext);
const bench::Row kFrequent("fulltext-frequent", "FTS5", 3.0, measureFrequentWord);

}  // namespace
