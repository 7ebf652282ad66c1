/*
 * Names, creates, deletes and checks the files of a user book, all derived from one base name.
 * `isSharedBook` steers the rest: it decides which folder `bookFilePath` picks, whether a folder
 * is created first and whether `publish` opens the result to other users. The table `kBookFiles`
 * drives the creation and removal of the index and data files, while the description is written
 * separately as a list of statements. `keysLostBesideRecords` and `isSoundDataFile` only read, and
 * tell a caller whether files on disk are still usable. `createObjectDatabase` builds a different
 * set of files with the same helpers.
 */
#include "bookdb/userbook/userbookfiles.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "base/files/creationmask.h"
#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "base/files/safenames.h"
#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "bookdb/registry/lexdescription.h"
#include "config/network/identificationserver.h"
#include "storage/files/datafilenames.h"
#include "storage/index/keyedfile.h"

namespace userbook {
namespace {

constexpr char kDataFolder[] = "data";

/// It keeps the first record away from entry point 1, which stands for the book itself.
constexpr std::string_view kDataFileStart = "\n\n";

// One file that belongs to a book. The creating function also marks the kind of file:
// `isSoundDataFile` takes an entry for a data file when `create` is `InitUTF`.
struct BookFile {
    const char* extension;
    bool (*create)(const std::string& path);
};

/// The indexes come first.
constexpr BookFile kBookFiles[] = {
    {".ki", InitKI}, {".fi", InitKI}, {".utf", InitUTF}, {".pco", InitUTF}};
// How many entries at the front of `kBookFiles` are indexes. `createLostIndexes` takes that many,
// here ".ki" and ".fi", so a data file moved among them would be created anew where it is missing
// or empty, and an index placed after them would not be restored.
constexpr std::size_t kIndexFiles = 2;

/// How a deleted record begins, as far as the record has room for it.
constexpr std::string_view kDeletedStart = "@D@0";

// The description puts the name straight before an extension and numbers that are set apart by
// blanks, so a blank in the name would shift those fields. The public functions that create or
// remove files test this before they touch the disk.
bool isBaseName(std::string_view name) {
    return isPlainFileName(name) && std::none_of(name.begin(), name.end(), ascii::isSpace);
}

/// The shared folder is there already, as the book list lies in it. Every user of the
/// installation reads a shared book, however strict the administrator's mask.
bool prepareFolder(std::string_view baseName, const std::string& path) {
    // For a shared book the folder is not created, and the answer is true at once.
    return isSharedBook(baseName) || createWriteFolders(path);
}

// The letter opens the statement and the text follows without a gap: 'K' and "Abc" give "KAbc".
std::string line(char letter, std::string_view text) {
    return letter + std::string(text);
}

/// A line break inside a text would start a statement of its own.
bool writeDescription(const std::string& path, std::initializer_list<std::string> lines,
                      std::string_view baseName = {}) {
    // Each break character becomes one blank, so "A\r\nB" ends up as "A  B" with two. The line
    // feed that ends a statement is added after its text, so it is not replaced.
    std::string description;
    for (const std::string& text : lines) {
        for (const char character : text)
            description += character == '\r' || character == '\n' ? ' ' : character;
        description += '\n';
    }
    // The order matters: the folder has to exist before the file is written, and the file before
    // `publish` can change who may read it. Without a base name the shared prefix cannot match, so
    // the file is treated as the user's own.
    return prepareFolder(baseName, path) && replaceWholeFile(path, description) &&
           publish(baseName, path);
}

}  // namespace

// The answer is worked out anew on each call and depends on who is identified at that moment.
// Path, folder and permissions each ask for it, so the administrator's status has to stay the same
// throughout the creation of a book. Case does not count: "NUserBk1" matches too.
bool isSharedBook(std::string_view name) {
    return ascii::startsWithIgnoringCase(name, kNetworkUserBookPrefix) &&
           identifyServer.isNetworkAdmin();
}

bool publish(std::string_view baseName, const std::string& path) {
    return !isSharedBook(baseName) || openToAllReaders(path, FileDescriptor::kEveryone);
}

std::string bookFilePath(std::string_view baseName, TextRef extension) {
    return isSharedBook(baseName) ? GetFullReadFileName(baseName, extension, kDataFolder)
                                  : GetFullWriteFileName(baseName, extension, kDataFolder);
}

// The name is checked before anything is written. The index and data files are listed under the
// extensions with which `kBookFiles` creates them: for the base name "abc" the index statement
// reads "Iabc.ki 1 0". An extension changed in one place has to change in the other.
bool createLDFile(std::string_view baseName, std::string_view shortName, std::string_view title,
                  std::string_view copyright) {
    return isBaseName(baseName) &&
           writeDescription(bookFilePath(baseName, ".ld"),
                            {
                                line('K', shortName),
                                line('C', copyright),
                                "P",
                                "L1",
                                line('B', title),
                                "V0",
                                "Sdeu",
                                "T0",
                                line('I', baseName) + ".ki 1 0",
                                line('D', baseName) + ".pco 1 1000000000 32 1",
                                line('D', baseName) + ".utf   1000000001 2000000000 16 1",
                                "E",
                            },
                            baseName);
}

namespace {

// Stops at the first file that fails and leaves those before it in place; `removeBookFiles` can
// clear them away. With `Replace`, files that have content are written anew as well.
bool createFiles(std::string_view baseName, ExistingFiles existing,
                 std::span<const BookFile> files) {
    if (!isBaseName(baseName)) return false;
    for (const auto& [extension, create] : files) {
        const std::string path = bookFilePath(baseName, extension);
        // A new file would hide one that the registry finds in another folder.
        const std::string found = C_LexDescription::getExistingFileName(baseName, extension);
        // Size decides, not existence: an empty file counts as missing, so `Keep` still creates it
        // anew.
        const bool hasContent = fileSize(path) > 0 || fileSize(found) > 0;
        if (hasContent && existing == ExistingFiles::Keep) continue;
        if (!prepareFolder(baseName, path) || !create(path) || !publish(baseName, path))
            return false;
    }
    return true;
}

}  // namespace

bool createIndexAndDataFiles(std::string_view baseName, ExistingFiles existing) {
    return createFiles(baseName, existing, kBookFiles);
}

// The name is checked first, since one with a path in it could delete files elsewhere. Only files
// at `bookFilePath` go, not copies that the registry finds in another folder. The results of the
// calls are ignored, so a file that was never created does not stop the rest.
void removeBookFiles(std::string_view baseName) {
    if (!isBaseName(baseName)) return;
    ::unlink(bookFilePath(baseName, ".ld").c_str());
    for (const BookFile& file : kBookFiles)
        ::unlink(bookFilePath(baseName, file.extension).c_str());
}

bool createLostIndexes(std::string_view baseName) {
    return createFiles(baseName, ExistingFiles::Keep, std::span(kBookFiles).first(kIndexFiles));
}

namespace {

/// Whether a record file holds a record that was not deleted. A record ends at an empty line; the
/// start of the file counts as one, whether or not it was written.
bool holdsLiveRecord(const std::string& path) {
    const FileDescriptor file = FileDescriptor::open(path);
    const std::int64_t size = file.size();
    // Collects the first bytes of the current record, at most as many as `kDeletedStart` has. It
    // outlives a piece, as does the count of line feeds, so a record may begin in one piece and go
    // on in the next.
    std::string start;
    int lineFeeds = 2;
    std::string piece(64 * 1024, '\0');
    // Only the last piece is shorter: 100000 bytes are read as 65536 and 34464. The step uses the
    // length just read, so the loop ends exactly at the size.
    for (std::int64_t at = 0; at < size; at += std::ssize(piece)) {
        piece.resize(static_cast<std::size_t>(std::min(size - at, std::ssize(piece))));
        if (!file.readAt(at, piece.data(), piece.size())) return false;
        for (const char byte : piece) {
            if (byte == '\n') {
                // A single line feed lies inside a record. The second in a row ends it, and
                // further ones find an empty start and change nothing.
                if (++lineFeeds < 2) continue;
                if (!kDeletedStart.starts_with(start)) return true;
                start.clear();
            } else {
                lineFeeds = 0;
                if (start.size() < kDeletedStart.size()) start += byte;
                // The first byte that departs from the mark proves a live record, so "Abc" answers
                // at its "A" and the rest of the file is not read. A deleted record too short for
                // the whole mark, such as "@D", still matches as a beginning.
                if (!kDeletedStart.starts_with(start)) return true;
            }
        }
    }
    return false;
}

}  // namespace

bool keysLostBesideRecords(std::string_view baseName) {
    if (!isBaseName(baseName)) return false;
    // Gives the path in the user's own folder and the one that the registry finds, in this order.
    // They may be the same.
    const auto both = [baseName](const char* extension) {
        return std::array{GetFullWriteFileName(baseName, extension, kDataFolder),
                          C_LexDescription::getExistingFileName(baseName, extension)};
    };
    const auto [ownKeys, foundKeys] = both(".ki");
    // Keys in either place are enough for the book to count as having its index.
    if (fileSize(ownKeys) > 0 || fileSize(foundKeys) > 0) return false;
    const auto [ownRecords, foundRecords] = both(".pco");
    // A file that both paths name is scanned only once, as a scan may read all of it.
    return holdsLiveRecord(ownRecords) ||
           (foundRecords != ownRecords && holdsLiveRecord(foundRecords));
}

bool isSoundDataFile(const std::string& path) {
    const bool ofUserBook = std::ranges::any_of(kBookFiles, [&path](const BookFile& file) {
        // The table supplies the extensions, compared without case: "abc.PCO" is examined, while
        // "abc.ki" passes unread.
        return file.create == InitUTF && ascii::endsWithIgnoringCase(path, file.extension);
    });
    if (!ofUserBook) return true;
    // Reading refuses a folder, a named pipe and a device.
    const FileDescriptor file = FileDescriptor::open(path);
    std::string start(kDataFileStart.size(), '\0');
    return file.readAt(0, start.data(), start.size()) && start == kDataFileStart;
}

// The description is written first, then the indexes and the data files; the first failure ends
// the chain and leaves what was written before it. The data files start out empty, without the two
// line feeds that a user book's files get.
bool createObjectDatabase(std::string_view shortName, std::string_view name,
                          std::string_view copyright, std::string_view home) {
    const auto path = [shortName](const char* extension) {
        return GetFullWriteFileName(shortName, extension);
    };
    return isBaseName(shortName) &&
           writeDescription(path(".ld"),
                            {
                                line('K', shortName),
                                line('C', copyright),
                                line('H', home),
                                line('H', home),
                                "P",
                                "L1",
                                line('A', name),
                                "V0",
                                "Senu",
                                "T0",
                                line('I', shortName) + ".sik 1 0",
                                line('I', shortName) + ".sif 4 0",
                                line('D', shortName) + ".sdt 1 100663294 16 1",
                                line('D', shortName) + ".sdo 100663297 134217726 112 1",
                                line('D', shortName) + ".sdb 134217729 268435454 112 1",
                                "E",
                            }) &&
           InitKI(path(".sik")) && InitKI(path(".sif")) && initDataFile(path(".sdt")) &&
           initDataFile(path(".sdb")) && initDataFile(path(".sdo"));
}

bool InitKI(const std::string& path) {
    if (keyed_file::create(path, kPlainIndex)) return true;
    // Half an index would later be kept as one that has content.
    ::unlink(path.c_str());
    return false;
}

bool InitUTF(const std::string& path) {
    return initDataFile(path, kDataFileStart);
}

bool initDataFile(const std::string& path, std::string_view bytes) {
    return replaceWholeFile(path, bytes);
}

}  // namespace userbook
