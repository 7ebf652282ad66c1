// Looks every distinct headword up once, in random order, in a keyed index file and in a SQLite
// table that is clustered by the same key. Both keep their default caches.

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

#include "bench/harness.h"
#include "bench/wordlist.h"
#include "bookmaker/indexwriter.h"
#include "storage/index/keyedfile.h"

namespace {

using Entries = std::vector<std::pair<std::string_view, std::uint32_t>>;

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
        bench::require(writer.write(path) && file_.openForRead(path) == 0, "the index is written");
    }

    bool holds(std::string_view key, std::uint32_t value) {
        return file_.find(key, SEARCH_EQUAL) == 0 && file_.actKeyData->value == value;
    }

private:
    keyed_file file_;
};

class SqliteIndex {
public:
    explicit SqliteIndex(const Entries& entries) {
        sqlite3* database = nullptr;
        const int opened = sqlite3_open(bench::scratchPath("lookup.db").c_str(), &database);
        database_.reset(database);
        bench::require(opened == SQLITE_OK, "SQLite opens its file");

        execute("CREATE TABLE words(key BLOB PRIMARY KEY, value INTEGER) WITHOUT ROWID; BEGIN");
        prepare("INSERT INTO words VALUES (?1, ?2)");
        for (const auto& [key, value] : entries) {
            bindKey(key);
            sqlite3_bind_int64(statement_.get(), 2, value);
            bench::require(sqlite3_step(statement_.get()) == SQLITE_DONE, "SQLite stores a key");
        }
        // Within one transaction SQLite does not lock its file for each lookup.
        execute("COMMIT; BEGIN");
        prepare("SELECT value FROM words WHERE key = ?1");
    }

    bool holds(std::string_view key, std::uint32_t value) {
        bindKey(key);
        return sqlite3_step(statement_.get()) == SQLITE_ROW &&
               sqlite3_column_int64(statement_.get(), 0) == value;
    }

private:
    void execute(const char* sql) {
        bench::require(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK,
                       sql);
    }

    void prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        bench::require(
            sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) == SQLITE_OK, sql);
        statement_.reset(statement);
    }

    void bindKey(std::string_view key) {
        sqlite3_reset(statement_.get());
        sqlite3_bind_blob(statement_.get(), 1, key.data(), key.size(), SQLITE_STATIC);
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
};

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
    std::shuffle(entries.begin(), entries.end(), std::mt19937(1));
    return bench::race([&] { lookUpAll(ours, entries); }, [&] { lookUpAll(peer, entries); });
}

const bench::Row kRow("index-lookup", "SQLite", 2.0, measureIndexLookup);

}  // namespace
