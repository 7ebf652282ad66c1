/*
 * Loads an automaton or has `AutomatonBuilder` make one, and answers questions about its array.
 * Word 0 names the start state; a state is one word with its transition count and weight, followed
 * by its transitions. State numbers are checked against the array before use, so a damaged file
 * shortens a walk. `make_weights` must run before `word_to_index`, which adds up what it stored.
 */
#include "search/automaton/fsa.h"

#include <algorithm>

#include "base/util/byteorder.h"
#include "search/automaton/automatonbuilder.h"

using automaton::Transition;

bool fsa::read_automat(const std::string& path) {
    const FileDescriptor file = FileDescriptor::open(path);
    if (!file) {
        error("Cannot open input file.");
        return false;
    }

    // What lies beyond the last state that a transition can name is of no use.
    constexpr std::int64_t kUsefulWords = automaton::kLargestArray + automaton::kMostTransitions;
    constexpr std::int64_t kWordSize = sizeof(std::uint32_t);
    // Bytes after the last whole word are ignored: a file of 10 bytes gives 2 words.
    std::vector<std::uint32_t> words(
        std::clamp<std::int64_t>(file.size() / kWordSize, 0, kUsefulWords));
    array_.clear();
    if (!file.read(words.data(), words.size() * kWordSize)) {
        error("Error in automaton file.");
        return false;
    }
    for (std::uint32_t& word : words)
        word = loadLittle32(&word);

    // A start state of 0 passes; it has no transitions, so the automaton is one without words.
    if (words.size() < 2 || words.front() >= words.size()) {
        error("Error in input file.");
        return false;
    }
    array_ = std::move(words);
    return true;
}

int fsa::open_index_files(const std::string& firstPath, const std::string& secondPath) {
    constexpr int kFirstMissing = -1;
    constexpr int kSecondMissing = -3;

    close_index_files();
    FileDescriptor first = FileDescriptor::open(firstPath);
    if (!first) return kFirstMissing;
    pairs_ = FileDescriptor::open(secondPath);
    if (!pairs_) return kSecondMissing;
    // Set only when both files are open, so that after a failure neither is.
    pairIndex_ = std::move(first);
    return 0;
}

void fsa::close_index_files() {
    pairIndex_.close();
    pairs_.close();
}

int fsa::read_string(std::string& word) {
    word.clear();
    return 0;
}

bool fsa::make_automat(std::size_t capacity) {
    AutomatonBuilder builder(capacity);
    std::string word;
    while (!builder.failure() && read_string(word) > 0)
        builder.add(word);

    array_ = builder.finish();
    // Asked once more after `finish`, as the states frozen there may be the ones that do not fit.
    if (builder.failure()) error(builder.failure());
    return !builder.failure();
}

std::uint32_t fsa::make_weights(State state) {
    std::vector<bool> visited(array_.size());
    return weigh(state, 0, visited);
}

std::uint32_t fsa::weigh(State state, std::size_t depth, std::vector<bool>& visited) {
    if (state == 0 || state >= array_.size() || depth > automaton::kLongestWord) return 0;
    // A state reached again, by a shared ending or a cycle, is not walked twice.
    if (visited[state]) return weight(state);
    visited[state] = true;

    std::uint32_t sum = 0;
    for (const Transition transition : transitions(state))
        sum += weigh(transition.target(), depth + 1, visited) + transition.isFinal();
    // The sum replaces any earlier weight, while the transition count stays.
    array_[state] = automaton::transitionCount(array_[state]) | sum << automaton::kWeightShift;
    return sum;
}

// Counts the words that sort before the path and those that end on it, which needs transitions in
// byte order. Among "a", "ab" and "b", the word "b" passes the branch of "a" with its 2 words and
// adds 1 for itself, so its index is 3. With a looser comparison the first matching transition is
// taken, and no other is tried.
std::uint32_t fsa::word_to_index(std::string_view word, CharacterComparison equal) const {
    State state = startState();
    std::uint32_t index = 0;
    for (char character : word) {
        const auto choices = transitions(state);
        const auto taken = std::ranges::find_if(
            choices, [&](Transition choice) { return equal(choice.character(), character); });
        if (taken == choices.end()) return 0;

        for (const Transition passed : std::span(choices.begin(), taken))
            index += weight(passed.target()) + passed.endsWord();
        index += Transition(*taken).isFinal();
        state = Transition(*taken).target();
    }
    return index;
}

std::span<const std::uint32_t> fsa::transitions(State state) const {
    if (state == 0) return {};
    // The last transition must lie inside the array too: in one of 10 words, state 7 can have two,
    // at 8 and 9.
    if (state >= array_.size() ||
        automaton::transitionCount(array_[state]) >= array_.size() - state) {
        error("Error in automat file.");
        return {};
    }
    const auto all =
        std::span(array_).subspan(state + 1, automaton::transitionCount(array_[state]));
    const bool isPlaceholder = all.size() == 1 && all.front() == 0;
    return isPlaceholder ? all.first(0) : all;
}

std::uint32_t fsa::weight(State state) const {
    return state != 0 && state < array_.size() ? array_[state] >> automaton::kWeightShift : 0;
}
