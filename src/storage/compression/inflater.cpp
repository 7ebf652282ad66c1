/*
 * Unpacks a deflate stream into one page and answers a damaged one with -1. `inflatePage` takes
 * block after block from one `BitReader` into one `PageOutput`, so a match may reach back into
 * earlier blocks. A dynamic block brings its own codes, whose lengths are themselves Huffman
 * coded; static blocks share tables made at first use. Failure travels up as false, and bytes
 * already written to the page are not taken back.
 */
#include <cstring>

#include "storage/compression/bitreader.h"
#include "storage/compression/decodetable.h"
#include "storage/compression/pagecodec.h"

using namespace pagestream;

namespace {

// Wider roots save second steps but take longer to fill, and a page is only 8 KiB of work.
using LiteralTable = DecodeTable<kLiteralSymbols, 10>;
using DistanceTable = DecodeTable<kDistanceSymbols, 8>;
using CodeLengthTable = DecodeTable<kCodeLengthSymbols, kMaxCodeLengthBits, kMaxCodeLengthBits>;

// The entry's bit count starts with the extra bits; `withWordLength` adds those of the word, so
// that one `drop` passes both.
constexpr DecodeEntry meaningOf(SymbolRange range) {
    return {DecodeEntry::kRange, range.base, range.extraBits};
}

constexpr auto kLiteralMeanings = [] {
    LiteralTable::Meanings meanings{};
    for (unsigned byte = 0; byte < kEndOfBlock; ++byte)
        meanings[byte] = {DecodeEntry::kLiteral, byte};
    meanings[kEndOfBlock] = {DecodeEntry::kBlockEnd, 0};
    std::transform(kLengthRanges.begin(), kLengthRanges.end(), &meanings[kFirstLengthSymbol],
                   meaningOf);
    return meanings;
}();

constexpr auto kDistanceMeanings = [] {
    DistanceTable::Meanings meanings{};
    std::transform(kDistanceRanges.begin(), kDistanceRanges.end(), meanings.begin(), meaningOf);
    return meanings;
}();

constexpr auto kCodeLengthMeanings = [] {
    CodeLengthTable::Meanings meanings{};
    for (unsigned symbol = 0; symbol < kCodeLengthSymbols; ++symbol)
        meanings[symbol] = {DecodeEntry::kLiteral, symbol};
    return meanings;
}();

struct BlockCodes {
    bool build(std::span<const std::uint8_t> literalLengths,
               std::span<const std::uint8_t> distanceLengths) {
        return literals.build(literalLengths, kLiteralMeanings) &&
               distances.build(distanceLengths, kDistanceMeanings);
    }

    LiteralTable literals;
    DistanceTable distances;
};

const BlockCodes& staticCodes() {
    static const BlockCodes codes = [] {
        BlockCodes built{};
        built.build(kStaticLiteralLengths, kStaticDistanceLengths);
        return built;
    }();
    return codes;
}

bool readCodeLengths(BitReader& input, const CodeLengthTable& table,
                     std::span<std::uint8_t> lengths) {
    for (std::size_t filled = 0; filled < lengths.size();) {
        input.refill();
        const DecodeEntry entry = table.find(input.peek());
        if (entry.is(DecodeEntry::kInvalid)) return false;
        input.drop(entry.bitCount());

        const int symbol = entry.value();
        if (symbol < kRepeatPrevious) {
            lengths[filled++] = symbol;
            continue;
        }
        const std::size_t count = runRange(symbol).base + input.take(runRange(symbol).extraBits);
        // Checked before the fill, so that a run cannot go past the end of `lengths`.
        if (count > lengths.size() - filled) return false;
        const bool repeats = symbol == kRepeatPrevious;
        // At the very start there is no length to repeat.
        if (repeats && filled == 0) return false;
        std::fill_n(&lengths[filled], count, repeats ? lengths[filled - 1] : 0);
        filled += count;
    }
    return true;
}

bool readDynamicCodes(BitReader& input, BlockCodes& codes) {
    const int literalCount = input.take(5) + kFirstLengthSymbol;
    const int distanceCount = input.take(5) + 1;
    const int codeLengthCount = input.take(4) + kMinCodeLengthsSent;
    // Five bits can ask for up to 288 and 32 lengths; this keeps them within `storage` and the
    // tables.
    if (literalCount > kLiteralSymbols || distanceCount > kDistanceSymbols) return false;

    std::array<std::uint8_t, kCodeLengthSymbols> codeLengthLengths{};
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kCodeLengthOrder[i]] = input.take(3);
    CodeLengthTable table;
    if (!table.build(codeLengthLengths, kCodeLengthMeanings)) return false;

    // Literal and distance lengths form one sequence, so a run may go from the first into the
    // second.
    std::array<std::uint8_t, kLiteralSymbols + kDistanceSymbols> storage;
    const auto lengths = std::span(storage).first(literalCount + distanceCount);
    return readCodeLengths(input, table, lengths) &&
           codes.build(lengths.first(literalCount), lengths.last(distanceCount));
}

/// The page as it fills up. What does not fit, or reaches back before its start, is refused.
class PageOutput {
public:
    explicit PageOutput(PageBuffer page) : start_(page.data()), next_(start_) {}

    std::size_t size() const { return next_ - start_; }

    bool put(unsigned char byte) {
        if (size() == kPageSize) [[unlikely]]
            return false;
        *next_++ = byte;
        return true;
    }

    bool repeat(std::size_t length, std::size_t distance) {
        if (distance > size()) [[unlikely]]
            return false;
        const std::size_t room = kPageSize - size();
        const unsigned char* from = next_ - distance;
        // Chunks need a distance of at least 16, or source and target would overlap within one
        // `memcpy`. Length 20 writes 32 bytes; the surplus is at most 15, so with 16 bytes to
        // spare it stays inside the page.
        if (distance >= kChunk && length + kChunk <= room) [[likely]] {
            // Most matches are one chunk. What is copied too much is overwritten by what follows.
            std::size_t done = 0;
            do {
                std::memcpy(next_ + done, from + done, kChunk);
            } while ((done += kChunk) < length);
        } else {
            if (length > room) return false;
            // Has to go upwards byte by byte: at distance 1 a step reads what the step before it
            // wrote, which repeats one byte `length` times.
            for (std::size_t i = 0; i < length; ++i)
                next_[i] = from[i];
        }
        next_ += length;
        return true;
    }

private:
    static constexpr std::size_t kChunk = 16;

    unsigned char* start_;
    unsigned char* next_;
};

bool copyStoredBlock(BitReader& input, PageOutput& output) {
    input.alignToByte();
    const unsigned length = input.take(16);
    // The length is sent a second time with its bits inverted, as a check.
    if (input.take(16) != (length ^ 0xFFFF)) return false;
    for (unsigned i = 0; i < length; ++i) {
        if (!output.put(input.take(8))) return false;
    }
    return true;
}

unsigned takeValue(BitReader& input, DecodeEntry entry) {
    // The extra bits lie right above the word and must be read before the drop. A 7-bit word for
    // base 13 with one extra bit has a bit count of 8; the low 8 bits shifted down by 7 leave 0 or
    // 1, which gives 13 or 14.
    const unsigned value = entry.valueIn(input.peek());
    input.drop(entry.bitCount());
    return value;
}

bool decodeBlock(BitReader& callersInput, const BlockCodes& codes, PageOutput& callersOutput) {
    // Local copies stay in registers; the originals might change with every byte that is stored.
    BitReader input = callersInput;
    PageOutput output = callersOutput;

    // One refill is enough for a whole match: two words of 15 bits with 5 and 13 extra bits.
    static_assert(BitReader::kRefillBits >= 2 * kMaxCodeBits + 5 + 13);
    input.refill();
    DecodeEntry entry = codes.literals.find(input.peek());
    // At the top of the loop `entry` is looked up but not yet dropped, and the input has been
    // refilled since the last drop.
    while (true) {
        if (entry.is(DecodeEntry::kLiteral)) {
            if (!output.put(entry.value())) return false;
            input.drop(entry.bitCount());
            // The lookup can precede the refill: of at least 48 bits the literal has used 15 at
            // most, and the next word needs no more than 15.
            entry = codes.literals.find(input.peek());
            input.refill();
            continue;
        }
        if (!entry.isRange()) break;

        const unsigned length = takeValue(input, entry);
        const DecodeEntry distanceEntry = codes.distances.find(input.peek());
        // A code with one distance word or none leaves words unused, and looking these up gives an
        // invalid entry.
        if (distanceEntry.is(DecodeEntry::kInvalid)) return false;
        const unsigned distance = takeValue(input, distanceEntry);

        // The next word is looked up first, so that the processor can copy meanwhile.
        input.refill();
        entry = codes.literals.find(input.peek());
        if (!output.repeat(length, distance)) return false;
    }

    // Reached at the end of the block or at an invalid word. The caller's reader and output are
    // updated here alone; after an earlier return they keep their old state, and `inflatePage`
    // gives up.
    input.drop(entry.bitCount());
    callersInput = input;
    callersOutput = output;
    return entry.is(DecodeEntry::kBlockEnd);
}

bool inflateBlock(BitReader& input, PageOutput& output) {
    switch (input.take(2)) {
        case kStoredBlock: return copyStoredBlock(input, output);
        case kStaticBlock: return decodeBlock(input, staticCodes(), output);
        case kDynamicBlock: {
            BlockCodes codes;
            return readDynamicCodes(input, codes) && decodeBlock(input, codes, output);
        }
        default: return false;
    }
}

}  // namespace

int inflatePage(std::string_view stream, PageBuffer page) {
    if (stream.empty()) return 0;
    BitReader input(stream);
    PageOutput output(page);
    for (bool final = false; !final;) {
        final = input.take(1);
        // Reading past the end of the stream is noticed here, once the block is done.
        if (!inflateBlock(input, output) || input.overrun()) return -1;
    }
    return output.size();
}
