/*
 * Turns Latin-1 message texts into UTF-8 and sets file names into them. formatWithPaths first has
 * each "%s" filled with a one-byte mark; withPaths then converts the result byte by byte and swaps
 * each mark for its path. Because the paths go in last, a percent sign or a mark byte inside a
 * path is copied as it stands.
 */
#include "base/messages/pathtexts.h"

#include <iterator>

#include "base/strings/stdstringutils.h"

namespace {

constexpr unsigned char kFirstContinuation = 0x80;
constexpr unsigned char kLastContinuation = 0xBF;

bool isContinuation(unsigned char byte) {
    return byte >= kFirstContinuation && byte <= kLastContinuation;
}

/// The length of the well-formed UTF-8 character at the start of `text`; 0 when there is none.
/// Overlong forms, surrogates and codes beyond U+10FFFF are not well-formed.
std::size_t characterLength(std::string_view text) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs a text that is not empty, which the loop in isUtf8 ensures.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;

    std::size_t length = 0;
    unsigned char low = kFirstContinuation;  // The range of the second byte.
    unsigned char high = kLastContinuation;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrower range of the second byte rejects what the lead byte alone cannot show: 0xE0
        // 0x80 would start an overlong form, and 0xED 0xA0 a surrogate, U+D800 or above.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, as byte(1) would read past the end of a character that is cut off.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(i))) return 0;
    return length;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

void appendLatin1(std::string& utf8, unsigned char character) {
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
    } else {
        // The upper two bits go into the first byte and the lower six into the second: 0xE4
        // becomes 0xC3 0xA4.
        utf8 += static_cast<char>(0xC0 | character >> 6);
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string shownPath(std::string_view path) {
    return isUtf8(path) ? std::string(path) : utf8FromLatin1(path);
}

std::string utf8FromLatin1(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char character : text)
        appendLatin1(utf8, static_cast<unsigned char>(character));
    return utf8;
}

std::string withPaths(std::string_view text, std::initializer_list<std::string_view> paths) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char character : text) {
        // The mark "\x02" gives the index 1. A byte below the first mark, or a negative char,
        // wraps to a huge index and so counts as an ordinary character, as does a mark for which
        // no path was passed.
        const auto mark = static_cast<std::size_t>(character - kPathMarks[0][0]);
        if (mark < paths.size() && mark < std::size(kPathMarks)) {
            utf8 += shownPath(std::data(paths)[mark]);
        } else {
            appendLatin1(utf8, static_cast<unsigned char>(character));
        }
    }
    return utf8;
}

std::string formatWithPaths(const char* format, std::string_view first, std::string_view second,
                            std::string_view third) {
    std::string text;
    formatString(text, format ? format : "", kPathMarks[0], kPathMarks[1], kPathMarks[2]);
    return withPaths(text, {first, second, third});
}
