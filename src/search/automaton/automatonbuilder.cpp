/*
 * Builds the automaton while the sorted words come in. `add` keeps the states along the latest
 * word open and freezes those that the next word no longer shares; `make_state` stores a frozen
 * state or finds an equal one. Targets are frozen before the states that lead to them, so states
 * with equal transitions accept the same endings. `finish` freezes the rest.
 */
#include "search/automaton/automatonbuilder.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr char kTooLarge[] = "The automaton grew too large.";

// The sum wraps at 32 bits, and the shift leaves 19 of them. Different states may collide, so
// `make_state` compares the transitions too.
std::uint32_t hash_state(const std::vector<std::uint32_t>& transitions) {
    return std::accumulate(transitions.begin(), transitions.end(), 0u) * 324027u >> 13;
}

}  // namespace

AutomatonBuilder::AutomatonBuilder(std::size_t capacity)
    : capacity_(std::min(capacity, automaton::kLargestArray)) {}

void AutomatonBuilder::add(std::string_view word) {
    if (word < lastWord_) failure_ = "Strings in the lexicon file are unsorted.";
    if (word.size() > automaton::kLongestWord) failure_ = kTooLarge;
    if (failure_) return;

    // When "cat" follows "car", two bytes are shared: three open states stay, and the one after
    // "r" is frozen. A repeated word freezes nothing and changes nothing.
    freezeBeyond(std::ranges::mismatch(word, lastWord_).in1 - word.begin());
    larvae_.resize(word.size() + 1);
    larvae_.back().endsWord = true;
    lastWord_ = word;
}

std::vector<std::uint32_t> AutomatonBuilder::finish() {
    freezeBeyond(0);
    const automaton::State start = make_state(std::move(larvae_.front().transitions));
    if (failure_) return {};
    array_.front() = start;
    return std::move(array_);
}

void AutomatonBuilder::freezeBeyond(std::size_t depth) {
    while (larvae_.size() > depth + 1) {
        LarvalState frozen = std::move(larvae_.back());
        larvae_.pop_back();
        // After the removal the size is the depth of the frozen state, so its letter is the one
        // before. `lastWord_` must still be the old word here, which is why `add` sets it last.
        const automaton::Transition transition(lastWord_[larvae_.size() - 1], frozen.endsWord,
                                               make_state(std::move(frozen.transitions)));
        larvae_.back().transitions.push_back(transition.bits());
    }
}

automaton::State AutomatonBuilder::make_state(std::vector<std::uint32_t> transitions) {
    // A state without transitions is stored with a single zero word, which `fsa::transitions`
    // shows as none.
    if (transitions.empty()) transitions.push_back(0);

    const std::uint32_t hash = hash_state(transitions);
    for (auto [item, end] = statesByHash_.equal_range(hash); item != end; ++item) {
        const auto header = array_.begin() + item->second;
        if (*header == transitions.size() &&
            std::equal(transitions.begin(), transitions.end(), header + 1)) {
            return item->second;
        }
    }

    // The count takes one word more than the transitions. With a capacity of 10 and 6 words in
    // use, two transitions still fit and three do not.
    if (array_.size() + transitions.size() + 1 >= capacity_) {
        if (!failure_) failure_ = kTooLarge;
        return 0;
    }
    const automaton::State state = array_.size();
    array_.push_back(transitions.size());
    array_.insert(array_.end(), transitions.begin(), transitions.end());
    statesByHash_.emplace(hash, state);
    return state;
}
