/*
 * Loads a table of ascending keys from a text or binary file with a header of ';' lines, and
 * writes it back in binary form. `open` has `load` check the header and let the subclass reserve
 * room; each record is then passed to the subclass right after its key has gone into `keys_`. Key
 * and record therefore share an index, on which the lookups, the current record and `pack` rely.
 * After one successful `open` the keys no longer change.
 */
#include "storage/tables/minidb.h"

#include <algorithm>
#include <cstdlib>

#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "base/util/byteorder.h"
#include "base/util/numbers.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr std::string_view kTypeLine = ";MiniDatabaseType=";
constexpr std::string_view kCountLine = ";RecordCnt=";
constexpr std::string_view kVersionLine = ";Version=";
constexpr std::string_view kFileTypeLine = ";FileType=";
constexpr std::string_view kBinaryDataLine = ";BinaryData";
constexpr const char* kTextFile = "TextFile";
constexpr const char* kBinaryFile = "BinaryFile";

constexpr int kKeySize = 4;

// Changes `text` only on a match, so `readLine` can try one prefix after another on the same view.
bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

void appendLine(std::string& text, std::string_view key, std::string_view value = {}) {
    text.append(key).append(value) += '\n';
}

}  // namespace

struct MiniDBBase::Header {
    /// Stops on the line that announces binary data, or on the first one without a ';'.
    bool read(C_FileLineBuffer& lines) {
        // A ';' line that `readLine` does not know fails the whole `open`, so the header has no
        // room for free comments.
        for (; *lines == ';' && !lines.line().starts_with(kBinaryDataLine); lines.NextLine()) {
            if (!readLine(ascii::trimmedRight(lines.line()))) return false;
        }
        // Count, version and type start with values that fail here, so none of the three lines may
        // be left out. Their order is free.
        return recordCount != 0 && version != 0 && fileType != FileType::Unknown;
    }

    bool readLine(std::string_view line) {
        if (takePrefix(line, kTypeLine))
            identifier = line;
        else if (takePrefix(line, kCountLine))
            recordCount = leadingInt(line);
        else if (takePrefix(line, kVersionLine))
            version = leadingInt(line);
        else if (takePrefix(line, kFileTypeLine) && (line == kTextFile || line == kBinaryFile))
            fileType = line == kTextFile ? FileType::Text : FileType::Binary;
        else
            return false;
        return true;
    }

    std::string identifier;
    std::uint32_t recordCount = 0;
    std::uint32_t version = 0;
    FileType fileType = FileType::Unknown;
};

bool MiniDBBase::open(const std::string& fileName, bool keepRecordTexts) {
    if (opened_) return false;
    opened_ = load(fileName, keepRecordTexts);
    // A defect may show up after some records have gone in. They are dropped so that the table is
    // empty again, and a later `open` may still succeed.
    if (!opened_) {
        keys_.clear();
        recordTexts_.clear();
        allocateRecords(0);
        fileType_ = FileType::Unknown;
    }
    return opened_;
}

bool MiniDBBase::load(const std::string& fileName, bool keepRecordTexts) {
    C_FileLineBuffer lines;
    Header header;
    if (!lines.Open(fileName) || !header.read(lines) || header.identifier != dbIdentifier())
        return false;
    version_ = header.version;
    fileType_ = header.fileType;

    // A declared count may be far too large, so the file size bounds the reservation: 100 bytes
    // reserve room for at most 25 records.
    const std::size_t mostThatFit = lines.getFileCharBuffer().Size() / kKeySize;
    allocateRecords(std::min<std::size_t>(header.recordCount, mostThatFit));
    const bool read = fileType_ == FileType::Text ? readTextRecords(lines, keepRecordTexts)
                                                  : readBinaryRecords(lines);
    return read && keys_.size() <= header.recordCount;
}

bool MiniDBBase::readTextRecords(C_FileLineBuffer& lines, bool keepRecordTexts) {
    for (; !lines.End(); lines.NextLine()) {
        // The first colon ends the key, so the record may contain more of them. A blank line has
        // none and fails the `open`.
        const std::size_t colon = lines.line().find(':');
        if (colon == std::string_view::npos) return false;
        std::string_view keyText = lines.line().substr(0, colon);
        const std::string_view record = lines.line().substr(colon + 1);
        const std::optional<std::int32_t> key = takeInt(keyText);
        if (!key || !insertKey(*key) || !insertRecord(record)) return false;
        if (keepRecordTexts) recordTexts_.emplace_back(record);
    }
    return true;
}

bool MiniDBBase::readBinaryRecords(C_FileLineBuffer& lines) {
    if (!lines.line().starts_with(kBinaryDataLine)) return false;
    const C_FileCharBuffer& file = lines.getFileCharBuffer();
    // One stray byte at the end, such as a line feed, does not count as a record.
    for (int at = lines.getFileCharBufferPos() + 1; at < file.Size() - 1;) {
        // With 2 or 3 bytes left there is no room for a key, and the file is refused.
        if (file.Size() - at < kKeySize || !insertKey(loadLittle32(&file.text()[at]))) return false;
        const int recordSize = insertRecordBinary(file, at + kKeySize);
        if (recordSize < 0) return false;
        // The key alone moves `at` on by 4, so the loop ends even if records take no bytes.
        at += kKeySize + recordSize;
    }
    return true;
}

// The binary searches need ascending keys, and a duplicate is refused as well. Keys compare as
// unsigned numbers, so -1 counts as 4294967295.
bool MiniDBBase::insertKey(std::uint32_t key) {
    if (!keys_.empty() && key <= keys_.back()) return false;
    keys_.push_back(key);
    return true;
}

bool MiniDBBase::pack(const std::string& fileName) const {
    if (!opened_) return false;
    std::string bytes;
    appendLine(bytes, kTypeLine, dbIdentifier());
    // A declared count of 0 would not open again; fewer records than declared do.
    appendLine(bytes, kCountLine, std::to_string(std::max(getRecordCnt(), 1)));
    appendLine(bytes, kVersionLine, std::to_string(version_));
    appendLine(bytes, kFileTypeLine, kBinaryFile);
    appendLine(bytes, kBinaryDataLine);
    // The subclass writes its record by the index of the key, so it must store its records in the
    // order in which they were inserted.
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        appendLittle32(bytes, keys_[index]);
        writeRecordBinary(bytes, index);
    }
    return replaceWholeFile(fileName, bytes, FileDescriptor::kOwnerOnly);
}

bool MiniDBBase::searchForKey(std::uint32_t key, bool) {
    // Testing for the key first leaves the current record alone when the key is missing.
    return std::binary_search(keys_.begin(), keys_.end(), key) && searchForKeyNextequal(key);
}

bool MiniDBBase::searchForKeyNextequal(std::uint32_t key) {
    // Takes the first key that is not below `key`; adding 1 turns its offset into an index. With
    // the keys 10, 20 and 30, 15 gives index 2, while 31 gives 4, which `setCurrentIndex` refuses.
    return setCurrentIndex(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin() + 1);
}

bool MiniDBBase::setCurrentIndex(int index) {
    // Stepping back from the first record asks for 0 and stepping on from the last for the count
    // plus 1, so both fail here. Without records every index does.
    if (index < 1 || index > getRecordCnt()) return false;
    current_ = index - 1;
    return true;
}

const char* MiniDBBase::getRecordString() const {
    // Texts are kept for all records or for none, so `current_` fits whenever there are any.
    return recordTexts_.empty() ? nullptr : recordTexts_[current_].c_str();
}

const char* MiniDBBase::getDatabaseTypeString() const {
    if (fileType_ == FileType::Unknown) return "Unknown Database Type";
    return fileType_ == FileType::Text ? kTextFile : kBinaryFile;
}

const void* myBsearch(const void* key, const void* array, std::size_t count,
                      std::size_t elementSize, int (*compare)(const void*, const void*)) {
    // `std::bsearch` requires a valid array even for a count of 0. Handling that case apart lets
    // callers pass null for an empty array.
    return count == 0 ? nullptr : std::bsearch(key, array, count, elementSize, compare);
}
