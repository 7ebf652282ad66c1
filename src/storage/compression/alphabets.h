#pragma once

#include <array>
#include <cstdint>

/// What both directions know about the stream: its three alphabets and the static codes.
namespace pagestream {

enum BlockType { kStoredBlock = 0, kStaticBlock = 1, kDynamicBlock = 2 };

constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLiteralSymbols = 286;  ///< Bytes, the end of a block and match lengths.
constexpr int kDistanceSymbols = 30;
constexpr int kCodeLengthSymbols = 19;

constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;

/// The values that one symbol stands for: `base` plus what its extra bits say.
struct SymbolRange {
    std::uint16_t base;
    std::uint8_t extraBits;
};

inline constexpr std::array<SymbolRange, kLiteralSymbols - kFirstLengthSymbol> kLengthRanges = {{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};

inline constexpr auto kDistanceRanges = [] {
    std::array<SymbolRange, kDistanceSymbols> ranges{};
    int base = 1;
    for (int symbol = 0; symbol < kDistanceSymbols; ++symbol) {
        const int extraBits = symbol < 2 ? 0 : symbol / 2 - 1;
        ranges[symbol] = {static_cast<std::uint16_t>(base), static_cast<std::uint8_t>(extraBits)};
        base += 1 << extraBits;
    }
    return ranges;
}();

// A dynamic block sends its code lengths in an alphabet of its own: 0 to 15, and three runs.
constexpr int kRepeatPrevious = 16;
constexpr int kShortZeroRun = 17;
constexpr int kLongZeroRun = 18;

constexpr SymbolRange runRange(int symbol) {
    constexpr SymbolRange kRuns[] = {{3, 2}, {3, 3}, {11, 7}};
    return kRuns[symbol - kRepeatPrevious];
}

constexpr int kMinCodeLengthsSent = 4;
inline constexpr std::array<std::uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The static codes are not those of RFC 1951. 0: the symbol has no code.
// clang-format off
inline constexpr std::array<std::uint8_t, kLiteralSymbols> kStaticLiteralLengths = {
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  8,  0,  0, 15,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     5, 15, 15, 15, 15, 15, 15, 10,  8,  8, 12, 15,  7,  7,  7, 11,
     8,  7,  8,  8,  8,  8,  8,  8,  8,  8, 10,  8, 15, 12,  0, 15,
     8,  8,  8,  9,  9,  8,  9,  8,  9,  9, 10,  8,  9,  8,  9,  9,
     8, 15,  9,  7,  9, 10,  9,  9, 15, 15,  9, 10, 11, 10,  0,  0,
     0,  5,  7,  8,  6,  5,  7,  6,  6,  5, 10,  7,  6,  6,  5,  6,
     7, 12,  5,  5,  6,  6,  8,  7, 10,  9,  7, 15, 15, 15,  0,  0,
     0,  0, 15,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
     6, 12, 10,  9, 11,  0, 15, 15, 15, 15,  0, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15,  0,  0, 15, 15, 15, 15, 15, 15, 12, 15, 15,
    15, 15, 15, 15, 14, 15, 15, 15, 15, 15,  9, 15, 15, 15, 15, 15,
    15, 15, 15, 12, 12, 15, 15, 15, 12, 15, 15,  0, 12, 11,  0, 10,
    15, 15, 15, 15,  9, 15,  0, 15, 15, 10, 15, 15, 15, 15, 12, 15,
    10, 10, 15, 15, 15,  0,  9, 15, 10, 15, 15, 15,  9, 15, 15, 15,
    12,  3,  3,  4,  5,  6,  6,  7,  7,  7,  8,  9, 10, 10, 12, 14,
    15, 15, 15, 15, 15, 15, 15, 15, 15,  0,  0,  0,  0,  0,
};
inline constexpr std::array<std::uint8_t, kDistanceSymbols> kStaticDistanceLengths = {
    13, 13, 12, 11, 10,  9,  8,  7,  6,  6,  5,  5,  5,  5,  4,  4,
     4,  4,  4,  4,  3,  4,  3,  4,  4,  6,  0,  0,  0,  0,
};
// clang-format on

}  // namespace pagestream
