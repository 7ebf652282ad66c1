#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/files/filedescriptor.h"
#include "storage/index/keydata.h"

class C_LexDescription;
struct S_DataFile;

/// Where `readDataBuffer` starts.
enum pos_type : int {
    kReadFromEntry = 0,
    kReadOn = 1,  ///< Where the last read ended.
    kReadFromOffset = 3,
    kReadFromEntryUnmapped = 5,  ///< The entry point is not one of an older edition.
};

/// Reads the books' data files, plain or compressed. The last one used stays open.
class EntryReader {
public:
    explicit EntryReader(C_LexDescription& registry) : registry_(registry) {}
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;
    ~EntryReader() { CloseDataFile(); }

    /// Opens the file that holds the hit's entry point; null when there is none or it cannot be
    /// opened. A file is never created, and only a plain one is opened for writing.
    S_DataFile* OpenDataFile(const S_key_data& hit, bool noCompressed, FILE_ACCESS access);
    /// False when none was open.
    bool CloseDataFile();

    /// On the open file. All give -1 on failure, and a write that is not complete fails.
    int SeekFile(std::int64_t offset);
    int ReadFile(void* buffer, std::size_t size);
    int WriteFile(const void* bytes, std::size_t size);

    /// Reads up to `size` bytes and adds no terminator. 0 for a place outside the file, -1 on
    /// failure. The entry point of an older edition is replaced in the hit.
    int readDataBuffer(S_key_data& hit, char* buffer, int size, pos_type mode,
                       std::int64_t offset = 0);

    /// The entry's markup, from its leading marker up to the next entry; valid until the next call.
    /// Null when it cannot be read. A null hit releases the text.
    const char* getEntryData(S_key_data* hit);

private:
    bool isOpen() const { return plainFile_ || compressedHandle_ != 0; }
    bool canReuse(const S_DataFile& file, FILE_ACCESS access) const;
    /// From `offset` behind the hit's entry point; without one, from where the last read ended.
    int read(const S_key_data& hit, char* buffer, int size, std::optional<std::int64_t> offset);

    C_LexDescription& registry_;

    // At most one of the two is open.
    FileDescriptor plainFile_;
    int compressedHandle_ = 0;

    std::string dataFileName_;
    bool writable_ = false;
    std::string entryData_;
};
