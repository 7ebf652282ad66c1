#include "base/memory/largepageblocks.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

/// The large pages of x86-64 and most other systems; elsewhere only the alignment is wasted.
constexpr std::size_t kLargePage = 2 << 20;
/// Where the region's large pages begin to pay: a few blocks lie in few pages, where a first large
/// page costs some 0.2 ms to clear, and more where the kernel must first make room for it. Blocks
/// handed out by then lie in small pages, and so does the rest of their large page.
constexpr std::size_t kLargePagesFrom = kLargePage / 4;
static_assert(kLargePagesFrom % LargePageBlocks::kBlockSize == 0,
              "the blocks handed out must reach the point exactly");

}  // namespace

LargePageBlocks::LargePageBlocks(std::size_t regionBytes) {
    const std::size_t wanted = (regionBytes + kLargePage - 1) / kLargePage * kLargePage;
    // Room to align the region's start to a large page.
    const std::size_t bytes = wanted + kLargePage;
    void* const mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return;
    mapped_ = static_cast<char*>(mapped);
    mappedBytes_ = bytes;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped_);
    region_ = mapped_ + ((kLargePage - start % kLargePage) % kLargePage);
    regionBytes_ = wanted;
}

LargePageBlocks::~LargePageBlocks() {
    // The sanitizer would see what is mapped there next as blocks given back.
    ASAN_UNPOISON_MEMORY_REGION(region_, handedOut_);
    if (mapped_) munmap(mapped_, mappedBytes_);
}

void* LargePageBlocks::take() {
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            void* const block = spare_.back();
            spare_.pop_back();
            ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
            return block;
        }
        if (handedOut_ + kBlockSize <= regionBytes_) {
            void* const block = region_ + handedOut_;
            handedOut_ += kBlockSize;
            // Without large pages the region serves as it is.
            if (handedOut_ == kLargePagesFrom) madvise(region_, regionBytes_, MADV_HUGEPAGE);
            return block;
        }
    }
    return ::operator new(kBlockSize);
}

void LargePageBlocks::give(void* block) {
    if (!block) return;
    if (!holds(block)) {
        ::operator delete(block);
        return;
    }
    ASAN_POISON_MEMORY_REGION(block, kBlockSize);
    const std::lock_guard lock(mutex_);
    spare_.push_back(block);
}

bool LargePageBlocks::holds(const void* block) const {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto start = reinterpret_cast<std::uintptr_t>(region_);
    return region_ && at >= start && at - start < regionBytes_;
}
