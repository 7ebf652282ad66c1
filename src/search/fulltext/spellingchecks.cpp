// Comparisons of what the search forms of two words leave out.

#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "search/fulltext/staticfulltext.h"

namespace {

constexpr unsigned char kLastPlainByte = 0xA0;

/// How an umlaut or a sharp s is written in ASCII; empty for any other character.
std::string_view plainSpelling(char character) {
    constexpr std::string_view kUmlauts = "äöüÄÖÜ"_l1;
    constexpr std::string_view kBases = "aouAOU";
    if (static_cast<unsigned char>(character) == U'ß'_l1) return "ss";
    // Both lists run in the same order, so an index in one serves the other: 'Ö' is found at 4,
    // where `kBases` has 'O'.
    const std::size_t index = kUmlauts.find(character);
    return index == kUmlauts.npos ? std::string_view() : kBases.substr(index, 1);
}

/// The bytes of the pattern and of the text that agree; none when they differ.
struct Agreement {
    std::size_t inPattern = 0;
    std::size_t inText = 0;
};

constexpr Agreement kOneByte{1, 1};
constexpr Agreement kDifferent{};

// Goes one byte at a time on both sides, so 'ß' against "ss" differs at once. Bytes in `kTelling`
// must be equal, case included; other pairs are let through: 'e' agrees with 'E', but 'a' does not
// agree with 'A'.
Agreement agreeInUmlauts(std::string_view pattern, std::string_view text) {
    constexpr std::string_view kTelling = "aouAOUsSäöüÄÖÜß"_l1;
    const bool matters =
        kTelling.find(pattern[0]) != kTelling.npos || kTelling.find(text[0]) != kTelling.npos;
    return matters && pattern[0] != text[0] ? kDifferent : kOneByte;
}

Agreement agreeInCase(std::string_view pattern, std::string_view text) {
    if (pattern[0] == text[0]) return kOneByte;
    // An umlaut agrees with its base letter in the same case, and 'ß' uses up two bytes of the
    // other word: against "ss" the step is {1, 2}.
    if (const std::string_view plain = plainSpelling(pattern[0]); !plain.empty())
        return text.starts_with(plain) ? Agreement{1, plain.size()} : kDifferent;
    if (const std::string_view plain = plainSpelling(text[0]); !plain.empty())
        return pattern.starts_with(plain) ? Agreement{plain.size(), 1} : kDifferent;

    // Here the bytes differ and neither is an umlaut or 'ß'. A pattern letter still agrees with a
    // text byte above 0xA0: 'E' passes against 'é' (0xE9), not against 'e'.
    const bool textIsPlain = static_cast<unsigned char>(text[0]) <= kLastPlainByte;
    return ascii::isAlpha(pattern[0]) && textIsPlain ? kDifferent : kOneByte;
}

bool agreeThroughout(TextRef pattern, TextRef text, bool prefixOnly, const char** end,
                     Agreement (*agree)(std::string_view, std::string_view)) {
    if (pattern.isNull() || text.isNull()) return true;
    while (!pattern.empty() && !text.empty()) {
        const Agreement step = agree(pattern, text);
        if (step.inPattern == 0) break;
        pattern.remove_prefix(step.inPattern);
        text.remove_prefix(step.inText);
    }
    // Set after a difference too, but left alone when a word is null. For "Haus" against "Hauses"
    // it points at "es", and the result is true with `prefixOnly` alone.
    if (end) *end = text.data();
    return pattern.empty() && (prefixOnly || text.empty());
}

}  // namespace

bool staticFullText::matchingUmlauts(const char* pattern, const char* text, bool prefixOnly,
                                     const char** end) {
    return agreeThroughout(pattern, text, prefixOnly, end, agreeInUmlauts);
}

bool staticFullText::matchingCaseSensitive(const char* pattern, const char* text, bool prefixOnly,
                                           const char** end) {
    return agreeThroughout(pattern, text, prefixOnly, end, agreeInCase);
}
