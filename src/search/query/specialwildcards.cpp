/*
 * Splits a search word at its wildcards and tests other words against the result.
 * `setWildcardString` turns text into parts, which it appends to those already there, so an object
 * needs `reset` before it takes a new pattern. `matchingString` walks the parts once from left to
 * right and carries a `Gap` from one literal to the next.
 */
#include "search/query/specialwildcards.h"

#include <algorithm>

#include "base/encoding/bookcode.h"

namespace {

constexpr std::size_t kMaxLiteralLength = 200;
constexpr std::string_view kWildcards = "*?";

std::size_t findWildcard(std::string_view text, E_CharType type) {
    std::size_t position = 0;
    // Behind a lead byte, a '*' or '?' is the second half of a character and no wildcard.
    while (position < text.size() && kWildcards.find(text[position]) == kWildcards.npos)
        position += type == kCharBook && bookcode::isLead(text[position]) ? 2 : 1;
    // A lead byte at the very end makes the step of two overshoot.
    return std::min(position, text.size());
}

std::string normalizedLiteral(std::string_view literal, int normFlags, E_CharType type) {
    // The second cut keeps the limit even if normalising lengthens the literal.
    return C_UCS_UTF::normWord(literal.substr(0, kMaxLiteralLength), normFlags, type)
        .substr(0, kMaxLiteralLength);
}

/// How many bytes may stand before the next literal, or before the end of the word.
struct Gap {
    bool allows(std::size_t length) const { return open || length == bytes; }

    Gap followedBy(char wildcard) const {
        if (wildcard == '?') return {.bytes = bytes + 1};
        // Wildcard 0 gives a closed gap of 0 bytes, so the next literal must follow at once.
        return {.open = wildcard == '*' || wildcard == '.'};
    }

    bool open = false;
    std::size_t bytes = 0;
};

}  // namespace

void SpecialWildcards::setWildcardString(std::string_view text, int normFlags, E_CharType type) {
    // An empty text still appends one part, with no literal and no wildcard.
    do {
        const std::size_t runStart = findWildcard(text, type);
        const std::size_t runEnd =
            std::min(text.find_first_not_of(kWildcards, runStart), text.size());
        const std::string_view run = text.substr(runStart, runEnd - runStart);

        // The literal takes the first wildcard of the run, in which the '?' count as coming first.
        // Of the '*' that remain, one is enough.
        std::string wildcards(std::count(run.begin(), run.end(), '?'), '?');
        const std::size_t stars = run.size() - wildcards.size();
        // "A*?**B" gives "?*" here, so the parts are "A" with '?', an empty literal with '*', and
        // "B" with none.
        wildcards.append(std::min<std::size_t>(stars, wildcards.empty() ? 2 : 1), '*');

        setPart(normalizedLiteral(text.substr(0, runStart), normFlags, type),
                wildcards.empty() ? '\0' : wildcards.front());
        for (std::size_t i = 1; i < wildcards.size(); ++i)
            setPart({}, wildcards[i]);
        text.remove_prefix(runEnd);
    } while (!text.empty());
}

void SpecialWildcards::setPart(std::string_view literal, char wildcard) {
    parts.push_back({std::string(literal), wildcard});
}

std::string SpecialWildcards::getNormalizedPart(unsigned index) const {
    return index < parts.size() ? parts[index].literal : std::string();
}

char SpecialWildcards::getWildcardPart(unsigned index) const {
    return index < parts.size() ? parts[index].wildcard : '\0';
}

std::string SpecialWildcards::getWildcardString() const {
    std::string text;
    for (const auto& [literal, wildcard] : parts) {
        text += literal;
        if (wildcard != 0) text += wildcard;
    }
    return text;
}

SpecialWildcards SpecialWildcards::foldedForIndex() const {
    SpecialWildcards folded;
    for (const auto& [literal, wildcard] : parts)
        folded.setPart(C_UCS_UTF::NormUCS1Word(literal, kNormIndexKey), wildcard);
    return folded;
}

bool SpecialWildcards::matchingString(std::string_view word) const {
    Gap gap;
    for (const auto& [literal, wildcard] : parts) {
        if (!literal.empty()) {
            const std::size_t skipped = word.find(literal);
            if (skipped == word.npos || !gap.allows(skipped)) return false;
            word.remove_prefix(skipped + literal.size());
            gap = {};
        }
        gap = gap.followedBy(wildcard);
    }
    // Without a wildcard at the end, nothing of the word may be left over.
    return gap.allows(word.size());
}
