/*
 * Serves callers that hold C strings: editing in place, comparison without case, line-end
 * conversion and decoding of URL text. The comparisons share `foldedDifference`, and the order of
 * its arguments decides the sign. The functions that edit in place need a writable, NUL-terminated
 * buffer and do not make the text longer.
 */
#include "base/strings/stringutils.h"

#include <algorithm>
#include <cstring>

#include "base/encoding/bookcode.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"

namespace {

constexpr std::string_view kSearchOperators = "-!|&+/*.<>#\"?@=_:%()^$";

int foldedByte(std::string_view text, std::size_t at) {
    return at < text.size() ? static_cast<unsigned char>(ascii::toLower(text[at])) : 0;
}

// The end of a text counts as 0, so a prefix sorts first and an embedded NUL ends the comparison.
// Bytes are unsigned, which puts those from 0x80 up behind ASCII.
int foldedDifference(std::string_view a, std::string_view b) {
    for (std::size_t at = 0;; ++at) {
        const int left = foldedByte(a, at);
        const int right = foldedByte(b, at);
        if (left == 0 || left != right) return left - right;
    }
}

int hexValue(char digit) {
    return ascii::isDigit(digit) ? digit - '0' : ascii::toLower(digit) - 'a' + 10;
}

}  // namespace

char* strupr(char* text) {
    std::transform(text, text + std::strlen(text), text, ascii::toUpper);
    return text;
}

char* strlwr(char* text) {
    std::transform(text, text + std::strlen(text), text, ascii::toLower);
    return text;
}

char* strrev(char* text) {
    std::reverse(text, text + std::strlen(text));
    return text;
}

int stricmp(TextRef a, TextRef b) {
    // The swapped arguments reverse the sign: "a" against "b" gives 98 - 97 = 1.
    return foldedDifference(b, a);
}

int _stricoll(TextRef a, TextRef b) {
    return stricmp(a, b);
}

int strnicmp(TextRef a, TextRef b, unsigned count) {
    return foldedDifference(a.substr(0, count), b.substr(0, count));
}

char* ourStringDup(const char* text) {
    return text ? strdup(text) : nullptr;
}

char* saveStrcpy(char* target, const char* source, unsigned count) {
    // Reads no further than `count`, so a longer `source` is cut and needs no NUL within that
    // range. `memmove` then allows the buffers to overlap.
    const std::size_t length = strnlen(source, count);
    std::memmove(target, source, length);
    target[length] = '\0';
    return target;
}

std::string crlf2lf(TextRef text) {
    std::string result(text.untilNul());
    std::erase(result, '\r');
    return result;
}

std::string lf2crlf(TextRef text) {
    std::string result(text.untilNul());
    replace(result, "\n", "\r\n");
    return result;
}

std::string removeChar(TextRef text, unsigned char c, bool twoByteCodes) {
    std::string_view rest = text.untilNul();
    if (!twoByteCodes && bookcode::isLead(c)) return std::string(rest);

    std::string result;
    result.reserve(rest.size());
    while (!rest.empty()) {
        const unsigned char first = rest.front();
        // A lead byte takes its successor along unexamined, so a second byte equal to `c`
        // survives. At the end of the text the pair shrinks to one byte.
        const bool isPair = twoByteCodes && first != c && bookcode::isLead(first);
        const std::string_view character = rest.substr(0, isPair ? 2 : 1);
        if (first != c) result += character;
        rest.remove_prefix(character.size());
    }
    return result;
}

char* trimSpaces(char* text, int front, int back) {
    std::string_view kept = text;
    if (back) kept = ascii::trimmedRight(kept);
    if (front) kept = ascii::trimmedLeft(kept);
    // `kept` is a view of `text`, so the bytes move before the terminator is written, and the move
    // must allow overlap.
    std::char_traits<char>::move(text, kept.data(), kept.size());
    text[kept.size()] = '\0';
    return text;
}

void removeCRLF(char* text) {
    text[std::strcspn(text, "\r\n")] = '\0';
}

bool isSpecialSearchStringCharacter(char c) {
    return kSearchOperators.find(c) != kSearchOperators.npos;
}

int htoi(const char* digits) {
    return 16 * hexValue(digits[0]) + hexValue(digits[1]);
}

std::string urldecode(TextRef text) {
    std::string result;
    result.reserve(text.size());
    // Malformed escapes stay as written. Each byte is decoded once, so "%2B" yields "+" and not a
    // space.
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '+') {
            c = ' ';
        } else if (c == '%' && at + 2 < text.size() && ascii::isHexDigit(text[at + 1]) &&
                   ascii::isHexDigit(text[at + 2])) {
            c = static_cast<char>(htoi(&text[at + 1]));
            at += 2;
        }
        if (c == '\0') break;
        result += c;
    }
    return result;
}
