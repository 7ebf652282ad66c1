#pragma once

#include <string>
#include <string_view>

namespace bookmaker {

/// UTF-8 as the books' encoding, or as Latin-1. A character that the target lacks becomes '?'.
std::string toBookEncoding(std::string_view utf8);
std::string toLatin1(std::string_view utf8);

}  // namespace bookmaker
