// A query of one word written many times over, as a link or a stored search may hold it, in each
// way of searching that filters or joins its words differently. Its cost must grow with its length
// and not faster.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/harness.h"
#include "bench/wordlistlibrary.h"
#include "facade/databasesearchinterface.h"
#include "facade/query/queryobject.h"

namespace {

struct Mode {
    const char* name;
    /// Written `times` times over.
    const char* word;
    bool caseSensitive = false;
    bool phonetic = false;
    bool fullText = false;
    /// The whole query stands in quotes.
    bool quoted = false;
    /// Stand between the words, one after the other.
    std::string_view joints = " ";
};

constexpr Mode kModes[] = {
    {.name = "plain", .word = "Haus"},
    {.name = "case", .word = "Haus", .caseSensitive = true},
    {.name = "phonetic case", .word = "Haus", .caseSensitive = true, .phonetic = true},
    {.name = "prefix phonetic case", .word = "Ha*", .caseSensitive = true, .phonetic = true},
    {.name = "quoted full text", .word = "Haus", .fullText = true, .quoted = true},
    {.name = "quoted words full text", .word = "\"Haus\"", .fullText = true},
    {.name = "near", .word = "Haus", .joints = "#"},
    {.name = "near case", .word = "Haus", .caseSensitive = true, .joints = "#"},
    {.name = "near and case", .word = "Haus", .caseSensitive = true, .joints = "# "},
};

constexpr int kShorter = 1'000;
constexpr int kLonger = 10'000;

COptionsSearch optionsOf(const Mode& mode) {
    COptionsSearch options;
    options.setCaseSensitiveSearch(mode.caseSensitive);
    options.setPhoneticSearch(mode.phonetic);
    options.setFullTextSearch(mode.fullText);
    return options;
}

int countHits(const std::string& query, const COptionsSearch& options) {
    const ObjectPtr handle = DatabaseSearchInterface::searchAndReturnObject(query, options, false);
    auto* found = handle.as<QueryObject>();
    return found ? found->queryResults().count() : 0;
}

std::string repeated(const Mode& mode, int times) {
    std::string query = mode.quoted ? "\"" : "";
    for (int time = 0; time < times; ++time) {
        if (time > 0) query += mode.joints[(time - 1) % mode.joints.size()];
        query += mode.word;
    }
    return mode.quoted ? query + '"' : query;
}

bench::Costs measureLongQuery() {
    const bench::WordListLibrary library;
    bench::Costs worst{0, 1};
    for (const Mode& mode : kModes) {
        const COptionsSearch options = optionsOf(mode);
        const std::string shorter = repeated(mode, kShorter);
        const std::string longer = repeated(mode, kLonger);
        const int hits = countHits(shorter, options);
        bench::require(
            countHits(longer, options) == hits,
            std::string("a word finds the same entries however often it stands, ") + mode.name);
        const bench::Costs costs = bench::race([&] { countHits(longer, options); },
                                               [&] { countHits(shorter, options); }, 3);
        std::fprintf(stderr, "long-query %-24s %6d hits %10.2f / %8.2f ms = %6.2f\n", mode.name,
                     hits, costs.ours, costs.peer, costs.ours / costs.peer);
        if (costs.ours / costs.peer > worst.ours / worst.peer) worst = costs;
    }
    return worst;
}

// Ten times the words take ten times the instructions. Their hits no longer fit the caches, and
// ranking them takes a little more than linear time: some 15 to 20 times the cost on a busy
// machine. A cost that grew with the square of the length would be more than a hundred times.
// The row gives the way of searching whose cost grew most.
const bench::Row kLongQuery("long-query", "1000 words", 30.0, measureLongQuery);

}  // namespace
