// A keystroke: from the first letters of a random headword to the titles of a full hit list. SQLite
// only scans as many rows of a table that is clustered by the same key.

#include <algorithm>
#include <random>
#include <vector>

#include "base/util/ascii.h"
#include "bench/harness.h"
#include "bench/sqlite.h"
#include "bench/wordlist.h"
#include "bench/wordlistlibrary.h"
#include "facade/databasesearchinterface.h"
#include "facade/query/queryobject.h"

namespace {

constexpr int kLines = 40;
constexpr int kKeystrokes = 1001;

/// A longer text starts an ordinary search.
constexpr std::size_t kLongestPrefix = 4;

/// None is so late in the alphabet that a small book could not fill the list.
std::vector<std::string> typedPrefixes() {
    std::mt19937 random(1);
    std::vector<std::string> prefixes;
    while (prefixes.size() < kKeystrokes) {
        const auto& word = bench::wordList()[random() % bench::wordList().size()];
        const std::string prefix =
            ascii::uppered(word.headword.substr(0, 1 + random() % kLongestPrefix));
        const bool isLetters =
            std::ranges::all_of(prefix, [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!prefix.empty() && isLetters && prefix < "Z") prefixes.push_back(prefix);
    }
    return prefixes;
}

double timeOurs(const std::vector<std::string>& prefixes) {
    COptionsSearch options;
    options.setIncrementalSearch(true);
    options.setIncrementalExpectedResults(kLines);

    return bench::medianMicroseconds(kKeystrokes, [&](int index) {
        DatabaseSearchInterface::IncrementalState state;
        const ObjectPtr handle =
            DatabaseSearchInterface::startIncrementalQuery(prefixes[index], options, kLines, state);
        auto* query = handle.as<QueryObject>();
        bench::require(query && query->isIncrementalSearchResult(), "a prefix lists headwords");

        int titles = 0;
        for (const ObjectPtr& line : query->queryResults())
            titles += line && !line->Title().empty();
        bench::require(titles == kLines, "our list is full");
    });
}

double timeSqlite(const std::vector<std::string>& prefixes, const std::string& path) {
    bench::Sqlite database(path);
    // Within one transaction SQLite does not lock its file for each query.
    database.execute("BEGIN");
    database.prepare("SELECT title FROM headwords WHERE key >= ?1 ORDER BY key LIMIT ?2");

    return bench::medianMicroseconds(kKeystrokes, [&](int index) {
        int titles = 0;
        database.restart().bindBlob(1, prefixes[index]).bindNumber(2, kLines);
        while (database.nextRow())
            titles += database.length(0) > 0;
        bench::require(titles == kLines, "SQLite's list is full");
    });
}

bench::Costs measureHeadwords() {
    const bench::WordListLibrary library;
    const std::vector<std::string> prefixes = typedPrefixes();
    return {timeOurs(prefixes), timeSqlite(prefixes, library.sqlitePath()), "us"};
}

bench::Costs measureGrowth() {
    const auto timeOnEvery = [prefixes = typedPrefixes()](int stride) {
        const bench::WordListLibrary library(stride);
        return timeOurs(prefixes);
    };
    return {timeOnEvery(1), timeOnEvery(100), "us"};
}

const bench::Row kHeadwords("headwords", "SQLite", 50.0, measureHeadwords);
const bench::Row kGrowth("headwords-growth", "a hundredth", 2.0, measureGrowth);

}  // namespace
