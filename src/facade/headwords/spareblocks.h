#pragma once

#include <cstddef>
#include <new>

/// Blocks of memory from `::operator new` dropped on this thread, kept for the next ones to take:
/// a headword list makes a source for each book at every keystroke and drops them all with it.
/// `Kind` tells one store from another; each holds at most `kMostKept` blocks, and those still
/// kept at the thread's end go back to the heap.
template <class Kind, std::size_t kMostKept>
class SpareBlocks {
public:
    /// A kept block, or null where there is none.
    static void* take() { return !isGone_ && count_ > 0 ? kept().blocks[--count_] : nullptr; }

    /// Keeps the block; false where the store is full or gone, and the caller frees it.
    static bool keep(void* block) {
        if (isGone_ || count_ == kMostKept) return false;
        kept().blocks[count_++] = block;
        return true;
    }

private:
    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() {
            for (; count_ > 0; --count_)
                ::operator delete(blocks[count_ - 1]);
            isGone_ = true;
        }
        void* blocks[kMostKept];
    };
    static Kept& kept() {
        thread_local Kept blocks;
        return blocks;
    }

    // Plain values, which outlive the blocks at the thread's end: a block dropped after them goes
    // back to the heap.
    static inline thread_local std::size_t count_ = 0;
    static inline thread_local bool isGone_ = false;
};
