#include "bookdb/userbook/userbookdata.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/util/ascii.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/userbook/userbookindex.h"

namespace userbook {
namespace {

/// The entry points behind it belong to the book's next file.
constexpr std::int64_t kLastOffset = 999'999'999;
constexpr std::string_view kDeletedMarker = "@D@0";
constexpr std::string_view kRecordEnd = "\n\n";

/// By `UserDataKind`: in a user book, and in a database of the object layout.
constexpr std::string_view kExtensions[][2] = {
    {".pco", ".sdo"}, {".utf", ".sdt"}, {".bin", ".sdb"}};

bool isOfKind(const S_DataFile& file, int kind) {
    return kind >= 0 && kind < std::ssize(kExtensions) &&
           std::ranges::any_of(kExtensions[kind], [&file](std::string_view extension) {
               return ascii::endsWithIgnoringCase(file.name, extension);
           });
}

/// A user book's record is read up to the next empty line, and entry point 1 stands for the book
/// itself. What a record file that lost its start, or was cut inside a record, needs before a new
/// record, so that the new one neither joins the cut one nor takes the book's entry point.
std::optional<std::string_view> separatorAtEnd(const FileDescriptor& file, std::int64_t end) {
    const auto length = static_cast<std::size_t>(std::min<std::int64_t>(end, kRecordEnd.size()));
    char tail[kRecordEnd.size()] = {};
    if (!file.readAt(end - static_cast<std::int64_t>(length), tail, length)) return {};
    std::string_view ending(tail, length);
    for (std::string_view needed = kRecordEnd; !needed.empty(); needed.remove_prefix(1)) {
        if (ending.ends_with(needed)) return kRecordEnd.substr(needed.size());
    }
    return kRecordEnd;
}

/// More than the records of years of notes. A key that leads farther behind the end is taken for a
/// damaged one, which must not make the file grow by as much.
constexpr std::int64_t kLargestLoss = std::int64_t{64} << 20;

/// A file cut short, by a damaged disk or a partial copy, leaves keys that lead behind its end to
/// the records it lost. Were a new record to start there, it would take a lost one's id and show up
/// wherever that one's keys lead. So the first write after the book is loaded looks for the last
/// entry point that a key leads to, up to `kLargestLoss` behind the file's `end`. A record is read
/// up to the next empty line: the room ends two bytes behind that entry point, so that what is read
/// there ends in the room, and not in the record that follows it.
std::int64_t claimedEnd(C_LexDescription& registry, int bookId, S_DataFile& file,
                        std::int64_t end) {
    // Once the room is made, the file only grows. Room still to make behind the end is looked for
    // again, as the files may have been replaced since.
    if (!file.claimedEnd || *file.claimedEnd > end) {
        const auto farthest = static_cast<std::uint32_t>(std::min<std::int64_t>(
            file.lastEntry, std::int64_t{file.firstEntry} + end + kLargestLoss));
        const auto highest = UserBookIndex(registry, bookId, kKeyIndex, FILE_READ)
                                 .highestEntryPoint(file.firstEntry, farthest);
        file.claimedEnd =
            highest ? std::int64_t{*highest} - file.firstEntry + std::ssize(kRecordEnd) : 0;
    }
    return *file.claimedEnd;
}

/// A deleted record, as the format writes them, from `end` up to `claimed` at least.
bool fillUpTo(WriteHandle& handle, std::int64_t end, std::int64_t claimed) {
    constexpr std::int64_t kPiece = 1 << 16;
    if (claimed <= end) return true;
    if (!write(handle, kDeletedMarker)) return false;
    const std::string blanks(kPiece, '\r');
    std::int64_t left = claimed - end - std::ssize(kDeletedMarker) - std::ssize(kRecordEnd);
    for (; left > 0; left -= kPiece) {
        const auto length = static_cast<std::size_t>(std::min(left, kPiece));
        if (!write(handle, std::string_view(blanks).substr(0, length))) return false;
    }
    return write(handle, kRecordEnd);
}

/// Only a regular file keeps what is written: a link to a device would take every note.
FileDescriptor openForWriting(const S_DataFile& file) {
    if (file.isCompressed()) return {};
    FileDescriptor opened = FileDescriptor::open(C_LexDescription::getExistingFileName(file.name),
                                                 FileDescriptor::Mode::ReadWrite);
    struct stat status;
    if (!opened || ::fstat(opened.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return opened;
}

}  // namespace

std::unique_ptr<WriteHandle> startWrite(C_LexDescription& registry, int bookId, int type) {
    if (!registry.PositionToLexicon(bookId)) return nullptr;
    auto& files = registry.Lexicon().dataFiles;
    const auto file = std::find_if(files.begin(), files.end(), [type](const S_DataFile& candidate) {
        return isOfKind(candidate, type < 0 ? kRecordFile : type);
    });
    if (file == files.end()) return nullptr;

    auto handle = std::make_unique<WriteHandle>();
    handle->file = openForWriting(*file);
    std::int64_t end = handle->file.size();
    if (end < 0 || end > kLastOffset || !handle->file.seek(end)) return nullptr;
    if (ascii::endsWithIgnoringCase(file->name, kExtensions[kRecordFile][0])) {
        const auto separator = separatorAtEnd(handle->file, end);
        if (!separator || !write(*handle, *separator)) return nullptr;
        end += std::ssize(*separator);
        if (!fillUpTo(*handle, end, claimedEnd(registry, bookId, *file, end))) {
            // A start that fails leaves nothing of the room behind, only the separator.
            static_cast<void>(handle->file.resize(end));
            return nullptr;
        }
        end += handle->bytesWritten - std::ssize(*separator);
        handle->bytesWritten = 0;
    }

    handle->fileName = file->name;
    handle->key.flags = std::abs(type);
    handle->key.info = bookId;
    handle->key.value = file->firstEntry + end;
    return handle;
}

bool write(WriteHandle& handle, std::string_view bytes) {
    const std::int64_t offset = handle.file.position();
    if (offset < 0 || offset + std::ssize(bytes) > kLastOffset + 1) return false;
    if (!handle.file.write(bytes)) {
        std::perror("write_data");
        return false;
    }
    handle.bytesWritten += std::ssize(bytes);
    return true;
}

bool overwrite(C_LexDescription& registry, WriteHandle& handle, std::string_view bytes) {
    const S_DataFile* file = registry.FindDataFile(handle.key.value, handle.key.info);
    if (!file || file->name != handle.fileName) return false;
    const std::int64_t offset = handle.key.value - file->firstEntry;
    return offset <= handle.file.size() && handle.file.seek(offset) && write(handle, bytes);
}

bool blank(C_LexDescription& registry, const S_key_data& hit, std::int64_t length, int bytesKept) {
    const S_DataFile* dataFile = registry.FindDataFile(hit.value, hit.info);
    if (!dataFile) return false;
    FileDescriptor file = openForWriting(*dataFile);
    const std::int64_t offset = hit.value - dataFile->firstEntry;
    const std::int64_t room = file.size() - offset;
    if (offset > kLastOffset || room <= 0) return false;

    // A record shorter than the marker gets the part of it that fits: the next one starts there.
    const std::int64_t wanted = std::max(length - bytesKept, std::ssize(kDeletedMarker));
    std::string blanks(kDeletedMarker);
    blanks.resize(std::clamp<std::int64_t>(std::min(wanted, length), 0, room), '\r');
    return file.writeAt(offset, blanks) && file.close();
}

}  // namespace userbook
