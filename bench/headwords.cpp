// A keystroke: from the first letters of a random headword to the titles and entry points of a full
// hit list. SQLite only scans as many rows of a table that is clustered by the same key.

#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/sqlite.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kLines = bench::kHeadwordLines;
constexpr int kKeystrokes = 1001;

double timeSqlite(const std::vector<std::string>& prefixes, const std::string& path) {
    bench::Sqlite database(path);
    // Within one transaction SQLite does not lock its file for each query.
    database.execute("BEGIN");
    database.prepare("SELECT id, title FROM headwords WHERE key >= ?1 ORDER BY key LIMIT ?2");

    return bench::medianMicroseconds(kKeystrokes, [&](int index) {
        int titles = 0;
        database.restart().bindBlob(1, prefixes[index]).bindNumber(2, kLines);
        while (database.nextRow())
            titles += database.length(1) > 0 && database.number(0) != 0;
        bench::require(titles == kLines, "SQLite's list is full");
    });
}

bench::Costs measureHeadwords() {
    const bench::WordListLibrary library;
    const std::vector<std::string> prefixes = bench::typedPrefixes(kKeystrokes);
    return {bench::keystrokeMicroseconds(prefixes), timeSqlite(prefixes, library.sqlitePath()),
            "us"};
}

bench::Costs measureBooks() {
    const std::vector<std::string> prefixes = bench::typedPrefixes(kKeystrokes);
    const auto timeOn = [&prefixes](const bench::LibraryShape& shape) {
        const bench::WordListLibrary library(shape);
        return bench::keystrokeMicroseconds(prefixes);
    };
    return {timeOn(bench::kFiftyBooks), timeOn({}), "us"};
}

bench::Costs measureTyped() {
    const std::vector<std::string> words = bench::typedWords(kKeystrokes);
    const auto timeOn = [&words](const bench::LibraryShape& shape) {
        const bench::WordListLibrary library(shape);
        return bench::typedSearchMicroseconds(words);
    };
    return {timeOn(bench::kFiftyBooks), timeOn({}), "us"};
}

bench::Costs measureGrowth() {
    const auto timeOnEvery = [prefixes = bench::typedPrefixes(kKeystrokes)](int stride) {
        const bench::WordListLibrary library(stride);
        return bench::keystrokeMicroseconds(prefixes);
    };
    return {timeOnEvery(1), timeOnEvery(100), "us"};
}

const bench::Row kHeadwords("headwords", "SQLite", 5.0, measureHeadwords);
const bench::Row kBooks("headwords-books", "one book", 3.0, measureBooks);
const bench::Row kTyped("headwords-typed", "one book", 3.0, measureTyped);
const bench::Row kGrowth("headwords-growth", "a hundredth", 2.0, measureGrowth);

}  // namespace
