#pragma once

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "base/strings/keyhead.h"
#include "facade/headwords/spareblocks.h"

/// One line of the alphabetical list. Lines compare by key, book and entry point, then type. Its
/// texts belong to the source that read it (see `HeadwordSource`): what keeps a line longer keeps a
/// `KeptHeadwordLine`.
struct HeadwordLine {
    /// The headword in its search form.
    std::string_view key;
    int bookId = 0;
    std::uint32_t entryPoint = 0;
    /// A `DataType`.
    std::uint8_t type = 0;
    /// The entry's title as its book stores it, where it was read on the way; else empty. It
    /// takes no part in comparisons.
    std::string_view title;
    /// The key's head (`keyHead`) where the source gives it, else 0: the merge decides on heads,
    /// and a source that has them side by side spares it a look at each book's key.
    std::uint64_t head = 0;

    std::uint64_t keyHead() const { return head != 0 ? head : ::keyHead(key); }

    auto operator<=>(const HeadwordLine& other) const {
        return std::tie(key, bookId, entryPoint, type) <=>
               std::tie(other.key, other.bookId, other.entryPoint, other.type);
    }
    bool operator==(const HeadwordLine& other) const { return (*this <=> other) == 0; }
};

using HeadwordLines = std::vector<HeadwordLine>;

/// A line with texts of its own, which outlives the source that read it.
struct KeptHeadwordLine {
    explicit KeptHeadwordLine(const HeadwordLine& line)
        : key(line.key),
          bookId(line.bookId),
          entryPoint(line.entryPoint),
          type(line.type),
          title(line.title),
          head(line.head) {}

    /// Valid while this lives unchanged.
    HeadwordLine line() const { return {key, bookId, entryPoint, type, title, head}; }

    std::string key;
    int bookId;
    std::uint32_t entryPoint;
    std::uint8_t type;
    std::string title;
    std::uint64_t head;
};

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

/// The texts of a source's lines, kept in blocks that never move: a line points into them while the
/// source lives. The first texts fit in the source itself, and further blocks come from those that
/// sources dropped earlier on this thread, as a list makes a source for every book at each
/// keystroke. Under the address sanitizer, texts let go cannot be read until their memory is used
/// again: those in a block as it waits to be taken again, those in the source as whatever held the
/// source lets go of its memory.
class LineTexts {
public:
    LineTexts() = default;
    LineTexts(const LineTexts&) = delete;
    LineTexts& operator=(const LineTexts&) = delete;
    // Its own room is left unpoisoned: on the stack the poison would outlast the frame, and the
    // calls after it would meet it on their own variables.
    ~LineTexts() {
        while (Block* block = blocks_) {
            blocks_ = block->next;
            SpareTextBlocks::give(block);
        }
    }

    /// A copy of the text, valid while this lives.
    std::string_view keep(std::string_view text) {
        if (text.empty()) return {};
        if (text.size() > left_) makeRoom(text.size());
        char* const copy = free_;
        text.copy(copy, text.size());
        free_ += text.size();
        left_ -= text.size();
        return {copy, text.size()};
    }

private:
    static constexpr std::size_t kInlineSize = 192;

    struct Block {
        Block* next;
        std::size_t size;
        char* text() { return reinterpret_cast<char*>(this + 1); }
    };

    /// Blocks of the usual size dropped on this thread; a larger one goes back to the heap.
    class SpareTextBlocks {
    public:
        static constexpr std::size_t kTextSize = 4096 - sizeof(Block);

        static Block* take(std::size_t size) {
            if (size <= kTextSize) {
                if (auto* const block = static_cast<Block*>(Kept::take())) {
                    ASAN_UNPOISON_MEMORY_REGION(block->text(), kTextSize);
                    return block;
                }
            }
            const std::size_t room = std::max(size, kTextSize);
            return new (::operator new(sizeof(Block) + room)) Block{nullptr, room};
        }
        static void give(Block* block) {
            if (block->size != kTextSize) return ::operator delete(block);
            ASAN_POISON_MEMORY_REGION(block->text(), kTextSize);
            if (!Kept::keep(block)) {
                ASAN_UNPOISON_MEMORY_REGION(block->text(), kTextSize);
                ::operator delete(block);
            }
        }

    private:
        using Kept = SpareBlocks<SpareTextBlocks, 64>;
    };

    void makeRoom(std::size_t size) {
        Block* const block = SpareTextBlocks::take(size);
        block->next = blocks_;
        blocks_ = block;
        free_ = block->text();
        left_ = block->size;
    }

    char inline_[kInlineSize];
    char* free_ = inline_;
    std::size_t left_ = kInlineSize;
    Block* blocks_ = nullptr;
};

/// Reads one book's headwords outward from a starting place, each at most once. No file stays open
/// between two calls, and a book that has gone or cannot be read has no lines. The texts of the
/// lines it gives stay valid while it lives.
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
