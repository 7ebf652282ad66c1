#pragma once

#include <cstddef>
#include <cstdint>

/// The 32-bit words of an automaton. See docs/formats/automaton.md.
namespace automaton {

/// The position of a state's header in the array. 0 is no state.
using State = std::uint32_t;

constexpr std::size_t kLongestWord = 300;
constexpr std::uint32_t kMostTransitions = 0xFF;
constexpr int kWeightShift = 8;

/// As far as a transition can point.
constexpr std::size_t kLargestArray = std::size_t{1} << 23;

constexpr std::uint32_t transitionCount(std::uint32_t header) {
    return header & kMostTransitions;
}

class Transition {
public:
    constexpr Transition(std::uint32_t bits) : bits_(bits) {}
    constexpr Transition(char character, bool isFinal, State target)
        : bits_(static_cast<unsigned char>(character) | (isFinal ? kFinalBit : 0) |
                target << kTargetShift) {}

    constexpr std::uint32_t bits() const { return bits_; }
    constexpr char character() const { return static_cast<char>(bits_); }
    constexpr bool isFinal() const { return bits_ & kFinalBit; }
    constexpr State target() const { return bits_ >> kTargetShift; }

    /// Where a path cannot go on a word ends, marked or not.
    constexpr bool endsWord() const { return isFinal() || target() == 0; }

private:
    static constexpr std::uint32_t kFinalBit = 0x100;
    static constexpr int kTargetShift = 9;

    std::uint32_t bits_;
};

}  // namespace automaton
