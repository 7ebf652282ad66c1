#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "storage/compression/alphabets.h"
#include "storage/compression/huffman.h"

namespace pagestream {

/// All that a decoder needs to know of one code word, in one machine word.
class DecodeEntry {
public:
    enum Kind : std::uint32_t {
        kRange = 0,
        kLiteral = 1 << 12,
        kBlockEnd = 1 << 13,
        kInvalid = 1 << 14,
        kSubtable = 1 << 15,  ///< The value is where it starts.
    };

    DecodeEntry() = default;
    constexpr DecodeEntry(Kind kind, unsigned value, unsigned extraBits = 0)
        : packed_(value << kValueShift | kind | extraBits) {}

    /// This meaning, behind a code word of `length` bits.
    constexpr DecodeEntry withWordLength(unsigned length) const {
        DecodeEntry entry = *this;
        entry.packed_ += length << kWordLengthShift | length;
        return entry;
    }

    bool is(Kind kind) const { return packed_ & kind; }
    bool isRange() const { return !(packed_ & (kLiteral | kBlockEnd | kInvalid)); }
    unsigned value() const { return packed_ >> kValueShift; }

    /// The code word and its extra bits together.
    unsigned bitCount() const { return packed_ & 0x3F; }

    /// The value plus the extra bits, given the stream from the start of the code word on.
    unsigned valueIn(std::uint64_t bits) const {
        const std::uint64_t own = bits & ((std::uint64_t{1} << bitCount()) - 1);
        return value() + (own >> (packed_ >> kWordLengthShift & 0xF));
    }

private:
    static constexpr int kWordLengthShift = 8;
    static constexpr int kValueShift = 16;

    std::uint32_t packed_;
};

/// Decodes a Huffman code by table: one step for words of up to `RootBits`, two for longer ones.
template <int Symbols, int RootBits, int MaxBits = kMaxCodeBits>
class DecodeTable {
public:
    using Meanings = std::array<DecodeEntry, Symbols>;

    /// False when the lengths give out more words than there are, or fewer. Only the code without
    /// words and that of a single one-bit word may leave words unused.
    bool build(std::span<const std::uint8_t> lengths, const Meanings& meanings) {
        PerLength counts{};
        for (const int length : lengths)
            ++counts[length];
        if (!isUsable(counts, lengths.size() - counts[0])) return false;

        const SortedSymbols sorted = sortedByLength(lengths, counts);
        const std::uint16_t* symbol = sorted.data() + counts[0];
        unsigned word = 0;

        // The root grows with the words. Doubling it repeats the shorter ones in all their places.
        entries_[0] = DecodeEntry(DecodeEntry::kInvalid, 0);
        for (int length = 1; length <= RootBits; ++length, word <<= 1) {
            const int half = 1 << (length - 1);
            std::copy_n(entries_.begin(), half, entries_.begin() + half);
            for (int left = counts[length]; left > 0; --left)
                entries_[reversedBits(word++, length)] = meanings[*symbol++].withWordLength(length);
        }

        unsigned used = kRootSize;
        for (int length = RootBits + 1; length <= MaxBits; ++length, word <<= 1) {
            for (int left = counts[length]; left > 0; --left) {
                addLongWord(reversedBits(word++, length), length,
                            meanings[*symbol++].withWordLength(length), used);
            }
        }
        return true;
    }

    /// The entry for the word that `bits` begins with.
    DecodeEntry find(std::uint64_t bits) const {
        const DecodeEntry entry = entries_[bits % kRootSize];
        if (!entry.is(DecodeEntry::kSubtable)) [[likely]]
            return entry;
        return entries_[entry.value() + (bits >> RootBits) % kSubtableSize];
    }

private:
    using PerLength = std::array<int, MaxBits + 1>;
    using SortedSymbols = std::array<std::uint16_t, Symbols>;

    static constexpr unsigned kRootSize = 1 << RootBits;
    static constexpr unsigned kSubtableSize = 1 << (MaxBits - RootBits);

    static bool isUsable(const PerLength& counts, int words) {
        int unused = 1;
        for (int length = 1; length <= MaxBits && unused >= 0; ++length)
            unused = 2 * unused - counts[length];
        return unused == 0 || (words <= 1 && words == counts[1]);
    }

    static SortedSymbols sortedByLength(std::span<const std::uint8_t> lengths,
                                        const PerLength& counts) {
        PerLength places{};
        for (int length = 1; length <= MaxBits; ++length)
            places[length] = places[length - 1] + counts[length - 1];
        SortedSymbols sorted;
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            sorted[places[lengths[symbol]]++] = symbol;
        return sorted;
    }

    void addLongWord(unsigned bits, int length, DecodeEntry entry, unsigned& used) {
        DecodeEntry& link = entries_[bits % kRootSize];
        if (!link.is(DecodeEntry::kSubtable)) {
            link = DecodeEntry(DecodeEntry::kSubtable, used);
            used += kSubtableSize;
        }
        for (unsigned at = bits >> RootBits; at < kSubtableSize; at += 1 << (length - RootBits))
            entries_[link.value() + at] = entry;
    }

    // In a complete code at least two words share each subtable.
    std::array<DecodeEntry, kRootSize + Symbols / 2 * kSubtableSize> entries_;
};

}  // namespace pagestream
