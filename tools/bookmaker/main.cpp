/*
 * The command line of the book maker: a command's name, the target to write and one or more
 * sources. `main` looks the name up in a table and passes the target and sources to the command's
 * function. Each function reads its sources first and writes only if that succeeded. It reports
 * failure by returning false, with the reason in `error`.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "bookmaker/book/bookfolder.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/book/mediumwriter.h"
#include "bookmaker/book/updatewriter.h"

namespace {

using Arguments = std::vector<std::string>;

bool makeLibrary(const std::string& root, const Arguments& folders, std::string& error) {
    const auto books = bookmaker::readBooks(folders, error);
    return books && bookmaker::writeLibrary(*books, root, error);
}

/// The medium has the first of the books; the others are those that it links to.
bool makeMedium(const std::string& medium, const Arguments& folders, std::string& error) {
    const auto books = bookmaker::readBooks(folders, error);
    // `front` relies on `main` letting no command through without a source. A missing licence file
    // is no failure and gives an empty text.
    const std::string licence = readWholeFile(folders.front() + "/licence.txt").value_or("");
    return books && bookmaker::writeMedium(books->front(), licence, medium);
}

/// The update's source comes first, then the folders of its book and of those that it links to.
std::optional<bookmaker::ComposedUpdate> updateFrom(const Arguments& sources, std::string& error) {
    // Skips the update's own source, so there must be at least one element. Given only that one,
    // the list of books is empty.
    const auto books = bookmaker::readBooks({sources.begin() + 1, sources.end()}, error);
    return books ? bookmaker::readUpdate(sources.front(), *books, error) : std::nullopt;
}

bool makeUpdate(const std::string& archive, const Arguments& sources, std::string& error) {
    const auto update = updateFrom(sources, error);
    return update && bookmaker::writeUpdatePackage(*update, archive);
}

bool makeInstalledUpdate(const std::string& root, const Arguments& sources, std::string& error) {
    const auto update = updateFrom(sources, error);
    // The update goes into the "data" folder below the root. Unlike `makeResources`, this doesn't
    // create the folder.
    return update && bookmaker::writeInstalledUpdate(*update, root + "/data");
}

// Sets no error text, so a failure is reported with the message that `main` prepared. The steps
// are chained: "tvres.dat" appears only once the archive has been written.
bool makeResources(const std::string& root, const Arguments& folders, std::string&) {
    const auto files = bookmaker::readFolder(folders.front());
    const std::string archive = root + "/data/tvres.fsd";
    return files && createParentDirectoryIfNecessary(archive) &&
           bookmaker::writePackedFileSystem(archive, *files) &&
           replaceWholeFile(root + "/tvres.dat",
                            "Tolvane runs as the full edition while this file exists.\n");
}

// Both the lookup and the usage text run through this table, so a new command needs just a
// function and a row here.
constexpr struct {
    std::string_view name;
    std::string_view usage;
    bool (*run)(const std::string& target, const Arguments& sources, std::string& error);
} kCommands[] = {
    {"library", "<data directory> <book folder>...", makeLibrary},
    {"medium", "<medium folder> <book folder>...", makeMedium},
    {"update", "<archive> <update source> <book folder>...", makeUpdate},
    {"installed-update", "<data directory> <update source> <book folder>...", makeInstalledUpdate},
    {"resources", "<data directory> <picture folder>", makeResources},
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments(argv + 1, argv + argc);
    for (const auto& command : kCommands) {
        // Three arguments are the least that works: name, target and one source. A known command
        // with fewer ends in the usage text, just like an unknown name.
        if (arguments.size() < 3 || arguments[0] != command.name) continue;

        // Set in advance for the failures that bring no message of their own, such as a failed
        // write of an update package. A function that knows more overwrites it.
        std::string error = "cannot write " + arguments[1];
        if (command.run(arguments[1], {arguments.begin() + 2, arguments.end()}, error))
            return EXIT_SUCCESS;
        std::cerr << "make_books: " << error << '\n';
        return EXIT_FAILURE;
    }

    for (const auto& command : kCommands)
        std::cerr << "usage: make_books " << command.name << ' ' << command.usage << '\n';
    return EXIT_FAILURE;
}
