#include "objects/core/hit.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <thread>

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

}  // namespace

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
    if (hit && hit->count-- == 0) delete hit;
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

void* S_result::operator new(std::size_t size) {
    void* const spare = size == sizeof(S_result) ? spareHits.take() : nullptr;
    return spare ? spare : ::operator new(size);
}

void S_result::operator delete(void* storage, std::size_t size) noexcept {
    if (size != sizeof(S_result) || !spareHits.keep(storage)) ::operator delete(storage);
}
