#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pagestream {

/// Reads a stream from the lowest bit of each byte upward. Behind the stream it delivers zeros, so
/// that a decoder need not test for the end at every symbol: it asks `overrun` now and then.
class BitReader {
public:
    /// The bits that can be taken after a `refill`.
    static constexpr unsigned kRefillBits = 56;

    explicit BitReader(std::string_view stream)
        : next_(stream.data()), end_(stream.data() + stream.size()) {}

    void refill() {
        if (std::endian::native == std::endian::little && end_ - next_ >= 8) [[likely]] {
            // The bits above `count_` are those of the next bytes; loading them again is harmless.
            std::uint64_t word;
            std::memcpy(&word, next_, sizeof word);
            bits_ |= word << count_;
            next_ += (63 - count_) / 8;
            count_ |= kRefillBits;
            return;
        }
        for (; count_ < kRefillBits; count_ += 8) {
            if (next_ == end_)
                paddingBits_ += 8;
            else
                bits_ |= std::uint64_t{static_cast<unsigned char>(*next_++)} << count_;
        }
    }

    std::uint64_t peek() const { return bits_; }

    void drop(unsigned count) {
        bits_ >>= count;
        count_ -= count;
    }

    /// Refills by itself.
    unsigned take(unsigned count) {
        if (count_ < count) refill();
        const unsigned value = bits_ & ((1U << count) - 1);
        drop(count);
        return value;
    }

    void alignToByte() { drop(count_ % 8); }

    /// Whether bits were taken that the stream does not have.
    bool overrun() const { return paddingBits_ > count_; }

private:
    const char* next_;
    const char* end_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
    unsigned paddingBits_ = 0;
};

}  // namespace pagestream
