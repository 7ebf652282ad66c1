#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "bookmaker/book/bookfolder.h"
#include "bookmaker/book/bookwriter.h"

namespace {

using Arguments = std::vector<std::string>;

bool makeLibrary(const std::string& root, const Arguments& folders, std::string& error) {
    const auto books = bookmaker::readBooks(folders, error);
    return books && bookmaker::writeLibrary(*books, root);
}

bool makeResources(const std::string& root, const Arguments& folders, std::string&) {
    const auto files = bookmaker::readFolder(folders.front());
    const std::string archive = root + "/data/tvres.fsd";
    return files && createParentDirectoryIfNecessary(archive) &&
           bookmaker::writePackedFileSystem(archive, *files) &&
           replaceWholeFile(root + "/tvres.dat",
                            "Tolvane runs as the full edition while this file exists.\n");
}

constexpr struct {
    std::string_view name;
    std::string_view usage;
    bool (*run)(const std::string& target, const Arguments& sources, std::string& error);
} kCommands[] = {
    {"library", "<data directory> <book folder>...", makeLibrary},
    {"resources", "<data directory> <picture folder>", makeResources},
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments(argv + 1, argv + argc);
    for (const auto& command : kCommands) {
        if (arguments.size() < 3 || arguments[0] != command.name) continue;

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
