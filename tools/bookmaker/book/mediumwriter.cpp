/*
 * Writes a book into a folder and adds what an installation from there needs. writeMedium reads
 * the written files back, puts placeholders into the book's description and then lists all files
 * with their sizes in the install description. As everything found in the folder is listed, it
 * should hold nothing but this book.
 */
#include "bookmaker/book/mediumwriter.h"

#include "base/files/fileutils.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/strings/printf.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "bookmaker/book/bookfolder.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/book/recoding.h"

namespace bookmaker {
namespace {

constexpr char kDescriptionName[] = "KELVO.INF";
constexpr char kLicenceName[] = "LIZENZ.LBX";

enum Option { kMain = 0, kFullText = 4, kMedia = 6, kPictures = 7 };

constexpr struct {
    Option option;
    const char* status;
} kGroups[] = {
    {kMain, "Der Text wird kopiert ..."},
    {kFullText, "Der Volltextindex wird kopiert ..."},
    {kPictures, "Die Bilder werden kopiert ..."},
    {kMedia, "Die Mediendaten werden kopiert ..."},
};

// Loose files are tested first, so one of them belongs to the pictures whatever its extension is.
Option optionOf(const BookSource& book, const std::string& file) {
    if (book.looseFiles.contains(file)) return kPictures;
    if (hasFileExtension(file, "fsd") || hasFileExtension(file, "fsi")) return kMedia;
    return hasFileExtension(file, "fi") || hasFileExtension(file, "fa") ? kFullText : kMain;
}

/// Without its full-text indexes the book does without; its media are then read from the medium.
std::string withPlaceholders(std::string description, const std::string& name) {
    // "Iabc.fi 4" becomes "I%4\abc.fi 4", and the ".fa" line changes likewise, while ".ki" and
    // ".ka" don't match.
    replace(description, "\nI" + name + ".f", formatted("\nI%%%d\\%s.f", kFullText, name.c_str()));
    replace(description, "\nX", formatted("\nX%%%d\\", kMedia));
    return description;
}

std::string installDescription(const BookSource& book, const Files& files) {
    std::string text = 'T' + toLatin1(book.title) + "\r\n";
    for (const auto& [option, status] : kGroups) {
        text += formatted("T%s\r\n", status);
        for (const auto& [file, bytes] : files) {
            if (optionOf(book, file) != option) continue;
            // A file abc.fi of 1200 bytes gives "F 1200 4;ABC.FI".
            text +=
                formatted("F %zu %d;%s\r\n", bytes.size(), option, ascii::uppered(file).c_str());
        }
    }
    // The unary plus makes the enumerator an int like its negated neighbour, since a braced list
    // needs one type.
    for (const int placeholder : {-kFullText, +kMedia})
        text += formatted("C %d;%s.LD\r\n", placeholder, book.name.c_str());
    return text + formatted("L %d %s.LD\r\n", book.id, book.name.c_str());
}

}  // namespace

bool writeMedium(const ComposedBook& book, std::string_view licence, const std::string& folder) {
    const std::string name = ascii::lowered(book.source.name);
    const std::string description = name + ".ld";
    const auto write = [&](const std::string& file, std::string_view bytes) {
        return replaceWholeFile(folder + '/' + file, bytes);
    };
    if (!createParentDirectoryIfNecessary(folder + '/' + description) || !writeBook(book, folder))
        return false;

    auto files = readFolder(folder);
    if (!files) return false;
    // Left from an earlier run, these two would otherwise be listed as files of the book.
    files->erase(kDescriptionName);
    files->erase(kLicenceName);
    std::string& lines = files->at(description);
    // Changed within the map, so that the listed size is that of the description with its
    // placeholders.
    lines = withPlaceholders(lines, name);

    return write(description, lines) &&
           write(kDescriptionName, installDescription(book.source, *files)) &&
           (licence.empty() || write(kLicenceName, toLatin1(licence)));
}

}  // namespace bookmaker
