#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pagestream {

/// The bits per symbol of a code; 0 for a symbol without one.
using CodeLengths = std::vector<std::uint8_t>;

/// A complete Huffman code of at most `maxBits` for symbols with these counts. It has at least two
/// words, and ends with the last symbol that has one.
CodeLengths huffmanLengths(std::span<const int> counts, int maxBits);

/// The canonical word of each symbol, with its first bit lowest, as the stream holds it.
std::vector<std::uint16_t> canonicalWords(std::span<const std::uint8_t> lengths);

/// The low `length` bits of `word`, at most 16, in reverse order.
constexpr unsigned reversedBits(unsigned word, int length) {
    word = (word & 0x5555) << 1 | (word >> 1 & 0x5555);
    word = (word & 0x3333) << 2 | (word >> 2 & 0x3333);
    word = (word & 0x0F0F) << 4 | (word >> 4 & 0x0F0F);
    word = (word & 0x00FF) << 8 | (word >> 8 & 0x00FF);
    return word >> (16 - length);
}

}  // namespace pagestream
