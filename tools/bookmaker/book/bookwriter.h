#pragma once

#include <string>
#include <vector>

#include "bookmaker/book/composedbook.h"

namespace bookmaker {

/// Writes all files of a book into an existing folder. Their names begin with the book's name in
/// lower case, except for its loose files. When an index cannot hold what it must, `error` says so.
bool writeBook(const ComposedBook& book, const std::string& folder, std::string& error);
inline bool writeBook(const ComposedBook& book, const std::string& folder) {
    std::string ignored;
    return writeBook(book, folder, ignored);
}

/// Writes a packed file system, compressed when the container is named "*.bof".
bool writePackedFileSystem(const std::string& containerPath, const Files& files);

/// The line that registers the book in a book list, without a line end.
std::string bookListLine(const BookSource& book);

/// Makes `root` a data directory that has these books installed.
bool writeLibrary(const std::vector<ComposedBook>& books, const std::string& root,
                  std::string& error);
inline bool writeLibrary(const std::vector<ComposedBook>& books, const std::string& root) {
    std::string ignored;
    return writeLibrary(books, root, ignored);
}

}  // namespace bookmaker
