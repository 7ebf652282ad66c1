// Looks every distinct headword up once, in random order, in a keyed index file and in a SQLite
// table that is clustered by the same key. Both keep their default caches.

#include <algorithm>
#include <map>
#include <random>

#include "bench/harness.h"
#include "bench/sqlite.h"
#include "bench/wordlist.h"
#include "bookmaker/indexwriter.h"
#include "storage/index/keyedfile.h"

namespace {

using Entries = std::vector<std::pair<std::string_view, std::uint32_t>>;

// Numbers the headwords in the order of their first appearance and returns them sorted by key.
// size() is read before the insertion and a repeated headword inserts nothing, so the list b, a,
// b, c gives b 0, a 1 and c 2 without a gap.
Entries distinctHeadwords() {
    std::map<std::string_view, std::uint32_t> numbers;
    for (const bench::WordListEntry& entry : bench::wordList()) {
        numbers.emplace(entry.headword, numbers.size());
    }
    return {numbers.begin(), numbers.end()};
}

class OurIndex {
public:
    explicit OurIndex(const Entries& entries) {
        bookmaker::IndexWriter writer(kPlainIndex);
        for (const auto& [key, value] : entries) {
            writer.add(key, {.value = value});
        }
        const std::string path = bench::scratchPath("lookup.ki");
        // The order matters: the file is opened only once it has been written, and both steps must
        // succeed.
        bench::require(writer.write(path) && file_.openForRead(path) == 0, "the index is written");
    }

    bool holds(std::string_view key, std::uint32_t value) {
        // The key data is read only after find has reported success with 0.
        return file_.find(key, SEARCH_EQUAL) == 0 && file_.actKeyData->value == value;
    }

private:
    keyed_file file_;
};

class SqliteIndex {
public:
    explicit SqliteIndex(const Entries& entries) {
        // The BEGIN at the end puts all the inserts below into one transaction; otherwise SQLite
        // would commit each by itself.
        database_.execute(
            "CREATE TABLE words(key BLOB PRIMARY KEY, value INTEGER) WITHOUT ROWID; BEGIN");
        database_.prepare("INSERT INTO words VALUES (?1, ?2)");
        for (const auto& [key, value] : entries) {
            database_.restart().bindBlob(1, key).bindNumber(2, value).finish();
        }
        // Within one transaction SQLite does not lock its file for each lookup.
        database_.execute("COMMIT; BEGIN");
        database_.prepare("SELECT value FROM words WHERE key = ?1");
    }

    bool holds(std::string_view key, std::uint32_t value) {
        return database_.restart().bindBlob(1, key).nextRow() && database_.number(0) == value;
    }

private:
    bench::Sqlite database_{bench::scratchPath("lookup.db")};
};

// One loop serves both sides, so that the check of each value weighs on both alike.
template <class Index>
void lookUpAll(Index& index, const Entries& entries) {
    for (const auto& [key, value] : entries) {
        bench::require(index.holds(key, value), "every headword is found with its value");
    }
}

bench::Costs measureIndexLookup() {
    Entries entries = distinctHeadwords();
    OurIndex ours(entries);
    SqliteIndex peer(entries);
    // Shuffled only after both indexes are filled in key order, so both look up the same random
    // sequence. The fixed seed repeats it from run to run.
    std::shuffle(entries.begin(), entries.end(), std::mt19937(1));
    return bench::race([&] { lookUpAll(ours, entries); }, [&] { lookUpAll(peer, entries); });
}

const bench::Row kRow("index-lookup", "SQLite", 2.0, measureIndexLookup);

}  // namespace
