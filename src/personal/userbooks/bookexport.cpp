/*
 * Packs the files of a user dictionary one behind the other after a text header, and unpacks such
 * a file into a new dictionary. The export measures all parts before it writes, because the header
 * with their sizes comes first. Both import functions begin with readLayout, which turns the
 * header back into offsets and sizes. importBook first commits the data files as a set, then
 * publishes them, and writes the description and registers the book last, so that the registration
 * finds everything in place.
 */
#include "personal/userbooks/bookexport.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "base/files/fileutils.h"
#include "base/files/safenames.h"
#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "bookdb/userbook/userbookfiles.h"
#include "facade/objects/attributes.h"
#include "personal/backup/personalfiles.h"
#include "personal/editor/qtrich2utf.h"
#include "protocol/localdatabaseprot.h"

namespace {

/// The parts of the file in their order. The header has a line with the size of each.
enum Part { kHeader, kTitle, kCopyright, kFi, kKi, kLd, kPco, kUtf, kHic, kPartCount };
// The parts from here on are copied from files; those before it are the header itself and two
// texts that the caller supplies.
constexpr int kFirstFile = kFi;

/// That of a file is its extension.
constexpr const char* kLabels[kPartCount] = {"Version20", "Title", "Copyright", "fi", "ki",
                                             "ld",        "pco",   "utf",       "hic"};

constexpr std::int64_t kShortestFile = 140;
// The largest value of the signed 32-bit number in which takeSize returns a size.
constexpr std::int64_t kLargestPart = 0x7FFFFFFF;
constexpr std::int64_t kLongestText = 4096;

using Layout = std::array<FileRange, kPartCount>;

// Each size has eight hexadecimal digits, so a title of 26 bytes gives "Title:0000001a". The
// length of the header thus does not depend on the sizes in it, and exportBook can measure it
// before it knows them.
std::string headerOf(const Layout& parts) {
    std::string header;
    for (int part = 0; part < kPartCount; ++part)
        header += formatted("%s:%08x\n", kLabels[part], static_cast<unsigned>(parts[part].size));
    return header + '\n';
}

// Takes one line off the front of the header and returns its size. No value means a malformed
// line; a missing last line counts as an empty part.
std::optional<std::int32_t> takeSize(std::string_view& header, int part) {
    const std::string label = kLabels[part] + std::string(":");
    // The older header lacks the last line.
    if (!header.starts_with(label)) return part == kHic ? std::optional(0) : std::nullopt;

    header.remove_prefix(label.size());
    const auto size = takeInt(header, 16);
    if (!header.starts_with('\n')) return std::nullopt;
    header.remove_prefix(1);
    return size;
}

/// Empty unless every part lies within the file.
std::optional<Layout> readLayout(const FileDescriptor& file) {
    // A header from headerOf has 129 bytes: 128 in its nine lines and one for the final line
    // break. These bytes therefore hold it whole. If the read fails, the empty text is refused at
    // the first label.
    const std::string start = readRange(file, {0, kShortestFile}).value_or("");
    std::string_view header = start;
    Layout parts;
    std::int64_t offset = 0;
    for (int part = 0; part < kPartCount; ++part) {
        const auto size = takeSize(header, part);
        if (!size || *size < 0) return std::nullopt;
        parts[part] = {offset, *size};
        offset += *size;
    }
    // The difference is the number of bytes taken up by the size lines. A header that claims to be
    // shorter than that would make the title begin within those lines.
    const bool coversItsLines = parts[kHeader].size >= std::ssize(start) - std::ssize(header);
    if (!coversItsLines || offset > file.size()) return std::nullopt;
    return parts;
}

// Reads no more than kLongestText bytes, whatever size the header gives, and ends the text at the
// first NUL.
std::optional<std::string> readText(const FileDescriptor& file, FileRange range) {
    const auto bytes = readRange(file, {range.offset, std::min(range.size, kLongestText)});
    if (!bytes) return std::nullopt;
    return std::string(TextRef(*bytes).untilNul());
}

// The byte is compared as unsigned, as otherwise Latin-1 letters such as 0xFC could count as
// negative and be removed with the controls.
std::string withoutControls(std::string text) {
    std::erase_if(text, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    return text;
}

// These two files may be missing from a dictionary, and an empty part stands for a missing one.
// The other files are created even when they are empty.
bool isLeftOut(int part, const Layout& parts) {
    return (part == kFi || part == kHic) && parts[part].size == 0;
}

}  // namespace

bool BookExport::exportBook(TextRef path, const ObjectPtr& book) {
    return book && exportBook(path, objectBookname(book), objectTitle(book), objectCopyright(book));
}

bool BookExport::exportBook(TextRef path, TextRef bookName, TextRef title, TextRef copyright) {
    Layout parts;
    // The sizes are still unknown here, but the length of the header is the same for any of them.
    parts[kHeader].size = std::ssize(headerOf(parts));
    parts[kTitle].size = std::ssize(title);
    parts[kCopyright].size = std::ssize(copyright);

    std::array<FileDescriptor, kPartCount> files;
    for (int part = kFirstFile; part < kPartCount; ++part) {
        const std::string source = LocalDatabaseProt::existingBookFilename(bookName, kLabels[part]);
        // The user's own file is passed over in that search when it cannot be read.
        if (!fileExists(source) && !fileExists(personalFilePath(bookName, kLabels[part]))) continue;
        files[part] = FileDescriptor::open(source);
        parts[part].size = files[part].size();
        // Ends the export before the target is touched. A part whose file was found in neither
        // place was skipped above and keeps its size of zero.
        if (parts[part].size < 0 || parts[part].size > kLargestPart) return false;
    }

    FileReplacement exported{std::string(path)};
    // The texts must follow in the order of Part, since readLayout finds them by adding up the
    // sizes.
    if (!exported.write(headerOf(parts).append(title).append(copyright))) return false;
    for (int part = kFirstFile; part < kPartCount; ++part) {
        if (!copyRange(files[part], parts[part], exported)) return false;
    }
    return exported.commit();
}

bool BookExport::importBookInfo(TextRef path, std::string& title, std::string& copyright) {
    title.clear();
    copyright.clear();
    const FileDescriptor file = FileDescriptor::open(std::string(path));
    const auto parts = readLayout(file);
    if (!parts) return false;

    const auto storedTitle = readText(file, (*parts)[kTitle]);
    const auto storedCopyright = readText(file, (*parts)[kCopyright]);
    if (!storedTitle || !storedCopyright) return false;
    // Both results are set only after both texts have been read, so a failure leaves them empty.
    // Controls are removed after the conversion, so that none which it yields can remain.
    title = withoutControls(UTFAnsiTitle(*storedTitle));
    copyright = withoutControls(*storedCopyright);
    return true;
}

bool BookExport::importBook(TextRef path, int index, TextRef title, TextRef copyright) {
    return importBook(path, LocalDatabaseProt::newUserbookName(index), index, title, copyright);
}

bool BookExport::importBook(TextRef path, TextRef baseName, int index, TextRef title,
                            TextRef copyright) {
    const FileDescriptor file = FileDescriptor::open(std::string(path));
    const auto parts = readLayout(file);
    // The name becomes part of the paths below, so it is checked before any file is written.
    if (!parts || !isPlainFileName(baseName)) return false;

    // The description is written anew: the exported one names the files of another book.
    FileSetReplacement files;
    for (int part = kFirstFile; part < kPartCount; ++part) {
        if (part == kLd || isLeftOut(part, *parts)) continue;
        if (!files.add(personalFilePath(baseName, kLabels[part]), file, (*parts)[part]))
            return false;
    }
    if (!files.commit()) return false;

    // Runs only once the whole set has been committed. An optional file that the export lacks is
    // deleted, or the new book would take up one left by an earlier book of the same name. That
    // there was none is no error.
    for (int part = kFirstFile; part < kPartCount; ++part) {
        if (part == kLd) continue;
        const std::string path = personalFilePath(baseName, kLabels[part]);
        if (!isLeftOut(part, *parts)) {
            if (!userbook::publish(baseName, path)) return false;
        } else if (unlink(path.c_str()) != 0 && errno != ENOENT) {
            return false;
        }
    }
    // The book is registered only if its description could be written.
    return LocalDatabaseProt::createLDFile(baseName, baseName, title, copyright) &&
           LocalDatabaseProt::addUserBookToDB(index, baseName);
}
