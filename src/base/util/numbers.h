#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in text, whatever the process locale is.

/// As `base`: "0x" starts a hexadecimal number, "0" an octal one, as with scanf's "%i".
constexpr int kDetectBase = 0;

/// Reads an integer from the front of `text` and moves `text` behind it. White space and a sign may
/// come first, in base 16 also "0x". The value wraps to 32 bits, so "0xffffffff" is -1. Empty, with
/// `text` unchanged, when there is no digit.
std::optional<std::int32_t> takeInt(std::string_view& text, int base = 10);

/// The same for a decimal fraction with a point and an optional exponent.
std::optional<double> takeDouble(std::string_view& text);

/// The number that the text begins with, or 0.
std::int32_t leadingInt(std::string_view text, int base = 10);
double leadingDouble(std::string_view text);

/// The number, when the text holds nothing behind it.
std::optional<std::int32_t> wholeInt(std::string_view text, int base = 10);

/// "0x" and eight hexadecimal digits, in lower or in upper case.
std::string hexId(std::uint32_t value);
std::string upperHexId(std::uint32_t value);

/// As "%.<decimals>f" prints the value in the C locale.
std::string fixedPoint(double value, int decimals = 6);
