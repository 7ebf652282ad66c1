#pragma once

#include <string>
#include <string_view>

/// Character classes and case that ignore the process locale. Bytes above 127 belong to no class
/// and have no case.
namespace ascii {

constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool isUpper(int c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool isLower(int c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool isAlpha(int c) {
    return isUpper(c) || isLower(c);
}
constexpr bool isAlnum(int c) {
    return isAlpha(c) || isDigit(c);
}
constexpr bool isHexDigit(int c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool isSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char toLower(char c) {
    return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char toUpper(char c) {
    return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowered(std::string_view text);
std::string uppered(std::string_view text);

/// Negative, zero or positive, comparing the lower-case forms as unsigned bytes.
int compareIgnoringCase(std::string_view left, std::string_view right);
bool equalsIgnoringCase(std::string_view left, std::string_view right);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

/// The text without white space at its start, its end, or both.
std::string_view trimmedLeft(std::string_view text);
std::string_view trimmedRight(std::string_view text);
std::string_view trimmed(std::string_view text);

}  // namespace ascii
