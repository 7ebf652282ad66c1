#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pagestream {

/// A literal byte, or a repetition of bytes that came before.
struct Token {
    std::uint16_t value;     ///< The byte, or the length of the repetition.
    std::uint16_t distance;  ///< How far back it starts; 0 for a literal.
};

/// Cuts a page into literals and repetitions.
std::vector<Token> tokenize(std::string_view page);

}  // namespace pagestream
