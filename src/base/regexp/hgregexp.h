#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/regexp/regexp.h"

/// A pattern (see regexp.h) and the offsets of its last match. The pattern is compiled on first
/// use, and a malformed one ends the process, so it must never come from outside.
class HgRegexp {
public:
    explicit HgRegexp(const char* pattern) : pattern_(pattern) {}
    HgRegexp(const char* pattern, int length);

    /// The *length* of the leftmost match between `index` and `length`, where `^` and `$` match;
    /// -1 when there is none.
    int Match(const char* text, int length, int index = 0);

    /// The offset of the first match in the `range` bytes from `index`, or, for a negative range,
    /// of the last one in the bytes before `index`; -1 when there is none. A `^` that begins the
    /// pattern and a `$` that ends it match at the ends of each line.
    int Search(const char* text, int length, int index, int range);

    /// Offsets in the text last given; group 0 is the whole match. -1 after a failed match and for
    /// a group that took no part.
    int BeginningOfMatch(int group = 0) const;
    int EndOfMatch(int group = 0) const;

private:
    /// Matches the text from `start` on; a failure leaves the groups as they were.
    bool matchFrom(std::string_view text, std::size_t start);
    void searchLines(std::string_view text, std::size_t start, bool wantLast);

    std::string pattern_;
    std::optional<hg::hgregexp> compiled_;
    hg::Groups groups_;
};
