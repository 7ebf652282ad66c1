#pragma once

#include <string>
#include <string_view>

#include "objects/core/objectptr.h"

namespace bench {

/// The word list, or every `stride`th entry of it, as a book and as a SQLite database. Both are
/// made on first use and kept in the build folder until the book maker changes.
///
/// While it lives the book is the one that is installed. There is room for one at a time.
class WordListLibrary {
public:
    explicit WordListLibrary(int stride = 1);
    ~WordListLibrary();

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
