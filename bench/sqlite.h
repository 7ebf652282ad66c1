/*
 * Wraps one SQLite connection and one prepared statement, for filling tables and for reading them
 * back. prepare() comes first and replaces the statement before it; then each run goes through
 * restart(), the bind calls and nextRow() or finish(). The calls from restart() to the binds
 * return the object, so that they can be chained.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "bench/harness.h"

namespace bench {

/// A SQLite database with one current statement. Any failure ends the run. Bound texts are not
/// copied.
class Sqlite {
public:
    explicit Sqlite(const std::string& path) {
        sqlite3* database = nullptr;
        const int opened = sqlite3_open(path.c_str(), &database);
        // Takes the handle before the check, since SQLite usually gives one even when opening
        // fails, and it has to be closed too.
        database_.reset(database);
        require(opened == SQLITE_OK, "SQLite opens its file");
    }

    void execute(const char* sql) {
        // The text may hold several statements, parted by semicolons. It serves as the message
        // when one of them fails.
        require(sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }

    void prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        require(sqlite3_prepare_v2(database_.get(), sql, -1, &statement, nullptr) == SQLITE_OK,
                sql);
        statement_.reset(statement);
    }

    Sqlite& restart() {
        // Has to come before new values are bound: SQLite refuses to bind to a statement that has
        // been stepped and not reset. Earlier bindings survive the reset.
        sqlite3_reset(statement_.get());
        return *this;
    }
    Sqlite& bindBlob(int parameter, std::string_view bytes) {
        // With SQLITE_STATIC the caller's bytes must stay alive and unchanged until the statement
        // has run or the parameter is bound anew.
        sqlite3_bind_blob(statement_.get(), parameter, bytes.data(), bytes.size(), SQLITE_STATIC);
        return *this;
    }
    Sqlite& bindText(int parameter, std::string_view utf8) {
        sqlite3_bind_text(statement_.get(), parameter, utf8.data(), utf8.size(), SQLITE_STATIC);
        return *this;
    }
    Sqlite& bindNumber(int parameter, std::int64_t number) {
        sqlite3_bind_int64(statement_.get(), parameter, number);
        return *this;
    }

    Sqlite& bindPointer(int parameter, void* pointer, const char* type) {
        // No destructor is given, so the caller keeps ownership of the pointer.
        sqlite3_bind_pointer(statement_.get(), parameter, pointer, type, nullptr);
        return *this;
    }

    bool nextRow() { return sqlite3_step(statement_.get()) == SQLITE_ROW; }
    /// Runs a statement that has no rows.
    void finish() { require(sqlite3_step(statement_.get()) == SQLITE_DONE, "SQLite stores a row"); }

    // Columns count from 0, whereas the parameters of the bind calls count from 1.
    std::int64_t number(int column) { return sqlite3_column_int64(statement_.get(), column); }
    int length(int column) { return sqlite3_column_bytes(statement_.get(), column); }

private:
    // Declared before the statement and so destroyed after it: sqlite3_close() refuses to close a
    // connection that still has an unfinalized statement.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_{nullptr, sqlite3_finalize};
};

}  // namespace bench
