#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class SpecialWildcards;

/// The words that a pattern matches, as a deterministic automaton over bytes: a walk over a
/// lexicon tests each beginning of its words once and goes on from there. Like
/// `SpecialWildcards::matchingString`, it takes each literal where the literal first occurs.
class WildcardAutomaton {
public:
    using State = std::uint16_t;

    /// No word that begins so matches.
    static constexpr State kNoMatch = 0;
    /// A pattern that needs more gets none.
    static constexpr std::size_t kMostStates = 4096;

    /// Empty when the pattern needs more states than `kMostStates`.
    static std::optional<WildcardAutomaton> of(const SpecialWildcards& pattern);

    State start() const { return kStart; }
    /// The number of states, `kNoMatch` among them.
    std::size_t size() const { return states_.size(); }

    State next(State state, char character) const {
        return table_[state * classCount_ + classes_[static_cast<unsigned char>(character)]];
    }

    /// Whether a word that ends here matches.
    bool accepts(State state) const { return states_[state].accepts; }

    bool matches(std::string_view word) const {
        State state = start();
        for (const char character : word) {
            state = next(state, character);
            if (state == kNoMatch) return false;
        }
        return accepts(state);
    }

    /// The characters that every match must still bring, as `characterBits` sets them.
    std::uint32_t needs(State state) const { return states_[state].needs; }

    /// A character's bit, shared with others: a set of these tells that a character is missing,
    /// never that it is there.
    static constexpr std::uint32_t characterBit(char character) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 'A' && byte <= 'Z') return std::uint32_t{1} << (byte - 'A');
        return std::uint32_t{1} << (kLetters + byte % kOtherBits);
    }

private:
    static constexpr State kStart = 1;
    static constexpr int kLetters = 26;
    static constexpr int kOtherBits = 32 - kLetters;

    struct StateInfo {
        bool accepts = false;
        std::uint32_t needs = 0;
    };

    class Builder;

    /// The bytes that no literal holds share a class.
    std::array<std::uint8_t, 256> classes_{};
    std::size_t classCount_ = 0;
    std::vector<State> table_;
    std::vector<StateInfo> states_;
};
