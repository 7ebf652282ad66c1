#include "search/results/hitmemory.h"

#include <sys/mman.h>

#include <memory>
#include <utility>

namespace {

constexpr std::size_t kLargePageSize = 2 << 20;

}  // namespace

void reserveHits(std::vector<searchResult>& hits, std::size_t count) {
    if (count <= hits.capacity()) return;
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
