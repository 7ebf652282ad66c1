/*
 * Turns the word list into book libraries on disk and installs one of them for as long as a
 * WordListLibrary lives. make() looks for a folder named after the shape; if there is none, the
 * entries are dealt out to book sources, composed, written to a draft folder and renamed into
 * place. The constructor then points the settings at that folder and opens the root object, and
 * the destructor takes both down again.
 */
#include "bench/wordlistlibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/files/fullfilename.h"
#include "base/strings/printf.h"
#include "bench/harness.h"
#include "bench/sqlite.h"
#include "bench/wordlist.h"
#include "bookmaker/book/bookwriter.h"
#include "config/edition/reducededition.h"
#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "objects/core/objectfactory.h"

namespace bench {
namespace {

constexpr int kBookId = 40;
constexpr int kFirstOfManyBooksId = 100;

/// In UTF-8, and without what a book's source would take for markup.
std::string plainText(std::string_view latin1) {
    std::string text = toUtf8(latin1);
    for (char& c : text) {
        if (c == '{' || c == '[') c = '(';
        if (c == '}' || c == ']') c = ')';
        // The cast matters where char is signed: bytes from 0x80 on would be negative, count as
        // less than a space and be blanked, which would destroy the UTF-8 letters.
        if (c == '@' || c == '\\' || static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    return text;
}

/// Every word with the mark of its copy behind it; copy 0 is the word list itself.
std::string inCopy(std::string_view latin1, int copy) {
    if (copy == 0) return std::string(latin1);
    // Copy 1 gets "qb", copy 2 "qc", so "das Haus" becomes "dasqb Hausqb" in copy 1. The second
    // character stays a letter up to copy 25.
    const std::string mark{'q', static_cast<char>('a' + copy)};
    std::string text;
    for (std::size_t i = 0; i < latin1.size(); ++i) {
        text += latin1[i];
        // A word ends at the last byte or before a byte that is no letter, so digits, spaces and
        // hyphens all close one.
        const bool endsWord = i + 1 == latin1.size() || !isLetter(latin1[i + 1]);
        if (isLetter(latin1[i]) && endsWord) text += mark;
    }
    return text;
}

std::vector<bookmaker::BookSource> booksOfWordList(const LibraryShape& shape) {
    std::vector<bookmaker::BookSource> books(shape.books);
    for (int index = 0; index < shape.books; ++index) {
        // With leading zeros, so that the books' names and titles sort as their numbers.
        const std::string number = shape.books == 1 ? "" : formatted("%02d", index + 1);
        bookmaker::BookSource& book = books[index];
        book.name = "WORDS" + number;
        book.id = shape.books == 1 ? kBookId : kFirstOfManyBooksId + index;
        book.title = shape.books == 1 ? "Deutsch-Englisch" : "Deutsch-Englisch " + number;
    }
    // Counts the entries that were kept, not the lines read, so the books differ by one entry at
    // most. With ten books the first gets entries 0, 10, 20 and so on.
    std::size_t dealt = 0;
    for (std::size_t index = 0; index < wordList().size(); index += shape.stride) {
        const WordListEntry& word = wordList()[index];
        for (int copy = 0; copy < shape.copies; ++copy) {
            bookmaker::EntrySource entry;
            entry.title = plainText(inCopy(word.headword, copy));
            entry.text = plainText(inCopy(word.german, copy)) +
                         " :: " + plainText(inCopy(word.english, copy));
            // A title without a sort key is dropped before it takes a turn in the dealing.
            if (bookmaker::sortKey(entry.title).empty()) continue;
            books[dealt++ % books.size()].entries.push_back(std::move(entry));
        }
    }
    return books;
}

// Stores the composed entries in three forms, for look-ups by sort key, by full text and by title.
// The file has to be new, since the tables are created without a check for old ones.
void writeSqlite(const bookmaker::ComposedBook& book, const std::string& path) {
    Sqlite database(path);
    // Headwords repeat, so the key alone would not be unique; the entry point completes it. The
    // closing BEGIN puts all the inserts into one transaction, which spares a commit for each row.
    database.execute(
        "CREATE TABLE headwords(key BLOB, id INTEGER, title TEXT, PRIMARY KEY(key, id))"
        " WITHOUT ROWID;"
        "CREATE VIRTUAL TABLE entries USING fts5(title, text);"
        "CREATE TABLE articles(title TEXT, text TEXT); BEGIN");
    database.prepare("INSERT INTO headwords VALUES (?1, ?2, ?3)");
    for (const bookmaker::ComposedEntry& entry : book.entries) {
        // Needs a name of its own: the bind keeps only a pointer, so the key has to live until
        // finish() has stored the row.
        const std::string key = bookmaker::sortKey(entry.source.title);
        database.restart().bindBlob(1, key).bindNumber(2, entry.entryPoint);
        database.bindText(3, entry.source.title).finish();
    }
    database.prepare("INSERT INTO entries VALUES (?1, ?2)");
    for (const bookmaker::ComposedEntry& entry : book.entries) {
        database.restart().bindText(1, entry.source.title).bindText(2, entry.source.text).finish();
    }
    database.prepare("INSERT INTO articles VALUES (?1, ?2)");
    for (const bookmaker::ComposedEntry& entry : book.entries) {
        database.restart().bindText(1, entry.source.title).bindText(2, entry.source.text).finish();
    }
    // The title index is built once over the full table instead of growing with each insert.
    // COMMIT has to come before VACUUM, which SQLite refuses inside a transaction.
    database.execute(
        "INSERT INTO entries(entries) VALUES ('optimize');"
        "CREATE INDEX articles_by_title ON articles(title); COMMIT; VACUUM");
}

/// An interrupted run leaves nothing that the next would take for finished.
void makeLibrary(const LibraryShape& shape, const std::string& folder) {
    std::fprintf(stderr, "Making %s\n", folder.c_str());
    const std::string draft = folder + ".draft";
    // A draft may be left over from a run that was interrupted.
    std::filesystem::remove_all(draft);

    std::string error;
    const auto books = bookmaker::composeBooks(booksOfWordList(shape), error);
    require(books && bookmaker::writeLibrary(*books, draft, error),
            "the word list makes a library: " + error);
    // Goes into the draft folder, so it runs after writeLibrary() and before the rename. The
    // stride does not matter here: a thinned library of one book and one copy gets its database as
    // well.
    if (shape.copies == 1 && shape.books == 1) writeSqlite(books->front(), draft + "/peer.db");
    // Comes last, because make() takes a folder of this name for a finished library.
    std::filesystem::rename(draft, folder);
}

}  // namespace

// The default shape gives "every-1", five copies "every-1-times-5" and ten books "every-1-in-10".
// Each field that changes the content must show in the name, or two shapes would share a folder.
std::string LibraryShape::name() const {
    std::string name = "every-" + std::to_string(stride);
    if (copies > 1) name += "-times-" + std::to_string(copies);
    if (books > 1) name += "-in-" + std::to_string(books);
    return name;
}

std::string WordListLibrary::make(const LibraryShape& shape) {
    const std::string folder = TOLVANE_BENCH_BOOKS "/" + shape.name();
    if (!std::filesystem::exists(folder)) makeLibrary(shape, folder);
    return folder;
}

// The folder is made or found before any setting is touched. The host entry is written between
// setting up the settings and reading the options.
WordListLibrary::WordListLibrary(const LibraryShape& shape) : folder_(make(shape)) {
    initSettings("", "tolvane");
    writeProfileString("database", "host", folder_);
    forgetApplicationPath();
    isTolvaneQuelt = false;
    globalKelvoOptions()->ReadOptions();

    root_ = makeObjectById("hglocal://all_ld.ml");
    require(static_cast<bool>(root_), "the book database opens");
}

WordListLibrary::~WordListLibrary() {
    // Dropped by hand, since as a member it would otherwise live until after the object model and
    // the settings are gone.
    root_ = ObjectPtr();
    releaseObjectModel();
    deinitSettings();
}

std::string toUtf8(std::string_view latin1) {
    std::string text;
    for (const unsigned char byte : latin1) {
        // Bytes from 0x80 on become two: FC gives C0 | 3 = C3 and then 80 | 3C = BC, which is "ü".
        // ASCII passes through unchanged.
        if (byte >= 0x80) text += static_cast<char>(0xC0 | byte >> 6);
        text += static_cast<char>(byte >= 0x80 ? 0x80 | (byte & 0x3F) : byte);
    }
    return text;
}

}  // namespace bench
