#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "storage/index/keydata.h"

struct HitBlock;

/// One search hit: the key record under which an entry was found. `flags` holds the data type,
/// `info` the book id and `value` the entry point.
///
/// Unlike a `Resource`, a hit counts its holders *beyond the first*: a new one belongs to its
/// creator. `HitPtr` does that bookkeeping. A hit on the stack is fine as long as no handle gets
/// it.
struct S_result : S_key_data {
    /// Data type, book id and entry point are -1.
    S_result();
    S_result(std::int32_t dataType, std::int32_t bookId, std::uint32_t entryPoint);
    explicit S_result(const S_key_data& key) : S_key_data(key) {}

    /// Copying takes the key record and the title, never the holders.
    S_result(const S_result& other) : S_key_data(other), title(other.title) {}
    S_result& operator=(const S_result& other);

    std::int32_t dataType() const { return static_cast<std::int32_t>(flags); }
    std::int32_t bookId() const { return static_cast<std::int32_t>(info); }
    std::uint32_t entryPoint() const { return value; }

    /// Whether both denote the same entry: only book id and entry point count.
    bool operator==(const S_result& other) const {
        return info == other.info && value == other.value;
    }

    /// Gives up one hold; the last one deletes the hit. Nothing for null.
    static void unref(S_result* hit);

    /// A headword list makes some forty hits at a keystroke and lets them go together: more of
    /// one size than the allocator keeps at hand. The storage of hits let go is kept for the next
    /// ones, up to a bound, on the first thread that makes or lets go one.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size) noexcept;

    /// Holders beyond the first.
    std::int32_t count = 0;

    /// The title that a list shows for the hit, when the hit came with one: a headword row of a
    /// book brings it along, so that the list need not build the entry to draw it. Empty else.
    std::string title;

private:
    friend class HitBatch;

    /// Where a batch made the hit; null for a hit on its own.
    HitBlock* block_ = nullptr;
};

/// One hold on a hit, or null. Copies share the hit, so a change to it is seen by all.
class HitPtr {
public:
    HitPtr() = default;
    HitPtr(std::nullptr_t) {}

    /// A new hit on the heap with the key record of `hit`.
    static HitPtr make(const S_result& hit = {});

    /// A further hold on a heap hit that somebody else already holds. `hit` may be null.
    static HitPtr share(S_result* hit);

    HitPtr(const HitPtr& other) : HitPtr(share(other.hit_)) {}
    HitPtr(HitPtr&& other) noexcept : hit_(std::exchange(other.hit_, nullptr)) {}
    HitPtr& operator=(HitPtr other) noexcept {
        std::swap(hit_, other.hit_);
        return *this;
    }
    ~HitPtr() { S_result::unref(hit_); }

    S_result* get() const { return hit_; }
    S_result* operator->() const { return hit_; }
    S_result& operator*() const { return *hit_; }
    explicit operator bool() const { return hit_ != nullptr; }

private:
    friend class HitBatch;

    S_result* hit_ = nullptr;
};

/// Makes the hits of one list some blocks at a time: a common word's list has a million hits, and
/// a heap object for each took a fifth of its search. The hits live and are shared as any others;
/// a block's storage goes back to the heap once the batch is done and all its hits are let go, so
/// a hit kept long keeps the storage of its block's others too.
class HitBatch {
public:
    /// The blocks are sized for `expected` hits in all, and for more if more are made.
    explicit HitBatch(std::size_t expected) : expected_(expected) {}
    ~HitBatch();
    HitBatch(const HitBatch&) = delete;
    HitBatch& operator=(const HitBatch&) = delete;

    /// A new hit with the key record of `hit`.
    HitPtr make(const S_result& hit);

private:
    HitBlock* block_ = nullptr;
    std::size_t expected_;
};
