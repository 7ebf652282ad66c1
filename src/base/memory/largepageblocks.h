#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

/// Blocks of one size, carved from a region of memory that the kernel is asked to back with large
/// pages: data that is read all over many such blocks then costs far fewer walks of the page
/// tables. Blocks given back are handed out again first; once the region is used up, blocks come
/// from the heap. The region takes room in memory only as its blocks are first written to. Large
/// pages are asked for once it has handed out 512 KiB, and the large page that the first blocks
/// were written in stays in small pages, so the first 2 MiB of blocks cost what they use. From
/// the next large page on, they come a large page at a time where the kernel gives them: a block
/// written in a new large page costs 2 MiB. Under the address sanitizer, a block given back
/// cannot be read until it is taken again.
///
/// Any thread may take and give blocks. All blocks must have been given back before it goes.
class LargePageBlocks {
public:
    static constexpr std::size_t kBlockSize = 16 << 10;

    /// A region of at least `regionBytes`; none where the system gives none.
    explicit LargePageBlocks(std::size_t regionBytes);
    LargePageBlocks(const LargePageBlocks&) = delete;
    LargePageBlocks& operator=(const LargePageBlocks&) = delete;
    ~LargePageBlocks();

    /// A block of `kBlockSize` bytes, aligned as `new` aligns.
    void* take();
    void give(void* block);

    /// Whether a block lies in the region.
    bool holds(const void* block) const;

private:
    std::mutex mutex_;
    char* mapped_ = nullptr;
    std::size_t mappedBytes_ = 0;
    /// The part of the mapping aligned to large pages, and how much of it has been handed out.
    char* region_ = nullptr;
    std::size_t regionBytes_ = 0;
    std::size_t handedOut_ = 0;
    std::vector<void*> spare_;
};
