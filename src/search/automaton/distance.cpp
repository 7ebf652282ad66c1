/*
 * Fills a table row by row, where cell j of row i is the distance between the first i bytes of one
 * text and the first j of the other. Three rows are kept and reused in turn, so memory grows with
 * the second text only.
 */
#include "search/automaton/distance.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

/// A swap looks two rows back.
constexpr std::size_t kRows = 3;
// Enough for a second text of 127 bytes, as a row has one cell more.
constexpr std::size_t kFixedWidth = 128;

}  // namespace

unsigned Distance::LevenshteinDistance(std::string_view first, std::string_view second) {
    const std::size_t width = second.size() + 1;
    std::array<unsigned, kRows * kFixedWidth> fixedCells;
    std::vector<unsigned> largeCells(width > kFixedWidth ? kRows * width : 0);
    unsigned* const cells = largeCells.empty() ? fixedCells.data() : largeCells.data();
    const auto row = [&](std::size_t i) { return cells + i % kRows * width; };

    std::iota(row(0), row(0) + width, 0u);
    for (std::size_t i = 1; i <= first.size(); ++i) {
        unsigned* const current = row(i);
        const unsigned* const above = row(i - 1);
        current[0] = i;
        for (std::size_t j = 1; j < width; ++j) {
            const unsigned substituted = above[j - 1] + (first[i - 1] != second[j - 1]);
            const bool canSwap =
                i > 1 && j > 1 && first[i - 1] == second[j - 2] && first[i - 2] == second[j - 1];
            // For "ab" and "ba" the last cell would be 2 by the other edits; the swap takes the 0
            // from two rows up and gives 1. Where no swap is possible, the repeated value leaves
            // the minimum as it is.
            const unsigned swapped = canSwap ? row(i - 2)[j - 2] + 1 : substituted;
            current[j] = Minimum(above[j] + 1, current[j - 1] + 1, substituted, swapped);
        }
    }
    return row(first.size())[second.size()];
}

unsigned Distance::LevenshteinDistance(std::string_view first, std::size_t length,
                                       std::string_view second) {
    // A length beyond the end of the text means all of it.
    return LevenshteinDistance(first.substr(0, length), second);
}

unsigned Distance::Minimum(unsigned a, unsigned b, unsigned c, unsigned d) {
    return std::min(std::min(a, b), std::min(c, d));
}
