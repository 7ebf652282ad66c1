#pragma once

#include <cstdint>

/// `Unset` takes the enclosing style's value, `Toggle` the opposite of it.
enum class FlagState : std::uint8_t { False, True, Unset, Toggle };

constexpr FlagState combineFlag(FlagState own, FlagState parent) {
    if (own == FlagState::Unset) return parent;
    if (own != FlagState::Toggle) return own;
    if (parent == FlagState::Unset) return FlagState::Unset;
    return parent == FlagState::False ? FlagState::True : FlagState::False;
}

/// One four-state flag for each bit of `Bits`, all unset by default.
template <typename Bits>
class FlagSet {
public:
    static constexpr int kCount = 8 * sizeof(Bits);

    /// The flags that are true or toggled.
    constexpr Bits mask() const { return mask_; }

    constexpr FlagState state(int index) const {
        const bool on = mask_ >> index & 1;
        if (inherited_ >> index & 1) return on ? FlagState::Toggle : FlagState::Unset;
        return on ? FlagState::True : FlagState::False;
    }

    constexpr void set(int index, FlagState state) {
        assign(mask_, index, state == FlagState::True || state == FlagState::Toggle);
        assign(inherited_, index, state == FlagState::Unset || state == FlagState::Toggle);
    }

    constexpr void setAll(FlagState state) {
        for (int index = 0; index < kCount; ++index) {
            set(index, state);
        }
    }

    /// `combineFlag` for all flags at once.
    constexpr void combineWith(const FlagSet& parent) {
        const Bits unset = inherited_ & ~mask_;
        const Bits toggled = inherited_ & mask_;
        const Bits parentUnset = parent.inherited_ & ~parent.mask_;
        const Bits parentFalse = ~parent.inherited_ & ~parent.mask_;
        mask_ = (mask_ & ~inherited_) | (unset & parent.mask_) | (toggled & parentFalse);
        inherited_ = (unset & parent.inherited_) | (toggled & parentUnset);
    }

    bool operator==(const FlagSet&) const = default;

private:
    static constexpr void assign(Bits& bits, int index, bool on) {
        const auto bit = static_cast<Bits>(Bits{1} << index);
        bits = static_cast<Bits>(on ? bits | bit : bits & ~bit);
    }

    Bits mask_ = 0;
    Bits inherited_ = static_cast<Bits>(~Bits{0});  ///< The flags that are unset or toggled.
};
