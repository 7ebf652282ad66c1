#pragma once

#include <cstdint>

/// Notices when a walk along stored links runs in a circle, in constant space (Brent's method).
class CycleGuard {
public:
    /// False at the latest after a few rounds of a circle. `place` is never 0.
    bool visit(std::uint32_t place) {
        if (place == landmark_) return false;
        ++steps_;
        const bool isPowerOfTwo = (steps_ & (steps_ - 1)) == 0;
        if (isPowerOfTwo) landmark_ = place;
        return true;
    }

private:
    std::uint32_t landmark_ = 0;
    std::uint64_t steps_ = 0;
};
