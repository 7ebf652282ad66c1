#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bookmaker/book/composedupdate.h"

namespace bookmaker {

/// The files in a folder; none when it is missing. Empty when one cannot be read.
std::optional<Files> readFolder(const std::string& folder);

/// Reads and composes books. Each folder holds a "book.txt", and may hold the book's packed files
/// in "packed" and its loose ones in "loose". Empty on a failure, which `error` explains.
std::optional<std::vector<ComposedBook>> readBooks(const std::vector<std::string>& folders,
                                                   std::string& error);

/// Reads the update of one of these books from a file, and composes it.
std::optional<ComposedUpdate> readUpdate(const std::string& path,
                                         const std::vector<ComposedBook>& books,
                                         std::string& error);

}  // namespace bookmaker
