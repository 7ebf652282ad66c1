/*
 * Reads, extends and converts the lists that pair a book's id with the name of its description
 * file. Reading goes pair by pair and ends at the first one that does not parse, so the writing
 * side must keep every line whole and every path free of white space. A line with the id 0 names a
 * network folder's list instead of a book; conversion and connecting both write it in the same
 * form.
 */
#include "bookdb/registry/booklist.h"

#include <algorithm>
#include <limits>

#include "base/files/fileutils.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/registry/bookfiles.h"
#include "bookdb/registry/bookids.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"
#include "storage/text/filelinebuffer.h"

namespace {

// A name ends at its first white space when a list is read, so a path that contains some would
// come back cut short.
bool hasWhiteSpace(std::string_view text) {
    return std::ranges::any_of(text, ascii::isSpace);
}

std::string networkLine(const std::string& listPath) {
    return std::to_string(bookid::kNetworkList) + ' ' + listPath;
}

/// The older layout had the shared list in the network folder itself. Empty when there is none in
/// that folder's "data".
std::optional<std::string> movedNetworkList(std::string_view oldLine) {
    // Drops the id's single digit, 0, to leave the path.
    const std::string_view oldPath = ascii::trimmedLeft(oldLine.substr(1));
    std::size_t folderEnd = lastDelimiterPosition(oldPath);
    // A path such as "C:net_ld.ml" has no delimiter, so the folder ends at the colon, which is
    // kept: "C:data/net_ld.ml".
    if (folderEnd == oldPath.npos) folderEnd = oldPath.rfind(':');
    if (folderEnd == oldPath.npos) return std::nullopt;

    const std::string path = getCorrectFileName(std::string(oldPath.substr(0, folderEnd + 1)) +
                                                "data/" + szNetCollectionFileName);
    if (hasWhiteSpace(path) || !FileDescriptor::open(path)) return std::nullopt;
    return path;
}

std::string convertNetworkLine(std::string_view oldLine) {
    if (const auto list = movedNetworkList(oldLine)) {
        writeProfileInt("Settings", "NetworkClient", 1);
        return networkLine(*list) + '\n';
    }
    // Opened only to create the file or empty it; the descriptor is closed again at once. The
    // network line itself is left out of the new list.
    FileDescriptor::open(GetFullWriteFileName("KELVO.CLI"), FileDescriptor::Mode::Truncate,
                         FileDescriptor::kOwnerOnly);
    return {};
}

}  // namespace

std::optional<BookListLine> takeBookListLine(std::string_view& text) {
    // Works on a copy, so that the caller's text stays where it was when the pair does not parse.
    std::string_view rest = text;
    const auto id = takeInt(rest);
    // The id must fit its 16-bit field: 65535 is taken, 65536 ends the list.
    if (!id || *id < 0 || *id > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    const std::string_view name = takeToken(rest);
    if (name.empty()) return std::nullopt;

    text = rest;
    return BookListLine{static_cast<std::uint16_t>(*id), std::string(name)};
}

std::optional<std::vector<BookListLine>> readBookListFile(const std::string& path) {
    const auto file = readWholeFile(path, kTextFileLimit);
    if (!file) return std::nullopt;

    std::vector<BookListLine> lines;
    std::string_view text = *file;
    // The views point into the file's text, but each line copies its name and may outlive it.
    while (auto line = takeBookListLine(text))
        lines.push_back(std::move(*line));
    return lines;
}

bool appendBookListLine(const std::string& path, std::string_view line) {
    FileDescriptor file = FileDescriptor::open(path, FileDescriptor::Mode::Append);
    // Taken before the write, as the length to cut back to if the write fails.
    const std::int64_t size = file.size();
    // A line break goes first only where the last line lacks its own, so that no empty line is
    // left between the two.
    char last = '\n';
    // An empty file keeps the preset line break and gets none in front. If the last byte cannot be
    // read, a break is added, since an empty line does less harm than two joined ones.
    if (size > 0 && !FileDescriptor::open(path).readAt(size - 1, &last, 1)) last = '\0';
    const std::string text = (last == '\n' ? "" : "\n") + std::string(line) + '\n';
    if (file.write(text)) return file.close();

    // Half a line would hide every line that is added later.
    static_cast<void>(file.resize(size));
    return false;
}

std::string convertOlderBookList(const std::string& path) {
    std::string list;
    C_FileLineBuffer lines;
    for (lines.Open(path); !lines.End(); lines.NextLine()) {
        std::string_view rest = lines.line();
        // A line without a number gives an empty id, which fails both comparisons below and is
        // dropped, as are the ids 1 to 9.
        const auto id = takeInt(rest, kDetectBase);
        if (id == bookid::kNetworkList) list += convertNetworkLine(lines.line());
        if (id >= bookid::kFirstLocalUserBook) list.append(lines.line()).append("\n");
    }
    return list;
}

bool isConnectToNetwork() {
    // A missing list counts as an empty one, and so as not connected.
    const auto file =
        readWholeFile(GetFullReadFileName(szCollectionFileName, {}, "data"), kTextFileLimit);
    std::vector<std::string> lines;
    splitIntoFields(file.value_or(""), "\n", lines);
    // Looks at every line, even behind one that would end the reading of the books.
    return std::ranges::any_of(
        lines, [](std::string_view line) { return takeInt(line) == bookid::kNetworkList; });
}

bool connectToNetwork(TextRef networkFolder, std::string* listPath) {
    // Here and for an empty folder name, `listPath` is left untouched.
    if (isConnectToNetwork()) return true;
    if (networkFolder.empty()) return false;

    const std::string list = GetFullFileName(networkFolder, szNetCollectionFileName, {}, "data");
    if (listPath) *listPath = list;
    // The append comes last, so the station's list changes only once the network list is known to
    // exist under a path that can be read back.
    return !hasWhiteSpace(list) && fileExists(list) &&
           appendBookListLine(GetFullReadFileName(szCollectionFileName, {}, "data"),
                              networkLine(list));
}
