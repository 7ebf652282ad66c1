#include "bench/wordlistlibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/files/fullfilename.h"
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

/// In UTF-8, and without what a book's source would take for markup.
std::string plainText(std::string_view latin1) {
    std::string text = toUtf8(latin1);
    for (char& c : text) {
        if (c == '{' || c == '[') c = '(';
        if (c == '}' || c == ']') c = ')';
        if (c == '@' || c == '\\' || static_cast<unsigned char>(c) < ' ') c = ' ';
    }
    return text;
}

bookmaker::BookSource bookOfWordList(int stride) {
    bookmaker::BookSource book;
    book.name = "WORDS";
    book.id = kBookId;
    book.title = "Deutsch-Englisch";
    for (std::size_t index = 0; index < wordList().size(); index += stride) {
        const WordListEntry& word = wordList()[index];
        bookmaker::EntrySource entry;
        entry.title = plainText(word.headword);
        entry.text = plainText(word.german) + " :: " + plainText(word.english);
        if (!bookmaker::sortKey(entry.title).empty()) book.entries.push_back(std::move(entry));
    }
    return book;
}

void writeSqlite(const bookmaker::ComposedBook& book, const std::string& path) {
    Sqlite database(path);
    database.execute(
        "CREATE TABLE headwords(key BLOB, id INTEGER, title TEXT, PRIMARY KEY(key, id))"
        " WITHOUT ROWID;"
        "CREATE VIRTUAL TABLE entries USING fts5(title, text);"
        "CREATE TABLE articles(title TEXT, text TEXT); BEGIN");
    database.prepare("INSERT INTO headwords VALUES (?1, ?2, ?3)");
    for (const bookmaker::ComposedEntry& entry : book.entries) {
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
    database.execute(
        "INSERT INTO entries(entries) VALUES ('optimize');"
        "CREATE INDEX articles_by_title ON articles(title); COMMIT; VACUUM");
}

/// An interrupted run leaves nothing that the next would take for finished.
void makeLibrary(int stride, const std::string& folder) {
    std::fprintf(stderr, "Making %s\n", folder.c_str());
    const std::string draft = folder + ".draft";
    std::filesystem::remove_all(draft);

    std::string error;
    const auto books = bookmaker::composeBooks({bookOfWordList(stride)}, error);
    require(books && bookmaker::writeLibrary(*books, draft), "the word list makes a book");
    writeSqlite(books->front(), draft + "/peer.db");
    std::filesystem::rename(draft, folder);
}

}  // namespace

WordListLibrary::WordListLibrary(int stride)
    : folder_(TOLVANE_BENCH_BOOKS "/every-" + std::to_string(stride)) {
    initSettings("", "tolvane");
    writeProfileString("database", "host", folder_);
    forgetApplicationPath();
    isTolvaneQuelt = false;
    globalKelvoOptions()->ReadOptions();

    if (!std::filesystem::exists(folder_)) makeLibrary(stride, folder_);
    root_ = makeObjectById("hglocal://all_ld.ml");
    require(static_cast<bool>(root_), "the book database opens");
}

WordListLibrary::~WordListLibrary() {
    root_ = ObjectPtr();
    releaseObjectModel();
    deinitSettings();
}

std::string toUtf8(std::string_view latin1) {
    std::string text;
    for (const unsigned char byte : latin1) {
        if (byte >= 0x80) text += static_cast<char>(0xC0 | byte >> 6);
        text += static_cast<char>(byte >= 0x80 ? 0x80 | (byte & 0x3F) : byte);
    }
    return text;
}

}  // namespace bench
