// How a book leaves the installation.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "bookdb/registry/booklist.h"
#include "bookdb/registry/lexdescription.h"
#include "search/automaton/zmdautomat.h"
#include "storage/files/datafilenames.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/index/keyedfile.h"

namespace {

using Book = C_LexDescription::Book;
using Path = std::filesystem::path;

/// The base names of the program's own files and of the personal databases.
constexpr std::string_view kReservedNames[] = {"all_ld", "net_ld", "kelvo", "nkelvo", "tvres"};

/// Empty when the folder does not exist.
Path realFolder(const Path& folder) {
    std::error_code missing;
    return std::filesystem::canonical(folder, missing);
}

/// The book's icons that an installation puts beside it, one for each size that the window shows,
/// named by the prefix, the short name and this suffix.
constexpr std::string_view kIconPrefixes[] = {"16_", "32_", "57_"};
constexpr std::string_view kIconSuffix = "_a";

/// Where the files are that a book's description names, with links and ".." in their folders
/// resolved. Those on a CD-ROM are left out.
class BookFiles {
public:
    explicit BookFiles(const Book& book) {
        for (const S_DataFile& file : book.dataFiles)
            addData(file.name);
        for (const S_IndexFile& index : book.indexFiles)
            addIndex(index.name, bookid::isUserBook(book.id));
        add(book.descriptionPath);
        for (const char* extension :
             {".HLP", ".DLL", ".ABK", ".BMP", ".HIC", ".FSA", ".FI1", ".FI2", ".FSK", ".FSR"})
            add(book.shortName, extension);
        for (const std::string_view prefix : kIconPrefixes)
            add(std::string(prefix) + book.shortName + std::string(kIconSuffix), ".bmp");
        if (!book.fileSystem.empty()) addFileSystem(book.fileSystem);
        // Left behind, it would make the book look for the deleted update when installed again.
        if (book.updateInfo) add(book.shortName + "_UPD.UPD");
    }

    auto begin() const { return paths_.begin(); }
    auto end() const { return paths_.end(); }

private:
    void add(TextRef name, TextRef extension = {}) {
        const Path path = C_LexDescription::getExistingFileName(name, extension);
        const Path folder = realFolder(path.parent_path());
        if (!folder.empty() && getDeviceType(path.native()) != kCdromDevice)
            paths_.push_back(folder / path.filename());
    }

    void addData(const std::string& name) {
        const bool isPaged = !Path(name).has_extension() || hasFileExtension(name, "bof") ||
                             hasFileExtension(name, "idx");
        if (!isPaged) return add(name);
        add(name, ".bof");
        add(name, ".idx");
    }

    /// A user book has a full-text index also while that is too small to be searched.
    void addIndex(const std::string& name, bool ofUserBook) {
        add(name);
        if (ofUserBook && hasFileExtension(name, "ki")) add(name, ".fi");
    }

    void addFileSystem(std::string name) {
        if (C_LexDescription::isCompressedFileSystem(name))
            addData(withExtension(name, ".BOF"));
        else
            add(name, ".FSD");
        add(name, ".FSI");
    }

    std::vector<Path> paths_;
};

/// A description is outside input. This decides which of the files that it names may be deleted.
class DeletionRules {
public:
    DeletionRules(const C_LexDescription& registry, const Book& book)
        : book_(book),
          bookFolder_(realFolder(GetFullReadFileName("DATA"))),
          sharedFolders_{realFolder(GetFullReadFileName("")),
                         realFolder(GetFullWriteFileName("DATA")),
                         realFolder(GetFullWriteFileName(""))} {
        for (const auto& other : registry.books()) {
            if (other.get() == &book || other->isRemoved()) continue;
            const BookFiles files(*other);
            inUse_.insert(files.begin(), files.end());
        }
    }

    bool allow(const Path& file) const {
        const std::string name = ascii::lowered(file.stem().native());
        if (inUse_.contains(file) || std::ranges::count(kReservedNames, name) > 0) return false;
        // Named by an extension alone, as a book without a short name names them, are the files
        // of the default database, such as its lexicon.
        if (file.filename().native().starts_with('.')) return false;
        if (sharedFolders_.contains(file.parent_path())) return isNamedAfterBook(name);
        return !bookFolder_.empty() && file.native().starts_with(bookFolder_.native() + '/');
    }

private:
    bool isNamedAfterBook(const std::string& name) const {
        const std::string base = ascii::lowered(baseNameOf(book_.descriptionPath));
        return name == base || name.starts_with(base + '_') ||
               ascii::equalsIgnoringCase(name, book_.shortName + "_UPD");
    }

    const Book& book_;
    /// Holds nothing but books.
    Path bookFolder_;
    /// Hold the program's and the user's files too.
    std::set<Path> sharedFolders_;
    std::set<Path> inUse_;
};

/// Takes the book's lines out of the list; false when it has none. What the reader of the list
/// never gets to is kept.
bool removeLines(std::string& list, int id) {
    std::string kept;
    bool found = false;
    std::string_view rest = list;
    while (const auto line = takeBookListLine(rest)) {
        if (line->id == id)
            found = true;
        else
            kept += std::to_string(line->id) + ' ' + line->name + '\n';
    }
    list = kept.append(ascii::trimmedLeft(rest));
    return found;
}

/// Whether the station's list named the book; empty when it cannot be rewritten.
std::optional<bool> removeFromList(int id) {
    const std::string listPath =
        GetFullReadFileName(C_LexDescription::CollectionFile(), {}, "DATA");
    auto list = readWholeFile(listPath, kTextFileLimit);
    if (!list) return std::nullopt;
    const bool wasListed = removeLines(*list, id);
    if (!replaceWholeFile(listPath, *list)) return std::nullopt;
    return wasListed;
}

}  // namespace

bool C_LexDescription::RemoveLexiconFiles(TextRef shortName) {
    if (!PositionToLexicon(shortName)) return false;
    Book& book = Lexicon();
    if (book.dataFiles.empty() || book.indexFiles.empty()) return false;

    // The list comes first: if it cannot be written, the book is still whole. A user book keeps
    // its line, which other users of the data directory may need for books of their own of that
    // name; a start passes over it where there is none.
    if (!bookid::isLocalUserBook(book.id)) {
        const std::optional<bool> wasListed = removeFromList(book.id);
        if (!wasListed) return false;
        if (!*wasListed) return true;
    }

    for (S_DataFile& file : book.dataFiles)
        closeForGood(file);
    book.hierarchy.reset();
    book.openKeyIndex = {};
    book.openFullTextIndex = {};
    ZMDautomat::close();
    const DeletionRules rules(*this, book);
    for (const Path& file : BookFiles(book)) {
        if (rules.allow(file)) unlink(file.c_str());
    }
    // A removed book stays removed, also when it is deactivated, so it leaves the count now.
    if (book.isActive()) --activeCount_;
    book.activation = Book::kRemoved;
    return true;
}
