#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/util/byteorder.h"
#include "storage/index/keydata.h"

// What readers and writers of keyed index files agree on (docs/formats/keyed-index.md).

/// 0 means no block: block 0 holds the header.
using BlockNumber = std::uint16_t;

/// The first two bytes of a block.
enum class BlockKind : std::uint16_t { Index = 11, Leaf = 12, Duplicate = 13 };

namespace indexformat {

/// What this system writes when it creates a file, and the smallest that a new index may have.
constexpr std::size_t kDefaultBlockSize = 1024;
/// The largest power of two that the header can state.
constexpr std::size_t kLargestBlockSize = 32768;
constexpr int kMaxBlockNumber = 65535;
constexpr std::size_t kMaxKeyLength = 512;

// The flags of a stored value.
constexpr std::uint32_t kDeleted = 1;
constexpr std::uint32_t kLink = 2;  ///< The value is a chain position.
constexpr std::uint32_t kLastOfChain = 4;
/// Those of the caller's flags that survive when a value is removed or put into a chain.
constexpr std::uint32_t kLastingFlags = 0xF0;

/// Flags, info and value: the data of a leaf record or a chain slot in file types 1 and 2.
constexpr std::size_t kValueSize = 6;

inline S_key_data loadValue(const char* bytes) {
    return {.flags = static_cast<unsigned char>(bytes[0]),
            .info = static_cast<unsigned char>(bytes[1]),
            .value = loadLittle32(bytes + 2)};
}

inline std::string encodeValue(const S_key_data& data) {
    std::string bytes{static_cast<char>(data.flags), static_cast<char>(data.info)};
    appendLittle32(bytes, data.value);
    return bytes;
}

/// The slots of a word-position chain, and the data of its leaf record.
constexpr std::size_t kWordSlotSize = 4;

/// The two top bits of a word record's first byte.
enum class WordMark : unsigned char {
    MoreWords = 0x00,
    Link = 0x40,
    LastOfEntry = 0x80,
    LastOfChain = 0xC0,
};
constexpr std::uint32_t kWordInfoMask = 0x3F;
constexpr std::uint32_t kWordDigitMask = 0x07;

constexpr std::size_t slotSize(int fileType) {
    return fileType == kWordPositionIndex ? kWordSlotSize : kValueSize;
}

// A duplicate block: its kind, a count, then slots.
constexpr std::size_t kSlotCountOffset = 2;
constexpr std::size_t kFirstSlotOffset = 4;

constexpr std::size_t slotOffset(std::size_t slot, std::size_t slotSize) {
    return kFirstSlotOffset + slot * slotSize;
}

/// A block of zeros behind its kind.
inline std::string emptyBlock(BlockKind kind, std::size_t blockSize) {
    std::string block(blockSize, '\0');
    storeLittle16(block.data(), static_cast<std::uint16_t>(kind));
    return block;
}

}  // namespace indexformat

/// A slot of a duplicate block.
struct ChainPosition {
    static ChainPosition unpack(std::uint32_t stored) {
        return {static_cast<BlockNumber>(stored), stored >> 16};
    }
    std::uint32_t pack() const { return slot << 16 | block; }

    BlockNumber block = 0;
    std::uint32_t slot = 0;
};

/// How the search for a record ended. `Beyond` is a key outside the search's `KeyLimit`.
enum class ReadResult { Found, None, Damaged, Beyond };
