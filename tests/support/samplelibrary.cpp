/*
 * Puts a library of books on disk for a test, either copied from the samples or composed from
 * source texts, and offers the composed books that results are compared with. The book code
 * reports failure as an empty result and an error text; `valueOf` turns that into an exception, so
 * a test stops at the cause. The composed samples and their update are built once and shared as
 * constants, while the files on disk live in the sandbox and go with it. `installSampleUpdate`
 * writes below the copy that `useSampleLibrary` makes, so that call comes first.
 */
#include "support/samplelibrary.h"

#include <filesystem>
#include <stdexcept>

#include "bookmaker/book/bookfolder.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/book/updatewriter.h"
#include "support/configuration.h"
#include "support/locations.h"

namespace support {
namespace {

// `error` is a reference, so it is read after the call that fills it, although both stand in one
// argument list.
template <class T>
T valueOf(std::optional<T> result, const std::string& error) {
    if (!result) throw std::runtime_error(error);
    return std::move(*result);
}

}  // namespace

std::string useSampleLibrary() {
    const std::string root = sandboxPath("app");
    const std::filesystem::path samples = buildPath("samples/library");
    // No option to overwrite is given, so a second call in the same test throws on the files that
    // are already there.
    std::filesystem::copy(samples, root, std::filesystem::copy_options::recursive);
    // As an installation keeps them: a book's lexicon of keys is trusted only when it is not older
    // than the book's index.
    for (const auto& file : std::filesystem::recursive_directory_iterator(samples)) {
        if (file.is_regular_file()) {
            std::filesystem::last_write_time(root / std::filesystem::relative(file.path(), samples),
                                             file.last_write_time());
        }
    }
    return useDataDirectory(root);
}

std::vector<bookmaker::ComposedBook> useBooks(const std::vector<std::string>& sources) {
    std::string error;
    std::vector<bookmaker::BookSource> parsed;
    for (const std::string& source : sources) {
        parsed.push_back(valueOf(bookmaker::parseBookSource(source, error), error));
    }
    auto books = valueOf(bookmaker::composeBooks(std::move(parsed), error), error);
    if (!bookmaker::writeLibrary(books, useDataDirectory()))
        throw std::runtime_error("cannot write the books");
    return books;
}

const std::vector<bookmaker::ComposedBook>& sampleBooks() {
    // If this throws, the static stays unset and the next call composes the books again.
    static const auto books = [] {
        std::string error;
        return valueOf(bookmaker::readBooks(
                           {buildPath("samples/dictionary"), buildPath("samples/encyclopaedia"),
                            buildPath("samples/loanwords")},
                           error),
                       error);
    }();
    return books;
}

const bookmaker::ComposedBook& sampleBook(std::string_view name) {
    for (const bookmaker::ComposedBook& book : sampleBooks()) {
        if (book.source.name == name) return book;
    }
    throw std::runtime_error("no sample book " + std::string(name));
}

const bookmaker::ComposedEntry& sampleEntry(std::string_view book, std::string_view title) {
    const bookmaker::ComposedEntry* entry = sampleBook(book).find(title);
    if (!entry) throw std::runtime_error("no sample entry " + std::string(title));
    return *entry;
}

const bookmaker::ComposedUpdate& sampleUpdate() {
    static const auto update = [] {
        std::string error;
        return valueOf(
            bookmaker::readUpdate(buildPath("samples/dictionary/update.txt"), sampleBooks(), error),
            error);
    }();
    return update;
}

std::string sampleUpdateArchive() {
    return buildPath("samples/updates/wb.bup");
}

void installSampleUpdate() {
    if (!bookmaker::writeInstalledUpdate(sampleUpdate(), sandboxPath("app/data")))
        throw std::runtime_error("cannot write the update");
}

}  // namespace support
