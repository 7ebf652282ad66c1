#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bookmaker/book/composedupdate.h"

namespace support {

/// Copies the sample library (samples/README.md) into the sandbox and makes it the data directory,
/// as `useDataDirectory` does. Answers its path. No book is loaded yet.
std::string useSampleLibrary();

/// The same with books made from these source texts. Answers them as they were composed.
std::vector<bookmaker::ComposedBook> useBooks(const std::vector<std::string>& sources);

/// What the sample library was made from: the judge of every search and every read.
const std::vector<bookmaker::ComposedBook>& sampleBooks();
const bookmaker::ComposedBook& sampleBook(std::string_view name);

/// The title is UTF-8.
const bookmaker::ComposedEntry& sampleEntry(std::string_view book, std::string_view title);

/// The update of the dictionary, and the path of the archive in which a user would get it.
const bookmaker::ComposedUpdate& sampleUpdate();
std::string sampleUpdateArchive();

/// Puts that update's files into the library of `useSampleLibrary`, as installing it does.
void installSampleUpdate();

}  // namespace support
