/*
 * Turns an entry point into a place in one of a book's data files and reads from there, keeping
 * one file open between calls. Each read first finds the file and opens it if need be, then seeks,
 * unless it is to go on where the last one ended. The open file and its position are shared state,
 * so a read of another entry in between moves them. Old entry points are replaced in the hit
 * itself, while the file's own numbering serves only to compute the offset.
 */
#include "bookdb/entries/entryreader.h"

#include <algorithm>
#include <utility>

#include "base/encoding/bookcode.h"
#include "bookdb/entries/oldeditions.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/registry/lexdescription.h"

namespace {

constexpr int kChunkSize = 1024;

int bookOf(const S_key_data& hit) {
    return static_cast<int>(hit.info);
}

bool isForWriting(FILE_ACCESS access) {
    return access != FILE_READ && access != FILE_ACCESS{};
}

void mapOldEntryPoint(S_key_data& hit) {
    const EntryPointMapper* mapper = entryPointMapper();
    if (!mapper || !mapper->oldEntryPointsNeedMapping()) return;
    if (const std::uint32_t mapped = mapper->newEntryPointForOldEntryPoint(hit.value))
        hit.value = mapped;
}

/// The entry point as the book's data files count it.
std::uint32_t storedEntryPoint(const S_key_data& hit) {
    const int entryPoint = static_cast<int>(hit.value);
    if (bookOf(hit) == bookid::kTesmar10) return correct2OldTesmar10Entrpts(entryPoint);
    if (bookOf(hit) == bookid::kTesmar8) return correct2OldTesmar8Entrpts(entryPoint);
    return hit.value;
}

/// Moves `position` towards the "@1" of the next entry, and tells whether it is there. It stops
/// before a pair of which the text has only the first byte, so the scan can go on with more text.
bool scanToNextEntry(std::string_view text, std::size_t& position) {
    while (position + 1 < text.size()) {
        const char byte = text[position];
        if (byte == '@' && text[position + 1] == '1') return true;
        // An '@' or a lead byte takes the next byte with it, so a second byte that happens to be
        // '@' never starts a false marker. The step of 2 cannot pass the end, as the loop needs
        // two bytes left.
        position += byte == '@' || bookcode::isLead(byte) ? 2 : 1;
    }
    return false;
}

}  // namespace

bool EntryReader::canReuse(const S_DataFile& file, FILE_ACCESS access) const {
    // A CD-ROM may have been changed since.
    if (file.name != dataFileName_ || file.deviceType == kCdromDevice) return false;
    if (file.isCompressed())
        return compressedHandle_ != 0 && compressedHandle_ == file.handle && !file.isDamaged();
    // A file open for writing also serves reads, but one open for reading has to be opened again
    // before a write.
    return plainFile_ && (writable_ || !isForWriting(access));
}

S_DataFile* EntryReader::OpenDataFile(const S_key_data& hit, bool noCompressed,
                                      FILE_ACCESS access) {
    S_DataFile* file = registry_.FindDataFile(hit.value, bookOf(hit));
    if (!file || (noCompressed && file->isCompressed())) return nullptr;
    if (canReuse(*file, access)) return file;

    CloseDataFile();
    if (file->isCompressed()) {
        // A negative result becomes 0, the value that means no compressed file is open.
        compressedHandle_ = std::max(registry_.OpenCompressedFile(file), 0);
    } else {
        writable_ = isForWriting(access);
        plainFile_ = FileDescriptor::open(
            C_LexDescription::getExistingFileName(file->name),
            writable_ ? FileDescriptor::Mode::ReadWrite : FileDescriptor::Mode::Read);
    }
    dataFileName_ = file->name;
    return isOpen() ? file : nullptr;
}

bool EntryReader::CloseDataFile() {
    if (compressedHandle_ == 0) return plainFile_.close();
    // The handle is cleared before the close, so even a close that fails leaves none behind to be
    // closed twice.
    return registry_.CloseCompressedFile(std::exchange(compressedHandle_, 0)) == 0;
}

int EntryReader::SeekFile(std::int64_t offset) {
    if (compressedHandle_ != 0)
        return registry_.SeekCompressedFile(compressedHandle_, offset, SEEK_SET);
    return plainFile_.seek(offset) ? 0 : -1;
}

int EntryReader::ReadFile(void* buffer, std::size_t size) {
    if (compressedHandle_ != 0)
        return registry_.ReadCompressedFile(compressedHandle_, buffer, size);
    const auto count = plainFile_.readUpTo(buffer, size);
    return count ? static_cast<int>(*count) : -1;
}

int EntryReader::WriteFile(const void* bytes, std::size_t size) {
    const int count = static_cast<int>(size);
    const bool complete = compressedHandle_ != 0 ? registry_.WriteCompressedFile(
                                                       compressedHandle_, bytes, size) == count
                                                 : plainFile_.write(bytes, size);
    return complete ? count : -1;
}

int EntryReader::read(const S_key_data& hit, char* buffer, int size,
                      std::optional<std::int64_t> offset) {
    const S_DataFile* file = OpenDataFile(hit, false, FILE_READ);
    if (!file) return -1;

    // Offsets count from the file's first entry point: entry point 1501 in a file that begins at
    // 1001 lies at 500.
    const std::int64_t start = std::int64_t{storedEntryPoint(hit)} - file->firstEntry;
    int count = 0;
    // A failed seek in an undamaged file counts as a place outside it and gives 0, not an error.
    if (offset && SeekFile(start + *offset) < 0)
        count = file->isDamaged() ? -1 : 0;
    else if (size > 0)
        count = ReadFile(buffer, static_cast<std::size_t>(size));

    if (bookid::isReserved(bookOf(hit))) CloseDataFile();
    return count;
}

int EntryReader::readDataBuffer(S_key_data& hit, char* buffer, int size, pos_type mode,
                                std::int64_t offset) {
    if (mode == kReadFromEntry || mode == kReadFromOffset) mapOldEntryPoint(hit);
    switch (mode) {
        case kReadFromEntry:
        case kReadFromEntryUnmapped: return read(hit, buffer, size, 0);
        case kReadFromOffset: return read(hit, buffer, size, offset);
        case kReadOn: return read(hit, buffer, size, std::nullopt);
    }
    return -1;
}

const char* EntryReader::getEntryData(S_key_data* hit) {
    entryData_.clear();
    if (!hit) {
        entryData_.shrink_to_fit();
        return nullptr;
    }
    mapOldEntryPoint(*hit);

    std::size_t scanned = 1;  // Behind the '@' of the entry's own marker.
    for (bool more = true; more;) {
        char buffer[kChunkSize];
        // The length of the text collected so far is the offset of the next chunk: 0, then 1024,
        // then 2048. An error after the first chunk still returns what was read until then.
        const int count = read(*hit, buffer, kChunkSize, std::ssize(entryData_));
        if (count < 0) return entryData_.empty() ? nullptr : entryData_.c_str();

        const std::string_view chunk = TextRef(buffer, count).untilNul();
        entryData_ += chunk;
        // `scanned` is kept between chunks, so a marker whose '@' ends one chunk and whose '1'
        // begins the next is found.
        if (scanToNextEntry(entryData_, scanned)) {
            entryData_.resize(scanned);
            break;
        }
        // A chunk cut short by a NUL or by the end of the file is the last one.
        more = chunk.size() == kChunkSize;
    }
    return entryData_.c_str();
}
