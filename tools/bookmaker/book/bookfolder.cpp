/*
 * Gathers the parts of a book from its folder, parses its text and passes the sources on to be
 * composed; an update is read from a single file and composed against finished books. A failure at
 * any step ends the whole run with an empty result, so callers never get some of the books.
 */
#include "bookmaker/book/bookfolder.h"

#include <filesystem>

#include "base/files/wholefile.h"

namespace bookmaker {
namespace {

std::optional<BookSource> readBook(const std::string& folder, std::string& error) {
    // The source of a published dictionary is tens of megabytes, more than a settings file.
    const auto text = readWholeFile(folder + "/book.txt", kLargeFileLimit);
    auto packed = readFolder(folder + "/packed");
    auto loose = readFolder(folder + "/loose");
    if (!text || !packed || !loose) {
        error = "cannot read " + folder;
        return std::nullopt;
    }

    auto book = parseBookSource(*text, error);
    if (book) {
        // merge() keeps an entry that is already there, so a tone made by the book's text wins
        // over a packed file of the same name.
        book->packedFiles.merge(*packed);
        book->looseFiles.merge(*loose);
    }
    return book;
}

}  // namespace

std::optional<Files> readFolder(const std::string& folder) {
    Files files;
    std::error_code missing;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, which is why "packed" and "loose" may be absent.
    for (const auto& file : std::filesystem::directory_iterator(folder, missing)) {
        auto bytes = readWholeFile(file.path(), kLargeFileLimit);
        if (!bytes) return std::nullopt;
        files[file.path().filename()] = std::move(*bytes);
    }
    return files;
}

std::optional<std::vector<ComposedBook>> readBooks(const std::vector<std::string>& folders,
                                                   std::string& error) {
    std::vector<BookSource> sources;
    for (const std::string& folder : folders) {
        auto source = readBook(folder, error);
        if (!source) return std::nullopt;
        sources.push_back(std::move(*source));
    }
    return composeBooks(std::move(sources), error);
}

std::optional<ComposedUpdate> readUpdate(const std::string& path,
                                         const std::vector<ComposedBook>& books,
                                         std::string& error) {
    const auto text = readWholeFile(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto source = parseUpdateSource(*text, error);
    return source ? composeUpdate(std::move(*source), books, error) : std::nullopt;
}

}  // namespace bookmaker
