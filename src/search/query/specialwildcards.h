#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/encoding/ucsutf.h"

/// A search word with wildcards, as a row of literals that are each followed by a wildcard. The
/// literals are search forms, so the words to test must be search forms too.
class SpecialWildcards {
public:
    struct SpecialWildcardsPart {
        std::string literal;
        /// '*' or '.' for any number of bytes, '?' for one byte, 0 for none.
        char wildcard = 0;
    };

    /// Appends the parts of a text with '*' and '?'. The literals are cut to 200 bytes and
    /// normalised with the `kNorm...` flags.
    void setWildcardString(std::string_view text, int normFlags, E_CharType type);

    /// Appends one part as it is.
    void setPart(std::string_view literal, char wildcard);

    void reset() { parts.clear(); }
    unsigned count() const { return static_cast<unsigned>(parts.size()); }

    /// Empty, or 0, past the end.
    std::string getNormalizedPart(unsigned index) const;
    char getWildcardPart(unsigned index) const;

    /// Whether the pattern begins with a wildcard.
    bool isPostfixSearchString() const { return !parts.empty() && parts.front().literal.empty(); }

    std::string getWildcardString() const;

    /// The pattern for testing index keys. These are spelled in capital base letters, whereas the
    /// pattern of a case-sensitive search has small letters and that of a phonetic one umlauts.
    SpecialWildcards foldedForIndex() const;

    /// Each literal is taken where it first occurs and never tried further on, so "*A" matches "BA"
    /// but not "ABA".
    bool matchingString(std::string_view word) const;

private:
    std::vector<SpecialWildcardsPart> parts;
};
