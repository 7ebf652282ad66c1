/*
 * Checks page compression and decompression by round trips, by exchange with zlib, and by streams
 * put together bit by bit. Bits and the block builders on top of it lay out those streams,
 * including damaged ones, and inflated() turns the decoder's negative result into an empty
 * optional, so that refusal and content are compared alike. The static codes here differ from
 * zlib's, so streams pass between the two as stored or dynamic blocks. The random generators have
 * fixed seeds, so a failure can be repeated. The last test covers the functions that work on a
 * file descriptor and on one shared buffer.
 */
#include "storage/compression/pagecodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <optional>

#include "base/files/filedescriptor.h"
#include "samplebytes.h"
#include "storage/compression/huffman.h"
#include "support/sandbox.h"

using namespace std::string_literals;

namespace {

// The static code lengths of the format, one hexadecimal digit per symbol.
constexpr std::string_view kLiteralLengths =
    "0000000000800f0000000000000000005ffffffa88cf777b8788888888a8fc0f"
    "8889989899a898998f979a99ff9aba000578657665a766567c556687a97fff00"
    "00f000000000000000000000000000006ca9b0ffff0ffffffffff00ffffffcff"
    "ffffefffff9ffffffffccfffcff0cb0affff9f0ffaffffcfaafff09fafff9fff"
    "c33456677789aacefffffffff00000";
constexpr std::string_view kDistanceLengths = "ddcba9876655554444443434460000";

/// Lays out a stream by hand.
struct Bits {
    // Appends the lowest `width` bits of `value`, lowest first, and opens a new byte whenever
    // `count` is a multiple of 8. number(1, 1).number(1, 2) writes the bits 1, 1, 0 and so the
    // byte 0x03. A width of 0 appends nothing, which symbols without extra bits rely on.
    Bits& number(unsigned value, int width) {
        for (int bit = 0; bit < width; ++bit, ++count) {
            if (count % 8 == 0) bytes += '\0';
            bytes.back() |= (value >> bit & 1) << count % 8;
        }
        return *this;
    }

    /// The canonical word of `symbol`: the sum of the code space taken by the words before it.
    Bits& word(std::string_view lengths, std::size_t symbol) {
        const auto lengthOf = [&](std::size_t at) { return std::stoi(""s + lengths[at], 0, 16); };
        const int length = lengthOf(symbol);
        unsigned before = 0;
        for (std::size_t other = 0; other < lengths.size(); ++other) {
            // Words are ordered by length, then by symbol, so an `other` that passes is no longer
            // than `length` and the shift cannot be negative. In kLengthCode, symbol 16 comes
            // after 0 and 1, which also have two bits: 1 + 1 = 2, hence the word 10.
            if (lengthOf(other) > 0 &&
                std::pair(lengthOf(other), other) < std::pair(length, symbol))
                before += 1 << (length - lengthOf(other));
        }
        // A word goes out highest bit first, the reverse of number(), because the decoder
        // recognizes it by its leading bits.
        for (int bit = length - 1; bit >= 0; --bit)
            number(before >> bit, 1);
        return *this;
    }

    Bits& literal(std::size_t symbol) { return word(kLiteralLengths, symbol); }
    Bits& distance(std::size_t symbol) { return word(kDistanceLengths, symbol); }

    std::string bytes;
    int count = 0;
};

Bits staticBlock() {
    return Bits().number(1, 1).number(1, 2);
}

/// A final dynamic block up to its code lengths, which are sent as 0, 1, 16 and 18 in two bits
/// each.
Bits dynamicBlock(int literals, int distances) {
    Bits bits;
    // The header holds the counts less 257, 1 and 4, so the 14 announces the 18 lengths that
    // follow.
    bits.number(1, 1).number(2, 2).number(literals - 257, 5).number(distances - 1, 5).number(14, 4);
    // The format sends these lengths in its own order, which begins 16, 17, 18, 0 and has 1 in
    // eighteenth place. The twos therefore belong to 16, 18, 0 and 1, as in kLengthCode.
    for (int length : {2, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})
        bits.number(length, 3);
    return bits;
}
constexpr std::string_view kLengthCode = "2200000000000000202";

/// Such a block whose only symbols below 256 are the first `ones`, with one bit each.
Bits blockWithOneBitLiterals(int ones, std::initializer_list<int> from256On) {
    // `from256On` begins with the length of the end of the block and closes with the single
    // distance length. {1, 0} thus makes 255 + 2 = 257 literal lengths and one distance length of
    // 0.
    Bits bits = dynamicBlock(255 + from256On.size(), 1);
    for (int i = 0; i < ones; ++i)
        bits.word(kLengthCode, 1);
    // Symbol 18 stands for 11 zeros plus the number in its seven extra bits, here 138 and 118 -
    // ones. With the ones before them they fill exactly the 256 places below the end of the block.
    bits.word(kLengthCode, 18).number(127, 7).word(kLengthCode, 18).number(107 - ones, 7);
    for (int length : from256On)
        bits.word(kLengthCode, length);
    return bits;
}

/// Stream and page lie in blocks of their exact size, where the sanitizer sees every stray access.
std::optional<std::string> inflated(std::string_view stream) {
    const std::vector<char> input(stream.begin(), stream.end());
    std::vector<unsigned char> page(kPageSize);
    const int size = inflatePage({input.data(), input.size()}, PageBuffer(page));
    if (size < 0) return {};
    return std::string(page.begin(), page.begin() + size);
}

// Runs inflate or deflate to its end in one call, which Z_FINISH allows only if the output has
// room for the whole result; four pages also hold a stream that is longer than its page. `input`
// is a copy because zlib is handed a pointer to bytes that are not const.
std::string runZlib(z_stream& state, int (*run)(z_streamp, int), std::string input) {
    std::string output(4 * kPageSize, '\0');
    state.next_in = reinterpret_cast<Bytef*>(input.data());
    state.avail_in = input.size();
    state.next_out = reinterpret_cast<Bytef*>(output.data());
    state.avail_out = output.size();
    EXPECT_EQ(run(&state, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(state.avail_in, 0U);
    return output.substr(0, state.total_out);
}

std::string zlibInflated(const std::string& stream) {
    z_stream state{};
    // Negative window bits select the bare deflate stream, without zlib's header and checksum.
    inflateInit2(&state, -MAX_WBITS);
    const std::string page = runZlib(state, inflate, stream);
    inflateEnd(&state);
    return page;
}

std::string zlibDeflated(const std::string& page, int level, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream state{};
    deflateInit2(&state, level, Z_DEFLATED, -MAX_WBITS, 8, strategy);
    const std::string stream = runZlib(state, deflate, page);
    deflateEnd(&state);
    return stream;
}

int firstBlockType(std::string_view stream) {
    // Bit 0 is the mark of the final block; the two bits above it are the type: 0 stored, 1
    // static, 2 dynamic.
    return stream.at(0) >> 1 & 3;
}

/// Bytes so unevenly frequent that the rare ones get long words.
std::string skewedBytes(std::mt19937& random) {
    // A value is 0.92 times as likely as the one below it.
    std::geometric_distribution<int> skewed(0.08);
    std::string bytes(kPageSize, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(skewed(random));
    return bytes;
}

TEST(PageCodec, RoundTripsPagesOfEveryKindAndSize) {
    std::mt19937 random(1);
    for (std::size_t size : {0, 1, 2, 3, 4, 17, 259, 260, 1000, 4094, 4095, 4096, 8190, 8192}) {
        std::string periodic;
        // The unit has 1 to 19 bytes, 14 of them at size 260, so long matches overlap their own
        // source. At size 0 the loop does not run and the page stays empty.
        for (const std::string unit = randomBytes(1 + size % 19, random); periodic.size() < size;)
            periodic += unit;
        for (const std::string& page : {randomText(size, random), randomBytes(size, random),
                                        std::string(size, 'e'), periodic.substr(0, size)})
            EXPECT_EQ(inflated(deflatePage(page)), page) << size;
    }
}

TEST(PageCodec, AgreesWithZlibBothWays) {
    // A zero byte in each block keeps us from using the static codes, which zlib does not know.
    std::mt19937 random(2);
    for (const std::string& page :
         {'\0' + randomText(kPageSize - 1, random), randomBytes(kPageSize - 1, random) + '\0',
          skewedBytes(random), std::string(kPageSize, '\0')}) {
        const std::string ours = deflatePage(page);
        EXPECT_EQ(firstBlockType(ours), 2);
        EXPECT_EQ(zlibInflated(ours), page);
        // Allows three percent and two bytes over zlib's best level: where zlib needs 1000 bytes,
        // ours may take 1032.
        EXPECT_LE(ours.size(), zlibDeflated(page, 9).size() * 103 / 100 + 2);

        for (const std::string& theirs :
             {zlibDeflated(page, 0), zlibDeflated(page, 1), zlibDeflated(page, 9),
              zlibDeflated(page, 9, Z_HUFFMAN_ONLY), zlibDeflated(page, 9, Z_RLE)}) {
            // A static block of zlib's would be read with the wrong words, so a sample that begins
            // with one proves nothing.
            ASSERT_NE(firstBlockType(theirs), 1);
            EXPECT_EQ(inflated(theirs), page);
        }
    }
}

TEST(PageCodec, ReadsEveryStaticWord) {
    Bits bits = staticBlock();
    std::string expected;
    for (int byte = 0; byte < 256; ++byte) {
        if (kLiteralLengths[byte] == '0') continue;
        bits.literal(byte);
        expected += static_cast<char>(byte);
    }
    const auto repeat = [&](int lengthIndex, int distanceSymbol) {
        // The first eight length symbols mean 3 to 10; after them, four at a time share a number
        // of extra bits. Index 23 has 23 / 4 - 1 = 4 extra bits and starts at 3 + (7 << 4) = 115.
        const int lengthBits = lengthIndex < 8 ? 0 : lengthIndex / 4 - 1;
        const int length =
            3 + (lengthIndex < 8 ? lengthIndex : (4 + lengthIndex % 4) << lengthBits);
        // Distances do the same in pairs after the first four: symbol 17 has 7 extra bits and
        // starts at 1 + (3 << 7) = 385.
        const int distanceBits = distanceSymbol < 4 ? 0 : distanceSymbol / 2 - 1;
        const int distance =
            1 + (distanceSymbol < 4 ? distanceSymbol : (2 + distanceSymbol % 2) << distanceBits);
        bits.literal(257 + lengthIndex).number(0, lengthBits);
        bits.distance(distanceSymbol).number(0, distanceBits);
        // The copy goes byte by byte because a match may reach into what it is just producing.
        for (int i = 0; i < length; ++i)
            expected += expected[expected.size() - distance];
    };
    // Distance symbol 14 reaches back 129 bytes, which the literals above must already have
    // supplied.
    for (int lengthIndex = 0; lengthIndex < 24; ++lengthIndex)
        repeat(lengthIndex, 14);
    // Distance symbol 25 reaches back 1 + (3 << 11) = 6145 bytes, so the page must have grown
    // beyond that before the next loop starts with it.
    while (expected.size() < 6200)
        repeat(23, 17);
    // Symbols 26 to 29 have no static word; 26 would start at a distance of 8193.
    for (int distanceSymbol = 25; distanceSymbol >= 0; --distanceSymbol)
        repeat(3, distanceSymbol);

    EXPECT_EQ(inflated(bits.literal(256).bytes), expected);
}

TEST(PageCodec, WritesStaticBlocksWhereTheyAreShorterAndPossible) {
    EXPECT_EQ(deflatePage(""), staticBlock().literal(256).bytes);
    EXPECT_EQ(deflatePage("A"), staticBlock().literal('A').literal(256).bytes);
    // The last three of the four e's become a match of length 3, symbol 257, at distance 1, symbol
    // 0.
    EXPECT_EQ(deflatePage("xeeee"),
              staticBlock().literal('x').literal('e').literal(257).distance(0).literal(256).bytes);
    // A zero byte has no static word, so a dynamic block is the way out even for one byte; 300
    // equal bytes have static words but are shorter with codes of their own.
    EXPECT_EQ(firstBlockType(deflatePage("\0"s)), 2);
    EXPECT_EQ(firstBlockType(deflatePage(std::string(300, 'e'))), 2);
}

TEST(PageCodec, LimitedCodesStayComplete) {
    // The counts run 1, 1, 3, 5, 9, 15 and so on. Each exceeds the sum of the two before it, so an
    // unlimited Huffman tree would be a chain 18 levels deep, and both limits have to shorten it.
    std::vector<int> counts = {1, 1};
    while (counts.size() < 19)
        counts.push_back(counts.rbegin()[0] + counts.rbegin()[1] + 1);
    for (int limit : {7, 15}) {
        const pagestream::CodeLengths lengths = pagestream::huffmanLengths(counts, limit);
        EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend()));
        ASSERT_EQ(lengths.front(), limit);
        int space = 0;
        // A word of `length` bits covers 2^(limit - length) of the 2^limit bit patterns. A sum
        // below that leaves patterns without a symbol; a sum above it makes words collide.
        for (int length : lengths)
            space += 1 << (limit - length);
        EXPECT_EQ(space, 1 << limit);
    }
}

TEST(PageCodec, AcceptsTheTwoKindsOfIncompleteCode) {
    // No distance words at all; and a single word of one bit, the end of the block.
    EXPECT_EQ(inflated(blockWithOneBitLiterals(1, {1, 0}).number(0b100, 3).bytes), "\0\0"s);
    EXPECT_EQ(inflated(blockWithOneBitLiterals(0, {1, 0}).number(0, 1).bytes), "");
}

TEST(PageCodec, RefusesMalformedStreams) {
    // The hand-made blocks break one rule at a time. Three words of one bit need more than the
    // whole code space; a run of at least 11 zeros overshoots where one length is left; and where
    // the end of the block alone has a word, 0, the bit 1 leads nowhere. The last three streams
    // are sound but hold one byte more than a page.
    const std::pair<const char*, std::string> cases[] = {
        {"block type 3", "\x07"},
        {"wrong complement", "\x01\x01\x00\xFF\xFF!"s},
        {"distance before the page",
         staticBlock().literal('a').literal(257).distance(1).literal(256).bytes},
        {"too many literals", dynamicBlock(287, 1).bytes + std::string(99, '\0')},
        {"too many distances", dynamicBlock(257, 31).bytes + std::string(99, '\0')},
        {"nothing to repeat", dynamicBlock(257, 1).word(kLengthCode, 16).bytes + "...."},
        {"run past the count", blockWithOneBitLiterals(1, {1, 18}).number(0, 16).bytes},
        {"over-subscribed", blockWithOneBitLiterals(2, {1, 0}).number(0b10, 8).bytes},
        {"word without symbol", blockWithOneBitLiterals(0, {1, 0}).number(1, 8).bytes},
        {"match without distances", blockWithOneBitLiterals(0, {1, 1, 0}).number(1, 8).bytes},
        {"too much stored", zlibDeflated(std::string(kPageSize + 1, 'x'), 0)},
        {"too much repeated", zlibDeflated(std::string(kPageSize + 1, 'x'), 9)},
        {"too many bytes", zlibDeflated(std::string(kPageSize + 1, 'x'), 9, Z_HUFFMAN_ONLY)},
    };
    for (const auto& [name, stream] : cases)
        EXPECT_EQ(inflated(stream), std::nullopt) << name;
}

TEST(PageCodec, SurvivesCutAndFlippedStreams) {
    std::mt19937 random(3);
    for (const std::string& stream :
         {deflatePage(randomText(60, random)), deflatePage('\0' + randomText(1500, random)),
          deflatePage(std::string(kPageSize, 'e')), zlibDeflated("stored", 0)}) {
        // The end of the block comes last, so every shorter piece lacks bits that the decoder
        // needs and must be refused, not delivered in part.
        for (std::size_t size = 1; size < stream.size(); ++size)
            EXPECT_EQ(inflated(stream.substr(0, size)), std::nullopt) << size;
        for (std::size_t bit = 0; bit < 8 * stream.size(); ++bit) {
            std::string flipped = stream;
            flipped[bit / 8] ^= 1 << bit % 8;
            inflated(flipped);  // There is no checksum, so some flips just give other bytes.
        }
    }
}

TEST(PageCodec, WorksOnDescriptorsAndTheSharedBuffer) {
    const auto file =
        FileDescriptor::open(support::sandboxPath("pages"), FileDescriptor::Mode::Truncate);
    const int length = ___compress(file.get(), "Haus");
    EXPECT_EQ(___compress(file.get(), std::string(kPageSize + 1, 'x')), -1);
    // The file has just the length of the first stream, so the refused oversized page wrote
    // nothing.
    ASSERT_EQ(length, file.size());

    std::array<unsigned char, kPageSize> page;
    // Writing left the descriptor at the end of the file, where there is nothing to read until it
    // is moved back.
    EXPECT_EQ(decompress(file.get(), page, length), -1);
    // A length of 0 succeeds without a valid descriptor.
    EXPECT_EQ(decompress(-1, page, 0), 0);
    ASSERT_TRUE(file.seek(0));
    EXPECT_EQ(decompress(file.get(), page, length), 4);

    // Once the shared buffer is gone, decompressing from it fails; cfbuffer_init() supplies a new
    // one, which must be filled before use.
    cfterminate();
    EXPECT_EQ(cfbuffer(), nullptr);
    EXPECT_EQ(decompress_buffer(page, length), -1);
    ASSERT_TRUE(file.readAt(0, cfbuffer_init(kPageSize), length));
    EXPECT_EQ(decompress_buffer(page, length), 4);
}

}  // namespace
