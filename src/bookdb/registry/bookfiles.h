#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/devices.h"
#include "storage/paged/cfile.h"

/// The kinds of entries: the low byte of a hit's data type, and the record type of a data file.
enum DataType : int {
    kTextData = 16,
    kTextOutsideMainRange = 20,
    kUserObjectData = 32,
    kSpecialData = 96,  ///< Belongs to a media file; the data file's special type tells which.
    kObjectData = 112,
    kSoundData = 128,
};

/// One data file of a book. It owns its compressed file, so it moves but does not copy.
struct S_DataFile {
    // The bits of `flags`.
    static constexpr std::uint16_t kOrdinary = 1;
    static constexpr std::uint16_t kCompressed = 2;
    static constexpr std::uint16_t kInvisible = 4;  ///< In the hierarchy.
    static constexpr std::uint16_t kNotIndexed = 8;

    /// Reads what follows the D of a description line. The name is not resolved yet.
    static S_DataFile parse(std::string_view line);

    bool holds(std::uint32_t entryPoint) const {
        return firstEntry <= entryPoint && entryPoint <= lastEntry;
    }
    bool isCompressed() const { return flags & kCompressed; }
    /// What takes the place of the name's own extension, or null.
    const char* extension() const { return isCompressed() ? ".BOF" : nullptr; }
    /// Whether the open compressed file has met a page that it could not load.
    bool isDamaged() const { return compressedFile && cferror(compressedFile.get()); }
    /// Whether indexes of the same base name take their range of entry points from it.
    bool givesIndexRange() const { return !(flags & (kInvisible | kNotIndexed)); }

    std::string name;
    DeviceType deviceType = kLocalDevice;
    std::uint32_t firstEntry = 0;
    std::uint32_t lastEntry = 0;  ///< Inclusive.
    std::uint16_t recordType = kTextData;
    std::int32_t specialType = 0;
    std::uint16_t flags = kOrdinary;

    /// Of a user book's record file, once a write has asked: the offset that a new record starts
    /// at the earliest, as the keys of the book lead up to it. Forgotten with the file.
    std::optional<std::int64_t> claimedEnd;

    // Of a compressed file, once it has been opened.
    std::int32_t handle = 0;
    CFilePtr compressedFile;
    std::int32_t openCount = 0;
};

/// What an index file is for.
enum IndexType : int {
    kKeyIndex = 1,
    kAlternateKeyIndex = 2,
    kFulltextIndex = 4,
    kAlternateFulltextIndex = 8,

    // Requests to `ActivateIndexType`.
    kToAlternateIndex = 64,
    kToRegularIndex = 128,
};

/// One keyed index file of a book.
struct S_IndexFile {
    /// As `firstEntry`: the range is not known, and holds no entry point.
    static constexpr std::uint32_t kUnsetEntry = 2147483647;

    /// Reads what follows the I of a description line. The name is not resolved yet, and keeps a
    /// '%' prefix.
    static S_IndexFile parse(std::string_view line);

    bool holds(std::uint32_t entryPoint) const {
        return firstEntry <= entryPoint && entryPoint <= lastEntry;
    }

    std::string name;
    DeviceType deviceType = kLocalDevice;
    std::uint32_t firstEntry = kUnsetEntry;
    std::uint32_t lastEntry = 0;
    std::uint16_t type = 0;  ///< An `IndexType`.
    std::uint16_t extraValue = 100;
};

/// Takes the next run of characters other than white space off the text; empty at its end.
std::string_view takeToken(std::string_view& text);

/// The file's name without its folder and its extension.
std::string baseNameOf(std::string_view path);

/// Removes a leading '%' with its one or two digits.
void removePercentPrefix(std::string& fileName);
