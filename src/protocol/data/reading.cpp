// Reading and writing through a data descriptor.

#include <algorithm>
#include <limits>

#include "base/files/fileutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/strings/printf.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgconst.h"
#include "objects/core/hgobject.h"
#include "protocol/descriptors.h"
#include "protocol/files/datafolders.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/datapath.h"
#include "protocol/records/mediakinds.h"

namespace {

constexpr std::string_view kPlainFilePrefix = "LF";
constexpr std::string_view kNextEntryMark = "\n@1";
// This entry point is looked up in the update even when the book's first data file holds no web
// media.
constexpr std::uint32_t kFirstWebLinkEntryPoint = 710000000;
// Half of int's range, so that a buffer size and the look-ahead added to it still fit the int that
// `readDataBuffer` is given.
constexpr std::size_t kLargestRead = std::numeric_limits<int>::max() / 2;

/// `text` is the file's name, and maybe its size. A file that may not be read has no bytes.
void preparePlainFile(std::string_view text, LDBDataFD& descriptor) {
    text = ascii::trimmedLeft(text);
    const std::string_view name = text.substr(0, text.find_first_of(" \t"));
    text.remove_prefix(name.size());

    // A refused or missing file leaves an empty path, and the clamp turns a negative size into 0,
    // at which `readPiece` stops. A stated size is hexadecimal: 1F means 31 bytes.
    descriptor.path = findDataFile(name).value_or("");
    const std::int64_t size = takeInt(text, 16).value_or(fileSize(descriptor.path));
    descriptor.count = std::clamp<std::int64_t>(size, 0, kLargestRead);
}

/// The web links of the multimedia edition are not in a table of contents that would follow them.
std::uint32_t followWebLinkUpdate(const C_LexDescription::Book* book, std::uint32_t entryPoint) {
    if (!book || !book->updateInfo || !databaseFactory()->supportQR7MXDatabaseFeatures()) {
        return entryPoint;
    }
    const bool holdsWebLinks =
        !book->dataFiles.empty() && book->dataFiles.front().specialType == kWebMedia;
    if (!holdsWebLinks && entryPoint != kFirstWebLinkEntryPoint) return entryPoint;
    return book->updateInfo->getNewPhysicalEntrpt(book->updateInfo->getPhysicalEntrpt(entryPoint));
}

/// Every read names its offset, as other descriptors move the position of the shared data file.
int readAtOffset(HighLevelDataBase& database, const LDBDataFD& descriptor, std::span<char> buffer) {
    // A copy, so that the descriptor's hit stays as it is whatever the call does to its argument.
    S_result place = *descriptor.hit;
    return database.readDataBuffer(&place, buffer.data(), static_cast<int>(buffer.size()),
                                   kReadFromOffset, descriptor.readOffset);
}

// Only logs; the read goes on with the text as it is.
void checkEntryStart(HighLevelDataBase& database, const S_result& hit, std::string_view text) {
    if (text.starts_with("@0") || text.starts_with("@1") || text.starts_with("@C")) return;
    messageFactory()->logError(
        formatted("literature hint entryp=%ld does not start with @0 or @1 or @C title=%.150s\n",
                  static_cast<long>(hit.entryPoint()), database.getTitle(&hit).c_str()));
}

/// The link that closes the text of a map; empty for any other entry.
std::string mapMarker(const ObjectPtr& object) {
    if (!object || object->SubType() != HgConst::rsMap) return {};
    const RString title = object->DestTitle();
    if (title.empty()) return {};
    // A source of "1F" and the title "Rome" give "\S{;:00000031;Rome}": the number is read as
    // hexadecimal and written with eight decimal digits.
    return formatted("\\S{;:%08d;%s}", leadingInt(object->Src(), 16), title.c_str());
}

long readUpToNextEntry(HighLevelDataBase& database, LDBDataFD& descriptor, std::span<char> buffer) {
    if (descriptor.finished || buffer.empty()) return 0;
    const bool isFirstPiece = descriptor.readOffset == 0;
    const bool multimedia = databaseFactory()->supportQR7MXDatabaseFeatures();
    const std::size_t room = buffer.size() - 1;

    // Looking beyond the piece finds a mark that begins in its last bytes.
    std::string text(room + kNextEntryMark.size() - 1, '\0');
    // With a buffer of 101 bytes, `room` is 100 and up to 102 are read: a mark at index 99 ends in
    // the last of them, and one at 100 is left to the next piece.
    const int count = readAtOffset(database, descriptor, text);
    if (count <= 0) return count;
    text.resize(count);
    if (multimedia && isFirstPiece) checkEntryStart(database, *descriptor.hit, text);
    // Done before the search, so that a mark behind a carriage return is found as well.
    std::replace(text.begin(), text.end(), '\r', '\n');

    // At index 0 of the first piece a mark would be the start of this entry itself; in a later
    // piece it already belongs to the next entry.
    const std::size_t mark = text.find(kNextEntryMark, isFirstPiece ? 1 : 0);
    descriptor.finished = mark != text.npos;
    // The line feed of the mark stays in the text. Without a mark, the look-ahead bytes are
    // dropped and read again at the next offset.
    text.resize(descriptor.finished ? mark + 1 : std::min(room, text.size()));
    if (descriptor.finished && multimedia) {
        const std::string marker = mapMarker(descriptor.object);
        if (text.size() + marker.size() <= room) text += marker;
    }
    std::copy_n(text.c_str(), text.size() + 1, buffer.data());
    return static_cast<long>(text.size());
}

long readStoredData(HighLevelDataBase& database, LDBDataFD& descriptor, std::span<char> buffer) {
    const int count = readAtOffset(database, descriptor, buffer);
    // In other kinds of data a byte of this value is content, not a line end.
    if (count > 0 && descriptor.hit->dataType() == kTextData) {
        std::replace(buffer.begin(), buffer.begin() + count, '\r', '\n');
    }
    return count;
}

long readPlainFile(LDBDataFD& descriptor, std::span<char> buffer) {
    // Opened at the first read and kept for later ones. A file that cannot be opened reads as
    // empty, while a failed read gives -1.
    if (!descriptor.file) descriptor.file = FileDescriptor::open(descriptor.path);
    if (!descriptor.file) return 0;
    const auto count =
        descriptor.file.readUpToAt(descriptor.readOffset, buffer.data(), buffer.size());
    return count ? static_cast<long>(*count) : -1;
}

long readPiece(HighLevelDataBase& database, LDBDataFD& descriptor, std::span<char> buffer) {
    buffer = buffer.first(std::min(buffer.size(), kLargestRead));
    // Must come before the test of the count, which would take the -1 for an end already reached.
    if (descriptor.hit && descriptor.count == DataPath::kNoLength) {
        return readUpToNextEntry(database, descriptor, buffer);
    }

    if (descriptor.count <= descriptor.readOffset) return 0;
    // With a count of 250, an offset of 200 and a buffer of 100 bytes, at most 50 are read.
    const std::size_t remaining = descriptor.count - descriptor.readOffset;
    buffer = buffer.first(std::min(buffer.size(), remaining));
    return descriptor.hit ? readStoredData(database, descriptor, buffer)
                          : readPlainFile(descriptor, buffer);
}

}  // namespace

bool LocalDatabaseProt::GetResultID(std::string_view book, std::string_view path,
                                    LDBDataFD& descriptor) {
    // A plain file sets no hit, which sends `readPiece` to the path, and it needs no database.
    if (path.starts_with(kPlainFilePrefix)) {
        preparePlainFile(path.substr(kPlainFilePrefix.size()), descriptor);
        return true;
    }

    const std::optional<DataPath> data = DataPath::parse(path);
    if (!data || !LocalDB) return false;
    const int bookId = static_cast<std::uint8_t>(getLexId(book));
    descriptor.hit =
        HitPtr::make({LocalDB->getDataType(bookId, data->entryPoint), bookId,
                      followWebLinkUpdate(LocalDB->findBook(bookId), data->entryPoint)});
    descriptor.count = data->length;
    return true;
}

long LocalDatabaseProt::getData(BaseFD& descriptor, std::span<char> buffer) {
    auto* data = dynamic_cast<LDBDataFD*>(&descriptor);
    if (updateInProgress_ || !data) return -1;
    // Once past the test above, the lock makes `isUpdateCurrentlyPossibleAndLock` fail until the
    // read is over.
    const DatabaseLock lock(*this);

    data->readOffset = std::max(data->readOffset, 0);
    const long count = readPiece(*database_, *data, buffer);
    // Only delivered bytes move the offset, so a failed read can be repeated from the same place.
    if (count > 0) data->readOffset += static_cast<int>(count);
    return count;
}

long LocalDatabaseProt::putData(BaseFD& descriptor, std::string_view data) {
    auto* target = dynamic_cast<LDBDataFD*>(&descriptor);
    // A piece counts whole or not at all: without a writer, or when the writer fails, the answer
    // is -1.
    if (!target || !target->writer || !target->writer->write(data)) return -1;
    return static_cast<long>(data.size());
}
