/*
 * Keeps a vector strictly ascending, so that lookups can halve the range instead of walking
 * through it.
 */
#include "storage/tables/sortedintarray.h"

#include <algorithm>

namespace {
constexpr int kMinimumSize = 2;
}

SortedIntArray::SortedIntArray(int capacity, int growthStep) {
    setReallocSize(growthStep);
    reset(capacity);
}

bool SortedIntArray::reset(int capacity) {
    values_.clear();
    values_.reserve(std::max(capacity, kMinimumSize));
    return true;
}

void SortedIntArray::setReallocSize(int growthStep) {
    growthStep_ = std::max(growthStep, kMinimumSize);
}

bool SortedIntArray::insert(int value) {
    // At least doubles the room: 4 values with a step of 2 get room for 8.
    if (values_.size() == values_.capacity())
        values_.reserve(count() + std::max(growthStep_, count()));
    // When the value is not appended, the last element is not below it, so `lower_bound` finds an
    // element that can be read.
    const bool appends = values_.empty() || values_.back() < value;
    const auto place =
        appends ? values_.end() : std::lower_bound(values_.begin(), values_.end(), value);
    if (!appends && *place == value) return false;
    values_.insert(place, value);
    return true;
}

int SortedIntArray::search(int value) const {
    const int index = findIdx(value);
    return index < count() && values_[index] == value ? index : -1;
}

int SortedIntArray::findIdx(int value) const {
    if (values_.empty()) return 0;
    // Leaving out the last element keeps the result a valid index: in {3, 5}, 9 gives 1.
    return std::lower_bound(values_.begin(), values_.end() - 1, value) - values_.begin();
}

int SortedIntArray::get(int index) const {
    return index >= 0 && index < count() ? values_[index] : -1;
}
