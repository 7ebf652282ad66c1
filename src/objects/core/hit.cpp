#include "objects/core/hit.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <utility>

namespace {

/// Storage of hits that were let go, for the next ones. It is never given back: a bounded amount
/// that stays reachable until the end.
class SpareHits {
public:
    // Only the keeping thread looks at the spares, even at how many there are.

    /// Null when none is kept, or on another thread than the keeping one.
    void* take() {
        if (!isKeeper() || count_ == 0) return nullptr;
        void* const storage = spares_[--count_];
        ASAN_UNPOISON_MEMORY_REGION(storage, sizeof(S_result));
        return storage;
    }

    /// False where the storage is not kept. Kept storage stays out of bounds for the sanitizer,
    /// which would else miss a hit used after it was let go.
    bool keep(void* storage) {
        if (!isKeeper() || count_ == spares_.size()) return false;
        ASAN_POISON_MEMORY_REGION(storage, sizeof(S_result));
        spares_[count_++] = storage;
        return true;
    }

private:
    static bool isKeeper() {
        static const std::thread::id keeper = std::this_thread::get_id();
        return std::this_thread::get_id() == keeper;
    }

    std::array<void*, 256> spares_{};
    std::size_t count_ = 0;
};

constinit SpareHits spareHits;

/// Larger blocks would save next to nothing, and keep more storage alive for a hit kept long.
constexpr std::size_t kHitsPerBlock = 128;

}  // namespace

/// Storage for some hits of a batch, given back with the last of them. The hits follow the block.
struct HitBlock {
    /// The hits alive in the block, and one for the batch while it may still make more.
    std::atomic<std::size_t> holds = 1;
    std::size_t capacity = 0;
    std::size_t used = 0;

    static HitBlock* make(std::size_t capacity) {
        void* const storage = ::operator new(bytesFor(capacity));
        auto* const block = ::new (storage) HitBlock;
        block->capacity = capacity;
        // Unused and let go storage stays out of bounds for the sanitizer.
        ASAN_POISON_MEMORY_REGION(block->slot(0), capacity * sizeof(S_result));
        return block;
    }

    static void release(HitBlock* block) {
        if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        const std::size_t bytes = bytesFor(block->capacity);
        std::destroy_at(block);
        ASAN_UNPOISON_MEMORY_REGION(block, bytes);
        ::operator delete(block);
    }

    static std::size_t bytesFor(std::size_t capacity) {
        return sizeof(HitBlock) + capacity * sizeof(S_result);
    }

    void* slot(std::size_t index) {
        return reinterpret_cast<unsigned char*>(this) + sizeof(HitBlock) + index * sizeof(S_result);
    }
};

static_assert(sizeof(HitBlock) % alignof(S_result) == 0, "the hits after a block are aligned");

S_result::S_result() : S_result(-1, -1, 0xffffffff) {}

S_result::S_result(std::int32_t dataType, std::int32_t bookId, std::uint32_t entryPoint)
    : S_key_data{} {
    flags = dataType;
    info = bookId;
    value = entryPoint;
}

S_result& S_result::operator=(const S_result& other) {
    S_key_data::operator=(other);
    title = other.title;
    return *this;
}

void S_result::unref(S_result* hit) {
    if (!hit || hit->count-- != 0) return;
    HitBlock* const block = hit->block_;
    if (!block) {
        delete hit;
        return;
    }
    std::destroy_at(hit);
    ASAN_POISON_MEMORY_REGION(hit, sizeof(S_result));
    HitBlock::release(block);
}

HitPtr HitPtr::make(const S_result& hit) {
    HitPtr handle;
    handle.hit_ = new S_result(hit);
    return handle;
}

HitPtr HitPtr::share(S_result* hit) {
    HitPtr handle;
    handle.hit_ = hit;
    if (hit) ++hit->count;
    return handle;
}

HitBatch::~HitBatch() {
    if (block_) HitBlock::release(block_);
}

HitPtr HitBatch::make(const S_result& hit) {
    if (!block_ || block_->used == block_->capacity) {
        // Let go of the full block first, so that a failure to make the next one leaves none to
        // be released again.
        if (HitBlock* const full = std::exchange(block_, nullptr)) HitBlock::release(full);
        block_ = HitBlock::make(std::clamp<std::size_t>(expected_, 1, kHitsPerBlock));
    }
    expected_ -= std::min<std::size_t>(expected_, 1);
    void* const slot = block_->slot(block_->used++);
    ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(S_result));
    HitPtr handle;
    handle.hit_ = std::construct_at(static_cast<S_result*>(slot), hit);
    handle.hit_->block_ = block_;
    block_->holds.fetch_add(1, std::memory_order_relaxed);
    return handle;
}

void* S_result::operator new(std::size_t size) {
    void* const spare = size == sizeof(S_result) ? spareHits.take() : nullptr;
    return spare ? spare : ::operator new(size);
}

void S_result::operator delete(void* storage, std::size_t size) noexcept {
    if (size != sizeof(S_result) || !spareHits.keep(storage)) ::operator delete(storage);
}
