#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Searching a text in the books' encoding for ASCII characters. The second byte of a two-byte
// character can look like any of them, and is never taken for one.

/// The offset of the first of the `characters`, or `npos`.
std::size_t findInBookText(std::string_view text, std::string_view characters);

/// The text without the `characters` at its end.
std::string_view trimBookTextEnd(std::string_view text, std::string_view characters);

/// The pieces between the `separators`, without the empty ones.
std::vector<std::string_view> splitBookText(std::string_view text, std::string_view separators);
