#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

/// Without the line feed.
constexpr std::size_t kMaxSheetLineLength = 254;

/// Reads a line of a style sheet, with its line feed if it has one. False, with `line` unchanged,
/// at the end of the input; a line that is too long ends the input for good.
bool readSheetLine(std::istream& input, std::string& line);
