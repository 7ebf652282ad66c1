/*
 * Builds from one word an automaton that also accepts its sound-alike spellings. The word is first
 * laid out as a chain of states; then, from each position, the chain and the pattern automaton are
 * walked together, and a pattern met on the way adds its alternatives as side paths from the state
 * where it begins to the one where it ends. Everything lies in one array sized beforehand, in
 * which nextFree_ marks the place of the next side path's states.
 */
#include "search/automaton/wordfsa.h"

#include <algorithm>

#include "base/strings/stdstringutils.h"
#include "search/automaton/patternfsa.h"

namespace {

using automaton::Transition;

/// The states between the word's own letters can take any number of transitions.
constexpr std::size_t kFullStateSize = 1 + automaton::kMostTransitions;
constexpr std::size_t kRoomForAlternatives = 5120;

// Word 0 holds the start state, so the states after 0, 1 and 2 letters lie at 1, 257 and 513.
automaton::State stateAfter(std::size_t letters) {
    return 1 + kFullStateSize * letters;
}

/// The characters allowed at each position of a spelling: "[DT]J" gives "DT" and "J".
std::vector<std::string_view> positionsOf(std::string_view spelling) {
    std::vector<std::string_view> positions;
    while (!spelling.empty()) {
        const bool isSet = spelling.starts_with('[');
        const std::string_view characters =
            isSet ? spelling.substr(1, spelling.find(']') - 1) : spelling.substr(0, 1);
        positions.push_back(characters);
        // "[DT]" drops four characters, brackets included. A set without ']' takes the whole rest,
        // and the clamp keeps the prefix within it.
        spelling.remove_prefix(std::min(characters.size() + (isSet ? 2 : 0), spelling.size()));
    }
    return positions;
}

}  // namespace

void word_fsa::make_patterns(std::string_view word, pattern_fsa& patterns) {
    patterns.buildIfNecessary();

    std::string letters(word);
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    // With 300 letters the array has 81920 words, well within what a transition can point to.
    letters.resize(std::min(letters.size(), automaton::kLongestWord));

    layOut(letters);
    // Ascending, because position i gains side paths only at its own state: the later positions
    // still hold nothing but the word's letters when the walk crosses them.
    for (std::size_t i = 0; i < letters.size(); ++i)
        intersect2(stateAfter(i), stateAfter(i), patterns, patterns.startState(), {});
}

void word_fsa::layOut(std::string_view letters) {
    array_.assign(kFullStateSize * letters.size() + kRoomForAlternatives, 0);
    array_.front() = stateAfter(0);
    // The last state has only its header and the repetition of the last letter.
    nextFree_ = stateAfter(letters.size()) + 2;

    const auto linkLetter = [&](std::size_t i, State from) {
        link({from, stateAfter(i + 1), i + 1 == letters.size()}, letters.substr(i, 1));
    };
    for (std::size_t i = 0; i < letters.size(); ++i)
        linkLetter(i, stateAfter(i));
    // These loops accept a letter repeated any number of times, which is why make_patterns may
    // shrink runs. They also let a single F match the pattern "FF".
    for (std::size_t i = 0; i < letters.size(); ++i)
        linkLetter(i, stateAfter(i + 1));
}

void word_fsa::intersect2(State origin, State state, const pattern_fsa& patterns,
                          State patternState, const std::string& text) {
    // The array never moves, and what this loop adds to the state lies behind the range it walks.
    for (const Transition letter : transitions(state)) {
        for (const Transition step : patterns.transitions(patternState)) {
            if (!compareCharsStd(letter.character(), step.character())) continue;
            const std::string longer = text + letter.character();
            if (step.endsWord()) {
                expand({origin, letter.target(), letter.endsWord()},
                       patterns.alternativesOf(longer));
            }
            // Goes on after a match, since a longer pattern may begin with this one: "SCH" matches
            // as "S", "SC" and "SCH", each with its own end state.
            intersect2(origin, letter.target(), patterns, step.target(), longer);
        }
    }
}

void word_fsa::expand(Stretch stretch, std::string_view alternatives) {
    std::vector<std::string> spellings;
    splitIntoFields(alternatives, "|", spellings);
    for (const std::string& spelling : spellings)
        insert(stretch, spelling);
}

void word_fsa::insert(Stretch stretch, std::string_view spelling) {
    const std::vector<std::string_view> positions = positionsOf(spelling);
    if (positions.empty()) return;

    // One new state between each two positions, with room for exactly the characters of the next:
    // "E[IY]" needs one state of three words. A single position needs none.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        const State next = nextFree_;
        const std::size_t size = 1 + positions[i + 1].size();
        if (next + size >= array_.size()) return error("The automaton grew too large.");
        nextFree_ += size;
        if (!link({stretch.from, next, false}, positions[i])) return;
        stretch.from = next;
    }
    link(stretch, positions.back());
}

bool word_fsa::link(Stretch stretch, std::string_view characters) {
    // The whole header serves as the count, as layOut zeroed its upper bits. The check comes
    // before any write, so either all characters are linked or none.
    std::uint32_t& count = array_[stretch.from];
    if (count + characters.size() > automaton::kMostTransitions) {
        error("too many transitions");
        return false;
    }
    for (char character : characters)
        array_[stretch.from + ++count] = Transition(character, stretch.endsWord, stretch.to).bits();
    return true;
}
