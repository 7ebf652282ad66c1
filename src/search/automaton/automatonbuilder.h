#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/automaton/transition.h"

/// Makes the smallest automaton of a sorted word list in one pass. Only the states along the latest
/// word can still change; each of the others is stored once, however many words share it.
class AutomatonBuilder {
public:
    /// The array stays below `capacity` 32-bit words.
    explicit AutomatonBuilder(std::size_t capacity);

    /// The word is not empty, holds no NUL, and does not sort before the last one.
    void add(std::string_view word);

    /// The array, without weights; empty after a failure. Ends the builder's work.
    std::vector<std::uint32_t> finish();

    /// What went wrong, or null.
    const char* failure() const { return failure_; }

private:
    struct LarvalState {
        std::vector<std::uint32_t> transitions;
        bool endsWord = false;
    };

    void freezeBeyond(std::size_t depth);
    automaton::State make_state(std::vector<std::uint32_t> transitions);

    std::size_t capacity_;
    std::vector<std::uint32_t> array_ = {0};  ///< Word 0 will name the start state.
    std::unordered_multimap<std::uint32_t, automaton::State> statesByHash_;
    std::string lastWord_;
    std::vector<LarvalState> larvae_{1};  ///< One for each beginning of the last word.
    const char* failure_ = nullptr;
};
