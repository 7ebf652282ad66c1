#pragma once

#include <string>
#include <string_view>

#include "objects/core/objectptr.h"

namespace bench {

/// Which entries of the word list a library holds, and in how many books.
struct LibraryShape {
    /// Every `stride`th entry.
    int stride = 1;
    /// Each entry also `copies - 1` times more, with new words: "Haus" becomes "Hausqb", "Hausqc"
    /// and so on, so that a word has as many hits as in one copy while the indexes grow.
    int copies = 1;
    /// The entries are dealt out over this many books.
    int books = 1;

    /// The name of its folder.
    std::string name() const;
};

/// A book five times the word list, about a million entries.
constexpr LibraryShape kFiveTimes{.copies = 5};
/// The word list in ten books, and in fifty.
constexpr LibraryShape kTenBooks{.books = 10};
constexpr LibraryShape kFiftyBooks{.books = 50};

/// The libraries are made on first use and kept in the build folder until the book maker or the
/// code that makes them changes. A library of one book and one copy has the same entries in a
/// SQLite database.
///
/// While it lives the library is the one that is installed. There is room for one at a time.
class WordListLibrary {
public:
    explicit WordListLibrary(int stride = 1) : WordListLibrary(LibraryShape{.stride = stride}) {}
    explicit WordListLibrary(const LibraryShape& shape);
    ~WordListLibrary();

    /// Makes the library unless it is there, and gives its data directory.
    static std::string make(const LibraryShape& shape);

    /// Holds the same entries three times: `headwords(key, id, title)`, clustered by the book's
    /// sort key, the FTS5 table `entries(title, text)`, and `articles(title, text)` with an index
    /// of titles.
    std::string sqlitePath() const { return folder_ + "/peer.db"; }

private:
    std::string folder_;
    ObjectPtr root_;
};

std::string toUtf8(std::string_view latin1);

}  // namespace bench
