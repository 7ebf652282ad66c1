#include "search/results/hitmemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <memory>
#include <utility>

namespace {

constexpr std::size_t kLargePageSize = 2 << 20;

/// Freed memory up to this much stays with the process. The lists of a common word take a few
/// megabytes and are freed with the query; handed back to the system each time, every search of
/// the word would fault all of them in afresh, which took a third of its time.
constexpr int kKeptHeap = 16 << 20;

void keepFreedHeap() {
    // Setting either stops the allocator from raising both on its own, so both are set.
    static const bool kept =
        mallopt(M_MMAP_THRESHOLD, kKeptHeap) && mallopt(M_TRIM_THRESHOLD, kKeptHeap);
    (void)kept;
}

}  // namespace

void reserveHits(std::vector<searchResult>& hits, std::size_t count) {
    if (count <= hits.capacity()) return;
    if (count * sizeof(searchResult) >= kLargePageSize) keepFreedHeap();
    std::vector<searchResult> larger;
    larger.reserve(count);

    void* start = larger.data();
    std::size_t bytes = count * sizeof(searchResult);
    // Only a hint: where it is refused, ordinary pages do.
    if (std::align(kLargePageSize, kLargePageSize, start, bytes))
        madvise(start, bytes - bytes % kLargePageSize, MADV_HUGEPAGE);

    larger.assign(hits.begin(), hits.end());
    hits = std::move(larger);
}
