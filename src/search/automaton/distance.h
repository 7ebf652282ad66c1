#pragma once

#include <cstddef>
#include <string_view>

/// How far two byte strings are apart.
class Distance {
public:
    /// The fewest insertions, deletions, substitutions and swaps of neighbours that turn one text
    /// into the other. A swapped pair is not edited again. Short words need no allocation.
    static unsigned LevenshteinDistance(std::string_view first, std::string_view second);

    /// The same for the first `length` bytes of `first`.
    static unsigned LevenshteinDistance(std::string_view first, std::size_t length,
                                        std::string_view second);

    static unsigned Minimum(unsigned a, unsigned b, unsigned c, unsigned d);
};
