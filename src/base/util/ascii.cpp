/*
 * Case changes, comparisons and trimming for ASCII text, built on the constexpr helpers of the
 * header. The prefix, suffix and equality tests all come down to `compareIgnoringCase`, and the
 * trimming functions return views into the caller's text.
 */
#include "base/util/ascii.h"

#include <algorithm>

namespace ascii {

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = toLower(c);
    return result;
}

std::string uppered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = toUpper(c);
    return result;
}

int compareIgnoringCase(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Without the unsigned casts, bytes above 127 could count as negative and sort before the
        // letters.
        const int difference = static_cast<unsigned char>(toLower(left[i])) -
                               static_cast<unsigned char>(toLower(right[i]));
        if (difference != 0) return difference;
    }
    // With equal beginnings the shorter text comes first: "ab" against "ABC" gives 0 - 1 = -1.
    return (left.size() > common) - (right.size() > common);
}

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() && compareIgnoringCase(left, right) == 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // `substr` stops at the end, so a text shorter than the prefix fails on its length.
    return equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // The size check keeps the subtraction below from wrapping.
    return text.size() >= suffix.size() &&
           equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view trimmedLeft(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimmedRight(std::string_view text) {
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view trimmed(std::string_view text) {
    return trimmedLeft(trimmedRight(text));
}

}  // namespace ascii
