// The walks that collect words from an automaton.

#include <algorithm>
#include <vector>

#include "search/automaton/distance.h"
#include "search/automaton/fsa.h"

namespace {

using automaton::State;
using automaton::Transition;

/// The word that a walk has spelled so far, and what keeps the walk finite in a damaged file.
class Path {
public:
    explicit Path(const fsa& automaton) : automaton_(automaton) {}

    /// Puts the character at `depth` and ends the word there. False once the walk must stop.
    bool spell(std::size_t depth, char character) {
        if (depth >= automaton::kLongestWord || ++steps_ > kMostSteps || reports_ >= kMostReports) {
            automaton_.error("Error in automat file.");
            steps_ = kMostSteps;
            return false;
        }
        word_.resize(depth);
        word_ += character;
        return true;
    }

    std::string_view word() const { return word_; }
    std::size_t reports() const { return reports_; }
    /// Once a walk has had to stop, no later step is taken.
    bool hasStopped() const { return steps_ >= kMostSteps; }

    /// The word, counted as found.
    std::string_view report() {
        ++reports_;
        return word_;
    }

private:
    // Even without a cycle, a few hundred states can accept more words than could ever be listed.
    static constexpr std::size_t kMostSteps = 100'000'000;
    static constexpr std::size_t kMostReports = 1'000'000;

    const fsa& automaton_;
    std::string word_;
    std::size_t steps_ = 0;
    std::size_t reports_ = 0;
};

struct WildcardWalk {
    const fsa& lexicon;
    const fsa::WordCallback& found;
    Path path{lexicon};
    /// By the length of the rest of the pattern, one more than the pattern has: the states from
    /// which that rest matches no word. Words share their endings, so a leading star reaches most
    /// states along many beginnings, and looks beyond each only once in vain.
    std::vector<std::vector<bool>> fruitless;

    /// No two stars stand side by side in the pattern.
    void from(State state, std::size_t depth, std::string_view pattern) {
        if (pattern.empty()) return;
        std::vector<bool>& knownFruitless = fruitless[pattern.size()];
        if (state < knownFruitless.size() && knownFruitless[state]) return;
        const std::size_t reportsBefore = path.reports();

        const char wanted = pattern.front();
        if (wanted == '*') from(state, depth, pattern.substr(1));

        const std::string_view rest = wanted == '*' ? pattern : pattern.substr(1);
        for (const Transition transition : lexicon.transitions(state)) {
            if (wanted != '*' && wanted != '?' && wanted != transition.character()) continue;
            if (!path.spell(depth, transition.character())) return;
            if (transition.isFinal() && (rest.empty() || rest == "*")) found(path.report());
            from(transition.target(), depth + 1, rest);
        }

        if (path.reports() != reportsBefore || path.hasStopped()) return;
        if (knownFruitless.empty()) knownFruitless.resize(lexicon.array().size());
        if (state < knownFruitless.size()) knownFruitless[state] = true;
    }
};

struct DistanceWalk {
    const fsa& lexicon;
    std::string_view word;
    std::size_t largestDistance;
    const fsa::WordCallback& found;
    Path path{lexicon};

    void from(State state, std::size_t depth) {
        for (const Transition transition : lexicon.transitions(state)) {
            if (!path.spell(depth, transition.character())) return;
            if (transition.isFinal() && isNear(word.size())) found(path.report());
            if (isNearABeginning()) from(transition.target(), depth + 1);
        }
    }

    bool isNear(std::size_t length) const {
        return Distance::LevenshteinDistance(word, length, path.word()) <= largestDistance;
    }

    /// When this fails, no continuation of the path can come near the word again.
    bool isNearABeginning() const {
        const std::size_t spelled = path.word().size();
        const std::size_t longest = std::min(spelled + largestDistance, word.size());
        for (std::size_t length = spelled - std::min(spelled, largestDistance); length <= longest;
             ++length) {
            if (isNear(length)) return true;
        }
        return false;
    }
};

struct ProductWalk {
    const fsa& lexicon;
    const fsa& other;
    const fsa::PairCallback& found;
    Path path{lexicon};

    void from(State state, State otherState, std::size_t depth, std::uint32_t number) {
        const auto otherTransitions = other.transitions(otherState);
        for (const Transition ours : lexicon.transitions(state)) {
            for (const Transition theirs : otherTransitions) {
                if (!fsa::compareCharsStd(ours.character(), theirs.character())) continue;
                if (!path.spell(depth, ours.character())) return;
                number += other.weight(otherState);
                if (ours.endsWord() && theirs.endsWord()) found(path.report(), number);
                from(ours.target(), theirs.target(), depth + 1, number);
            }
        }
    }
};

}  // namespace

void fsa::match_string(std::string_view pattern, const WordCallback& found) const {
    std::string plain(pattern);
    const auto bothStars = [](char first, char second) { return first == '*' && second == '*'; };
    plain.erase(std::unique(plain.begin(), plain.end(), bothStars), plain.end());
    WildcardWalk walk{.lexicon = *this,
                      .found = found,
                      .fruitless = std::vector<std::vector<bool>>(plain.size() + 1)};
    walk.from(startState(), 0, plain);
}

void fsa::find_string(std::string_view word, unsigned largestDistance,
                      const WordCallback& found) const {
    DistanceWalk{*this, word, largestDistance, found}.from(startState(), 0);
}

void fsa::intersect(const fsa& other, const PairCallback& found) const {
    ProductWalk{*this, other, found}.from(startState(), other.startState(), 0, 0);
}
