// A ranked full-text search for one word, up to the list of all its hits. FTS5 hands out the row
// numbers in the order of their rank, which is of the same kind as ours: an occurrence in the title
// counts 10, one in the text 1, taken from the postings alone.

#include <cstdlib>
#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/sqlite.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kWords = 501;

constexpr int kTitleWeight = 10;

/// Lower ranks come first.
void rankByOccurrences(const Fts5ExtensionApi* api, Fts5Context* context, sqlite3_context* result,
                       int, sqlite3_value**) {
    int occurrences = 0;
    if (api->xInstCount(context, &occurrences) != SQLITE_OK)
        return sqlite3_result_error_code(result, SQLITE_ERROR);
    int weight = 0;
    for (int index = 0; index < occurrences; ++index) {
        int phrase = 0;
        int column = 0;
        int offset = 0;
        api->xInst(context, index, &phrase, &column, &offset);
        weight += column == 0 ? kTitleWeight : 1;
    }
    sqlite3_result_int(result, -weight);
}

class Fts5 {
public:
    explicit Fts5(const std::string& path) : database_(path) {
        fts5_api* api = nullptr;
        database_.prepare("SELECT fts5(?1)");
        database_.bindPointer(1, &api, "fts5_api_ptr").nextRow();
        bench::require(api && api->xCreateFunction(api, "occurrences", nullptr, rankByOccurrences,
                                                   nullptr) == SQLITE_OK,
                       "FTS5 takes a rank function");
        database_.execute("BEGIN");
        // Named in the order, the function is called once a row; set up as the table's rank, FTS5
        // would take more than twice the time for the same rows in the same order.
        database_.prepare(
            "SELECT rowid FROM entries WHERE entries MATCH ?1 ORDER BY occurrences(entries)");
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

const bench::Row kFulltext("fulltext", "FTS5", 2.0, measureFulltext);
const bench::Row kFrequent("fulltext-frequent", "FTS5", 1.0, measureFrequentWord);

}  // namespace
