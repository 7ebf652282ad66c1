#pragma once

#include <vector>

/// A set of integers, kept in ascending order and addressed by index.
class SortedIntArray {
public:
    /// Room is made for `capacity` values. The array grows by at least `growthStep` at a time.
    explicit SortedIntArray(int capacity = 2, int growthStep = 2);

    /// Empties the array. A capacity of -1 keeps the present one.
    bool reset(int capacity = -1);
    void setReallocSize(int growthStep);

    /// False when the value is there already.
    bool insert(int value);

    /// The index of the value, or -1.
    int search(int value) const;

    /// The index of the first element that is not below the value; of the last one when all are.
    int findIdx(int value) const;
    int searchNextEqual(int value) const { return findIdx(value); }

    /// -1 for an index outside the array.
    int get(int index) const;
    int count() const { return values_.size(); }

private:
    std::vector<int> values_;
    int growthStep_ = 0;
};
