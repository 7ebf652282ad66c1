#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

/// One line of the alphabetical list. Lines compare in the order of their members.
struct HeadwordLine {
    /// The headword in its search form.
    std::string key;
    int bookId = 0;
    std::uint32_t entryPoint = 0;
    /// A `DataType`.
    std::uint8_t type = 0;

    auto operator<=>(const HeadwordLine&) const = default;
};

using HeadwordLines = std::vector<HeadwordLine>;

/// Reads one book's headwords outward from a starting place, each at most once. No file stays open
/// between two calls, and a book that has gone or cannot be read has no lines.
class HeadwordSource {
public:
    virtual ~HeadwordSource() = default;

    /// The next lines from the starting place on, or before it. There may be more than were asked
    /// for; fewer mean that the book has no more. They need not be in order.
    virtual HeadwordLines readForward(std::size_t count) = 0;
    virtual HeadwordLines readBackward(std::size_t count) = 0;

    /// Instead of reading on: the lines of the first headword, if that begins with the start's key.
    virtual HeadwordLines readFirstMatch() = 0;
};
