/*
 * Supplies searching, case mapping, trimming, splitting and number parsing for standard strings,
 * with no state kept between calls. The functions that split or replace finish their result in
 * local variables before they assign it, since the input may be a view of the output. Starts and
 * counts beyond the text are clamped or answered with an empty string, so `substr` does not throw.
 */
#include "base/strings/stdstringutils.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/strings/printf.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"

namespace {

// Holds for ASCII and accented letters alike: 0xC0 to 0xDE lie 32 below 0xE0 to 0xFE.
constexpr int kCaseDistance = 'a' - 'A';

bool isCapitalLatin1(unsigned char c) {
    return ascii::isUpper(c) || (c >= U'À'_l1 && c <= U'Þ'_l1 && c != U'×'_l1);
}

// 0xDF and 0xFF stay outside the range, as Latin-1 has no capital for them; the division sign lies
// among the letters but is none.
bool isSmallLatin1(unsigned char c) {
    return ascii::isLower(c) || (c >= U'à'_l1 && c <= U'þ'_l1 && c != U'÷'_l1);
}

}  // namespace

char getLastChar(std::string_view text) {
    return text.empty() ? '\0' : text.back();
}

bool isLowerLatin1(std::string_view text) {
    return std::all_of(text.begin(), text.end(), isSmallLatin1);
}

std::size_t findCaseInsensitive(std::string_view text, std::string_view pattern) {
    // Written as a sum, because `text.size() - pattern.size()` would wrap around for a pattern
    // longer than the text.
    for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at) {
        if (ascii::startsWithIgnoringCase(text.substr(at), pattern)) return at;
    }
    return text.npos;
}

std::string getSgmlId(std::string_view text) {
    const auto belongs = [](char c) { return ascii::isAlnum(c) || c == '_'; };
    return {text.begin(), std::find_if_not(text.begin(), text.end(), belongs)};
}

void makeUpper(std::string& text) {
    for (char& c : text)
        c = ascii::toUpper(c);
}

void makeLower(std::string& text) {
    for (char& c : text)
        c = ascii::toLower(c);
}

void makeUpperLatin1(std::string& text) {
    for (char& c : text) {
        if (isSmallLatin1(c)) c = static_cast<char>(c - kCaseDistance);
    }
}

void makeLowerLatin1(std::string& text) {
    for (char& c : text) {
        if (isCapitalLatin1(c)) c = static_cast<char>(c + kCaseDistance);
    }
}

bool formatString(std::string& text, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    text = formattedList(format, arguments);
    va_end(arguments);
    return true;
}

void safeStringAssign(std::string& text, const char* source) {
    text = fromConstCharPointer(source);
}

std::string fromConstCharPointer(const char* text) {
    return std::string(TextRef(text));
}

std::string fromConstUnsignedCharPointer(const unsigned char* text) {
    return std::string(TextRef(text));
}

void replace(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string result;
    std::size_t done = 0;
    // `done` is the end of the last match in the old text: "aaa" with "aa" replaced by "b" gives
    // "ba". A match moves it past 0, so 0 afterwards means that nothing was found.
    for (std::size_t at; (at = text.find(from, done)) != text.npos; done = at + from.size()) {
        result.append(text, done, at - done).append(to);
    }
    if (done > 0) text = result.append(text, done);
}

void trimLeft(std::string& text) {
    // For white space alone the search gives `npos`, and `erase` then removes everything.
    text.erase(0, text.find_first_not_of(whiteSpace));
}

void trimRight(std::string& text) {
    text.resize(ascii::trimmedRight(text).size());
}

void trim(std::string& text) {
    trimRight(text);
    trimLeft(text);
}

void shorten(std::string& text, unsigned count) {
    text.resize(text.size() - std::min<std::size_t>(count, text.size()));
}

std::string intToString(int value) {
    return std::to_string(value);
}

// The return value has to be checked, since "-1" also gives -1. White space may stand between the
// sign and the digits; a plus sign is refused.
bool stringToInt(std::string_view text, int& value) {
    value = -1;
    text = ascii::trimmed(text);
    const bool negative = text.starts_with('-');
    if (negative) text = ascii::trimmedLeft(text.substr(1));
    if (text.empty() || !std::all_of(text.begin(), text.end(), ascii::isDigit)) return false;

    // The negative range reaches one further, to -2147483648. Clamping after each digit keeps the
    // product within 64 bits however many follow: "3000000000" ends as 2147483647.
    const std::int64_t limit = std::int64_t{INT_MAX} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (char digit : text)
        magnitude = std::min(magnitude * 10 + (digit - '0'), limit);
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

std::string partLeft(std::string_view text, unsigned count) {
    if (count > text.size()) return {};
    return std::string(text.substr(0, count));
}

std::string partRight(std::string_view text, unsigned count) {
    if (count > text.size()) return {};
    return std::string(text.substr(text.size() - count));
}

std::string partMid(std::string_view text, int first, int count) {
    const std::size_t start = std::min<std::size_t>(std::max(first, 0), text.size());
    return std::string(text.substr(start, std::max(count, 0)));
}

std::string partMid(std::string_view text, int first) {
    return partMid(text, first, INT_MAX);
}

std::string truncateAtCharacter(std::string_view text, char c) {
    return std::string(text.substr(0, text.find(c)));
}

std::string substrUntilCharacter(std::string_view text, char c) {
    return text.find(c) == text.npos ? std::string() : truncateAtCharacter(text, c);
}

void splitAtCharacter(std::string_view text, char c, std::string& left, std::string& right) {
    // The explicit length makes even a NUL usable as a separator.
    splitAtSeparator(text, TextRef(&c, 1), left, right);
}

void splitAtSeparator(std::string_view text, TextRef separator, std::string& left,
                      std::string& right) {
    // A null separator does not split, while an empty one that is not null is found at 0: `left`
    // becomes empty and `right` the whole text.
    const std::size_t at = separator.isNull() ? text.npos : text.find(separator);
    std::string before(text.substr(0, at));
    std::string after(at == text.npos ? "" : text.substr(at + separator.size()));
    left = std::move(before);
    right = std::move(after);
}

// With a comma, "a,,b" gives three fields and "a," gives two, the last one empty.
void splitIntoFields(std::string_view text, TextRef separator, std::vector<std::string>& fields) {
    std::vector<std::string> found;
    if (separator.empty()) {
        found.emplace_back(text);
    } else if (!text.empty()) {
        for (std::size_t at; (at = text.find(separator)) != text.npos;) {
            found.emplace_back(text.substr(0, at));
            text.remove_prefix(at + separator.size());
        }
        found.emplace_back(text);
    }
    fields = std::move(found);
}

std::string joinFields(const std::vector<std::string>& fields, TextRef separator) {
    std::string text;
    for (const std::string& field : fields) {
        // Addresses are compared, not values, so a later field equal to the first still gets its
        // separator.
        if (&field != &fields.front()) text += separator;
        text += field;
    }
    return text;
}
