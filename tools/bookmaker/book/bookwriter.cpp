/*
 * Turns composed books into the files of a data directory. writeBook chains its steps with &&, so
 * the first failure ends the work and leaves the files written before it in place. An entry's
 * entry point fixes where its markup lies in the data file, and the contents, the description and
 * the indexes are built from the same entries, so neither markup nor order may change between the
 * steps. writeLibrary repeats this for several books in one folder and lists them at the end.
 */
#include "bookmaker/book/bookwriter.h"

#include <algorithm>

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "base/strings/printf.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "bookmaker/book/bookindexes.h"
#include "bookmaker/book/recoding.h"
#include "bookmaker/hierarchywriter.h"
#include "bookmaker/packwriters.h"
#include "bookmaker/pagedfilewriter.h"
#include "search/automaton/keylexicon.h"

namespace bookmaker {
namespace {

constexpr std::uint8_t kNodeAlias = 32;
constexpr std::uint8_t kNodeMedia = 96;
constexpr int kPictureType = 1005;
constexpr std::size_t kGroupSize = 60;

/// The bytes of a data file.
struct DataFile {
    // Subtracted from an entry point to get an offset in `bytes`: the first caption, at 600000000,
    // lies at offset 0.
    std::uint32_t firstEntryPoint;
    std::string bytes;

    // Entry points must ascend from call to call, because resize would cut off stored text if an
    // entry began before the current end. Gaps are filled with line feeds: without a preface the
    // first article has entry point 4, so offsets 0 to 2 are filled and its markup begins at
    // offset 3.
    void put(const ComposedEntry& entry) {
        bytes.resize(entry.entryPoint - firstEntryPoint, '\n');
        bytes += entry.markup;
    }
    // One past the last byte, as an entry point: 119 bytes of text from 1 on give 120.
    std::uint32_t end() const { return firstEntryPoint + bytes.size(); }
};

// An alias keeps its own entry point as its position and carries the number of its article inside
// the title text.
ContentsNode contentsNode(const ComposedEntry& entry) {
    const std::string title = toBookEncoding(entry.source.title);
    switch (entry.source.kind) {
        case EntryKind::kAlias:
            return ContentsNode::document(
                title + formatted(" $$$$ -1 %u %d", entry.target, kNodeText), entry.entryPoint,
                kNodeAlias);
        case EntryKind::kPicture:
            return ContentsNode::document(title, entry.entryPoint, kNodeMedia);
        default: return ContentsNode::document(title, entry.entryPoint);
    }
}

// Follows the first child downwards and counts the collections on the way: articles directly below
// the section give 0, articles in groups 1, groups of groups 2.
int groupLevels(const ContentsNode& section) {
    const bool hasGroups = !section.children.empty() && section.children.front().isCollection;
    return hasGroups ? 1 + groupLevels(section.children.front()) : 0;
}

bool writeContents(const ComposedBook& book, const std::string& path) {
    std::vector<ContentsNode> additions, articles, pictures;
    for (const ComposedEntry& entry : book.entries) {
        const EntryKind kind = entry.source.kind;
        // Aliases fall to the articles, among which they are already sorted. Appending in entry
        // order keeps each section in the book's order.
        auto& section = kind == EntryKind::kPreface   ? additions
                        : kind == EntryKind::kPicture ? pictures
                                                      : articles;
        section.push_back(contentsNode(entry));
    }

    HierarchyOptions options;
    std::vector<ContentsNode> sections;
    sections.push_back(groupedSection("A bis Z", std::move(articles), kGroupSize));
    // Has to be measured while the articles are still in front, before the additions are inserted
    // there. The other sections are given the same number of levels.
    const int levels = groupLevels(sections.front());
    if (!additions.empty()) {
        options.hasFirstSection = true;
        // Read before the vector is moved away. Entry points ascend, so the last addition has the
        // highest.
        options.additionLimit = additions.back().entryPoint;
        sections.insert(sections.begin(), groupedSection(toBookEncoding("Zusätze"),
                                                         std::move(additions), kGroupSize, levels));
    }
    if (!pictures.empty()) {
        sections.push_back(groupedSection("Abbildungen", std::move(pictures), kGroupSize, levels));
    }
    return writeHierarchy(
        path, ContentsNode::collection(toBookEncoding(book.source.title), std::move(sections)),
        options);
}

/// The index lines come first, so that the second data line gives them their entry range.
std::string description(const BookSource& book, const DataFile& text, const DataFile& captions) {
    const std::string name = ascii::lowered(book.name);
    std::vector<std::string> lines = {
        'K' + book.name,
        'B' + toLatin1(book.title),
        'C' + toLatin1(book.copyright),
        "V102",
        "Sdeu",
        'H' + book.name,
        'H' + book.name,
    };
    if (!book.address.empty()) lines.push_back('U' + book.address);
    if (!book.updateAddress.empty()) lines.push_back('U' + book.updateAddress);
    for (const std::string& line : book.fieldLines)
        lines.push_back(toBookEncoding(line));
    // For a book named "ABC" the first line is "Iabc.ki 1". The medium writer finds the lines with
    // ".f" by this exact form, lower-case name included, so both must change together.
    for (const char* index : {".ki 1", ".fi 4", ".ka 2", ".fa 8"})
        lines.push_back('I' + name + index);

    lines.push_back(
        formatted("D%s %u %u %d 3", name.c_str(), text.firstEntryPoint, text.end(), kNodeText));
    // The same condition decides whether writeTextAndDescription writes the "_cap" file, so the
    // description names it only when it is written.
    if (!captions.bytes.empty()) {
        lines.push_back(formatted("D%s_cap %u %u %d 3 0 0 %d", name.c_str(),
                                  captions.firstEntryPoint, captions.end(), kNodeMedia,
                                  kPictureType));
    }
    if (!book.packedFiles.empty()) lines.push_back('X' + name + "_med");
    return joinFields(lines, "\n") + "\nE\n";
}

// Both data files are filled before the description is made, since it states where each of them
// ends.
bool writeTextAndDescription(const ComposedBook& book, const std::string& basePath) {
    DataFile text{kFirstTextEntryPoint, {}};
    DataFile captions{kFirstPictureEntryPoint, {}};
    for (const ComposedEntry& entry : book.entries) {
        (entry.source.kind == EntryKind::kPicture ? captions : text).put(entry);
    }
    return writePagedFile(basePath + ".bof", text.bytes) &&
           (captions.bytes.empty() || writePagedFile(basePath + "_cap.bof", captions.bytes)) &&
           replaceWholeFile(basePath + ".ld", description(book.source, text, captions));
}

bool writeIndexes(const ComposedBook& book, const std::string& basePath, std::string& error) {
    BookIndexes indexes(book.source);
    for (const ComposedEntry& entry : book.entries)
        indexes.add(entry);
    return indexes.write(basePath, error) && indexes.writeAlternates(basePath, error) &&
           indexes.writeLexicon(basePath + '.' + KeyLexicon::kExtension) &&
           indexes.writeEndings(basePath + '.' + KeyLexicon::kEndingsExtension);
}

/// An abbreviation is compared with Latin-1 text, whereas its expansion is shown like an entry.
bool writeAbbreviations(const BookSource& book, const std::string& path) {
    std::string list = ";REMOVE-BRACKETS\n";
    for (const std::string& line : book.abbreviations) {
        std::string abbreviation, expansion;
        // In "Jh.::Jahrhundert" the part before the separator becomes Latin-1 and the part behind
        // it book encoding.
        splitAtSeparator(line, "::", abbreviation, expansion);
        list += toLatin1(abbreviation) + "::" + toBookEncoding(expansion) + '\n';
    }
    // A book without abbreviations gets no file, which counts as success.
    return book.abbreviations.empty() || replaceWholeFile(path, list);
}

// Names are used as they are, without lowering their case. No files at all is a success.
bool writeLooseFiles(const Files& files, const std::string& folder) {
    return std::all_of(files.begin(), files.end(), [&](const auto& file) {
        return replaceWholeFile(folder + '/' + file.first, file.second);
    });
}

}  // namespace

// Only the index step receives `error`, so a failure elsewhere returns false and leaves `error` as
// it was.
bool writeBook(const ComposedBook& book, const std::string& folder, std::string& error) {
    const BookSource& source = book.source;
    const std::string basePath = folder + '/' + ascii::lowered(source.name);
    return writeTextAndDescription(book, basePath) && writeContents(book, basePath + ".hic") &&
           writeIndexes(book, basePath, error) && writeAbbreviations(source, basePath + ".abk") &&
           (source.packedFiles.empty() ||
            writePackedFileSystem(basePath + "_med.fsd", source.packedFiles)) &&
           writeLooseFiles(source.looseFiles, folder);
}

bool writePackedFileSystem(const std::string& containerPath, const Files& files) {
    std::vector<Member> members;
    for (const auto& [name, bytes] : files)
        members.push_back({name, bytes});
    return writeFileSystem(containerPath, members);
}

// A book "ABC" with the id 7 gives "7 abc.ld".
std::string bookListLine(const BookSource& book) {
    return std::to_string(book.id) + ' ' + ascii::lowered(book.name) + ".ld";
}

bool writeLibrary(const std::vector<ComposedBook>& books, const std::string& root,
                  std::string& error) {
    const std::string listPath = root + "/data/all_ld.ml";
    // Creates the "data" folder too, which writeBook expects to exist.
    if (!createParentDirectoryIfNecessary(listPath)) return false;

    std::string list;
    for (const ComposedBook& book : books) {
        // All books share this folder, so their names must differ in more than case, or one would
        // replace the other's files.
        if (!writeBook(book, root + "/data", error)) return false;
        list += bookListLine(book.source) + '\n';
    }
    // Written last, so that a failing book leaves no new list that names it.
    return replaceWholeFile(listPath, list);
}

}  // namespace bookmaker
