// A query of one word written many times over, as a link or a stored search may hold it. Its cost
// must grow with its length and not faster.

#include <string>

#include "bench/harness.h"
#include "bench/wordlistlibrary.h"
#include "facade/databasesearchinterface.h"
#include "facade/query/queryobject.h"

namespace {

int countHits(const std::string& query) {
    const ObjectPtr handle =
        DatabaseSearchInterface::searchAndReturnObject(query, COptionsSearch(), false);
    auto* found = handle.as<QueryObject>();
    bench::require(found != nullptr, "a long query finds something");
    return found->queryResults().count();
}

std::string repeated(std::string_view word, int times) {
    std::string query;
    for (int time = 0; time < times; ++time)
        (query += word) += ' ';
    return query;
}

bench::Costs measureLongQuery() {
    const bench::WordListLibrary library;
    const std::string shorter = repeated("Haus", 1'000);
    const std::string longer = repeated("Haus", 10'000);
    const int hits = countHits(shorter);
    bench::require(hits > 1 && countHits(longer) == hits, "the word finds the same entries");
    return bench::race([&] { countHits(longer); }, [&] { countHits(shorter); }, 3);
}

// Ten times the words take ten times the instructions. Their hits no longer fit the caches, and
// ranking them takes a little more than linear time: some 15 to 20 times the cost on a busy
// machine. A cost that grew with the square of the length would be more than a hundred times.
const bench::Row kLongQuery("long-query", "1000 words", 30.0, measureLongQuery);

}  // namespace
