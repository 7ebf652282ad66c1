/*
 * Packs bits into 32-bit words that are allocated once, on initialising; access is bounded by the
 * words, not by the size.
 */
#include "bookdb/tables/infinitebitfield.h"

#include <algorithm>

namespace {

constexpr int kUndefinedValue = -1;

}  // namespace

bool InfiniteBitfield::initialize(int size, int value) {
    if (!words_.empty()) return false;

    size_ = std::max(size, 0);
    const bool defined = value != kUndefinedValue;
    // Size 40 gives two words, so bits 40 to 63 exist too. Even size 0 gives one word, which marks
    // the set as initialised.
    words_.assign(arrayElementsCount(), defined && value != 0 ? ~0u : 0u);
    return defined;
}

int InfiniteBitfield::operator[](int bit) const {
    // Bit 31 of a word comes out negative, so compare with 0 only.
    return holds(bit) ? static_cast<int>(words_[bit / kWordBits] & maskOf(bit)) : 0;
}

void InfiniteBitfield::setBit(int bit, int value) {
    if (!holds(bit)) return;
    std::uint32_t& word = words_[bit / kWordBits];
    word = value != 0 ? word | maskOf(bit) : word & ~maskOf(bit);
}

void InfiniteBitfield::setBits(const InfiniteBitfield& other, bool force) {
    if (&other == this || (!force && size_ != other.size_)) return;
    std::copy_n(other.words_.begin(), std::min(words_.size(), other.words_.size()), words_.begin());
}
