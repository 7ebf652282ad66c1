/*
 * Turns one page into a deflate stream. The tokens from `tokenize` are cut into blocks; a `Block`
 * first turns its tokens into symbols and counts them, since a Huffman code can be made only once
 * the counts are complete. Writing then sizes the block under the static codes and under codes of
 * its own, and sends the chosen form through one `BitWriter` shared by the whole stream, so blocks
 * follow one another without padding.
 */
#include <algorithm>
#include <array>

#include "storage/compression/alphabets.h"
#include "storage/compression/huffman.h"
#include "storage/compression/matchfinder.h"
#include "storage/compression/pagecodec.h"

using namespace pagestream;

namespace {

constexpr std::size_t kTokensPerBlock = 4095;
constexpr int kBlockHeaderBits = 3;

class BitWriter {
public:
    void put(unsigned value, int count) {
        // Bits fill a byte from the lowest up. Fewer than 8 are pending between calls, so up to 25
        // more fit. `value` must have no bits set above `count`, or they would spoil what is put
        // next.
        pending_ |= value << pendingCount_;
        for (pendingCount_ += count; pendingCount_ >= 8; pendingCount_ -= 8) {
            bytes_ += static_cast<char>(pending_);
            pending_ >>= 8;
        }
    }

    std::string finish() {
        if (pendingCount_ > 0) put(0, 8 - pendingCount_);
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    std::uint32_t pending_ = 0;
    int pendingCount_ = 0;
};

/// Takes the place of a `BitWriter` to learn how long something would be.
struct BitCounter {
    void put(unsigned, int count) { bits += count; }

    int bits = 0;
};

/// A symbol with the extra bits that follow it.
struct Symbol {
    int number;
    unsigned extra = 0;
    int extraBits = 0;
};

Symbol symbolInRanges(std::span<const SymbolRange> ranges, int firstNumber, unsigned value) {
    // Searches from the top, so the last range wins where two could hold the value: in deflate,
    // length 258 gets the last symbol without extra bits, though the range from 227 with 5 extra
    // bits reaches it too. Length 14 gets the range from 13 with extra 1.
    int index = ranges.size() - 1;
    while (ranges[index].base > value)
        --index;
    return {firstNumber + index, value - ranges[index].base, ranges[index].extraBits};
}

class Code {
public:
    explicit Code(std::span<const std::uint8_t> lengths)
        : lengths_(lengths.begin(), lengths.end()), words_(canonicalWords(lengths)) {}
    Code(std::span<const int> counts, int maxBits) : Code(huffmanLengths(counts, maxBits)) {}

    const CodeLengths& lengths() const { return lengths_; }
    // Lengths may end before the alphabet does; a symbol beyond them has no word.
    int length(std::size_t symbol) const { return symbol < lengths_.size() ? lengths_[symbol] : 0; }

    bool covers(std::span<const int> counts) const {
        for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
            if (counts[symbol] > 0 && length(symbol) == 0) return false;
        }
        return true;
    }

    template <class Output>
    void write(Output& output, const Symbol& symbol) const {
        output.put(words_[symbol.number], lengths_[symbol.number]);
        output.put(symbol.extra, symbol.extraBits);
    }

private:
    CodeLengths lengths_;
    std::vector<std::uint16_t> words_;
};

struct CodePair {
    Code literals;
    Code distances;
};

const CodePair& staticCodes() {
    static const CodePair codes{Code(kStaticLiteralLengths), Code(kStaticDistanceLengths)};
    return codes;
}

/// Uses the run symbol for as much of `count` as it can; returns the rest.
int appendRuns(std::vector<Symbol>& symbols, int runSymbol, int count) {
    const SymbolRange range = runRange(runSymbol);
    while (count >= range.base) {
        // With deflate's long zero run, 11 to 138, a count of 150 gives one symbol with extra 127
        // and a second with extra 1.
        const unsigned extra = std::min(count - range.base, (1 << range.extraBits) - 1);
        symbols.push_back({runSymbol, extra, range.extraBits});
        count -= range.base + extra;
    }
    return count;
}

void appendRunCoded(std::vector<Symbol>& symbols, const CodeLengths& lengths) {
    for (auto run = lengths.begin(); run != lengths.end();) {
        const int length = *run;
        const auto end = std::find_if(run, lengths.end(), [&](int next) { return next != length; });
        int count = end - run;
        if (length == 0) {
            // The inner call runs first: long runs take what they can, the short one gets the
            // rest, and what is too little for either is written as plain zeros below.
            count = appendRuns(symbols, kShortZeroRun, appendRuns(symbols, kLongZeroRun, count));
        } else {
            // The repeat symbol copies the length before it, so the first of a run has to be sent
            // plainly.
            symbols.push_back({length});
            count = appendRuns(symbols, kRepeatPrevious, count - 1);
        }
        symbols.insert(symbols.end(), count, {length});
        run = end;
    }
}

template <class Output>
void writeCodeDescription(Output& output, const CodePair& codes) {
    std::vector<Symbol> symbols;
    appendRunCoded(symbols, codes.literals.lengths());
    appendRunCoded(symbols, codes.distances.lengths());

    std::array<int, kCodeLengthSymbols> counts{};
    for (const Symbol& symbol : symbols)
        ++counts[symbol.number];
    const Code code(counts, kMaxCodeLengthBits);
    int sent = kCodeLengthSymbols;
    // Zeros at the end of the sending order can be left out, since the reader takes unsent lengths
    // as 0.
    while (sent > kMinCodeLengthsSent && code.length(kCodeLengthOrder[sent - 1]) == 0)
        --sent;

    output.put(codes.literals.lengths().size() - kFirstLengthSymbol, 5);
    output.put(codes.distances.lengths().size() - 1, 5);
    output.put(sent - kMinCodeLengthsSent, 4);
    for (int i = 0; i < sent; ++i)
        output.put(code.length(kCodeLengthOrder[i]), 3);
    for (const Symbol& symbol : symbols)
        code.write(output, symbol);
}

class Block {
public:
    explicit Block(std::span<const Token> tokens) {
        symbols_.reserve(2 * tokens.size() + 1);
        for (const Token& token : tokens) {
            if (token.distance == 0) {
                add(literalCounts_, {token.value});
            } else {
                add(literalCounts_, symbolInRanges(kLengthRanges, kFirstLengthSymbol, token.value));
                add(distanceCounts_, symbolInRanges(kDistanceRanges, 0, token.distance));
            }
        }
        add(literalCounts_, {kEndOfBlock});
    }

    /// Never as a stored block, even where that would be shorter.
    void write(BitWriter& output, bool final) const {
        const CodePair own{Code(literalCounts_, kMaxCodeBits), Code(distanceCounts_, kMaxCodeBits)};
        // A symbol without a static word would be written with zero bits and seem free, hence
        // `covers` is asked before the sizes. These are compared in whole bytes and a tie goes to
        // the static codes: 800 bits win against 793, as both take 100 bytes.
        const bool useStatic =
            staticCodes().literals.covers(literalCounts_) &&
            staticCodes().distances.covers(distanceCounts_) &&
            sizeInBytes(kStaticBlock, staticCodes()) <= sizeInBytes(kDynamicBlock, own);
        const BlockType type = useStatic ? kStaticBlock : kDynamicBlock;
        output.put(final | type << 1, kBlockHeaderBits);
        writeBody(output, type, useStatic ? staticCodes() : own);
    }

private:
    void add(std::span<int> counts, const Symbol& symbol) {
        ++counts[symbol.number];
        symbols_.push_back(symbol);
    }

    int sizeInBytes(BlockType type, const CodePair& codes) const {
        BitCounter counter;
        writeBody(counter, type, codes);
        return (kBlockHeaderBits + counter.bits + 7) / 8;
    }

    template <class Output>
    void writeBody(Output& output, BlockType type, const CodePair& codes) const {
        if (type == kDynamicBlock) writeCodeDescription(output, codes);
        for (auto symbol = symbols_.begin(); symbol != symbols_.end(); ++symbol) {
            codes.literals.write(output, *symbol);
            if (symbol->number >= kFirstLengthSymbol) codes.distances.write(output, *++symbol);
        }
    }

    std::vector<Symbol> symbols_;  ///< Each length is followed by its distance.
    std::array<int, kLiteralSymbols> literalCounts_{};
    std::array<int, kDistanceSymbols> distanceCounts_{};
};

}  // namespace

std::string deflatePage(std::string_view page) {
    const std::vector<Token> tokens = tokenize(page);
    std::span<const Token> rest = tokens;
    BitWriter output;
    // A full block is not final, even if it takes the last token: 4095 tokens give a full block
    // and then a final one with just the end symbol. An empty page gives that final block alone.
    for (; rest.size() >= kTokensPerBlock; rest = rest.subspan(kTokensPerBlock))
        Block(rest.first(kTokensPerBlock)).write(output, false);
    Block(rest).write(output, true);
    return output.finish();
}
