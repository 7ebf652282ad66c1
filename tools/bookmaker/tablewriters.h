#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The small files of a book. Each function gives the bytes of one file.

namespace bookmaker {

/// From entry points to SGML ids, none of them empty.
std::string encodeEntryPointTable(const std::map<std::uint32_t, std::string>& ids);

/// The text form of an `SGMLIdsDB`, whose `pack` turns it into the binary one.
std::string encodeMiniDatabase(const std::map<std::uint32_t, std::uint32_t>& values);

/// `key` is not 0.
std::string encodeScrambledText(std::string_view text, std::uint8_t key);

}  // namespace bookmaker
