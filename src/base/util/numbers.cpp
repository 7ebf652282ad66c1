/*
 * Converts between numbers and text without consulting the locale. `takeInt` and `takeDouble` do
 * the reading: they work on a copy of the view and move the caller's view only on success. The
 * leading and whole variants wrap them and differ in how they treat failure and leftover text.
 */
#include "base/util/numbers.h"

#include <charconv>
#include <limits>

#include "base/util/ascii.h"

namespace {

// Larger than every base, so a character that is no digit ends the loop in `takeInt`.
constexpr int kNoDigit = std::numeric_limits<int>::max();

int digitValue(char c) {
    if (ascii::isDigit(c)) return c - '0';
    return ascii::isAlpha(c) ? ascii::toLower(c) - 'a' + 10 : kNoDigit;
}

/// True for a minus.
bool takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

int takeBasePrefix(std::string_view& text, int base) {
    if (base != 16 && base != kDetectBase) return base;
    // The prefix needs a digit behind it. In "0xg" it stays, so `takeInt` reads 0 and leaves "xg".
    const bool hexadecimal =
        text.size() > 2 && ascii::startsWithIgnoringCase(text, "0x") && ascii::isHexDigit(text[2]);
    if (hexadecimal) {
        text.remove_prefix(2);
        return 16;
    }
    if (base != kDetectBase) return base;
    // The '0' is not removed, so that a lone "0" still has a digit to read.
    return text.starts_with('0') ? 8 : 10;
}

std::string hexDigits(std::uint32_t value, std::string_view digits) {
    std::string text = "0x00000000";
    // Fills the zeros from the right; 255 gives "0x000000ff". A 32-bit value has at most eight
    // digits, so the "0x" is not reached.
    for (auto place = text.rbegin(); value != 0; ++place, value /= 16)
        *place = digits[value % 16];
    return text;
}

}  // namespace

std::optional<std::int32_t> takeInt(std::string_view& text, int base) {
    std::string_view rest = ascii::trimmedLeft(text);
    const bool negative = takeSign(rest);
    base = takeBasePrefix(rest, base);

    std::uint32_t value = 0;
    std::size_t length = 0;
    for (; length < rest.size() && digitValue(rest[length]) < base; ++length) {
        value = value * base + digitValue(rest[length]);
    }
    if (length == 0) return std::nullopt;

    text = rest.substr(length);
    // Negating as unsigned is defined for every value, also for 0x80000000.
    return static_cast<std::int32_t>(negative ? 0 - value : value);
}

std::optional<double> takeDouble(std::string_view& text) {
    std::string_view rest = ascii::trimmedLeft(text);
    const bool negative = takeSign(rest);
    // `from_chars` would itself accept a minus, "inf" and "nan". This check keeps out those words
    // and a second sign, as in "+-5".
    if (rest.empty() || !(ascii::isDigit(rest[0]) || rest[0] == '.')) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc()) return std::nullopt;

    text = rest.substr(end - rest.data());
    return negative ? -value : value;
}

std::int32_t leadingInt(std::string_view text, int base) {
    return takeInt(text, base).value_or(0);
}

double leadingDouble(std::string_view text) {
    return takeDouble(text).value_or(0);
}

std::optional<std::int32_t> wholeInt(std::string_view text, int base) {
    const auto value = takeInt(text, base);
    // Trailing blanks count as leftover text, so "12 " gives nothing.
    return text.empty() ? value : std::nullopt;
}

std::string hexId(std::uint32_t value) {
    return hexDigits(value, "0123456789abcdef");
}

std::string upperHexId(std::uint32_t value) {
    return hexDigits(value, "0123456789ABCDEF");
}

std::string fixedPoint(double value, int decimals) {
    // The largest double has 309 digits before the point; with a minus and the point that makes
    // 311, or 308 + 3.
    constexpr int kLongestWholePart = std::numeric_limits<double>::max_exponent10 + 3;
    std::string text(kLongestWholePart + decimals, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(result.ptr - text.data());
    return text;
}
