#pragma once

#include <cstdint>
#include <vector>

/// A set of bits, used for book ids. Despite its name it keeps the size it is initialised with.
class InfiniteBitfield {
public:
    InfiniteBitfield() = default;
    InfiniteBitfield(int size, int value) { initialize(size, value); }

    /// Clears all bits for the value 0 and sets them for any other; -1 clears them and answers
    /// false. A set that is initialised already stays as it is, and answers false too.
    bool initialize(int size, int value);

    int size() const { return size_; }
    int arrayElementsCount() const { return (size_ - 1) / kWordBits + 1; }

    /// Not 0 when the bit is set. Bits outside the words read as 0, and setting them does nothing.
    int operator[](int bit) const;
    void setBit(int bit, int value);

    /// Copies the words that both have; from a set of another size only with `force`.
    void setBits(const InfiniteBitfield& other, bool force);

    bool operator==(const InfiniteBitfield&) const = default;

private:
    static constexpr int kWordBits = 32;

    bool holds(int bit) const { return bit >= 0 && bit / kWordBits < std::ssize(words_); }
    static std::uint32_t maskOf(int bit) { return 1u << bit % kWordBits; }

    std::vector<std::uint32_t> words_;
    int size_ = 0;
};
