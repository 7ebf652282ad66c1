#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

/// One line of the alphabetical list. Lines compare by key, book and entry point, then type.
struct HeadwordLine {
    /// The headword in its search form.
    std::string key;
    int bookId = 0;
    std::uint32_t entryPoint = 0;
    /// A `DataType`.
    std::uint8_t type = 0;
    /// The entry's title as its book stores it, where it was read on the way; else empty. It
    /// takes no part in comparisons.
    std::string title;

    auto operator<=>(const HeadwordLine& other) const {
        return std::tie(key, bookId, entryPoint, type) <=>
               std::tie(other.key, other.bookId, other.entryPoint, other.type);
    }
    bool operator==(const HeadwordLine& other) const { return (*this <=> other) == 0; }
};

using HeadwordLines = std::vector<HeadwordLine>;

/// Vectors of lines done with on this thread, kept with their room for the next reading: a list
/// reads a few lines of every book at each keystroke and drops them all with it.
class SpareLines {
public:
    /// Empty, with room where a spare one was kept.
    static HeadwordLines take() {
        if (isGone_ || count_ == 0) return {};
        return std::move(kept().vectors[--count_]);
    }
    static void give(HeadwordLines&& lines) {
        if (isGone_ || count_ == kMostKept || lines.capacity() == 0 ||
            lines.capacity() > kMostLinesKept) {
            return;
        }
        lines.clear();
        kept().vectors[count_++] = std::move(lines);
    }

private:
    static constexpr std::size_t kMostKept = 512;
    /// A list scrolled far holds long vectors, which go back to the heap.
    static constexpr std::size_t kMostLinesKept = 16;

    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() { isGone_ = true; }
        HeadwordLines vectors[kMostKept];
    };
    static Kept& kept() {
        thread_local Kept vectors;
        return vectors;
    }

    // Plain values, which outlive the vectors at the thread's end: lines dropped after them go
    // back to the heap.
    static inline thread_local std::size_t count_ = 0;
    static inline thread_local bool isGone_ = false;
};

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
