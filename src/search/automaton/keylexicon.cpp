#include "search/automaton/keylexicon.h"

#include <algorithm>
#include <list>
#include <optional>
#include <utility>

#include "search/automaton/fsa.h"
#include "search/query/wildcardautomaton.h"
#include "storage/index/filestamp.h"

namespace {

using automaton::State;
using automaton::Transition;

/// Where a word of the file keeps what follows its target.
constexpr int kFollowingShift = 32;

struct Kept {
    std::string path;
    IndexFileStamp stamp;
    std::shared_ptr<const KeyLexicon> lexicon;
};

/// The most recently used last.
std::list<Kept>& kept() {
    static std::list<Kept> lexica;
    return lexica;
}

void keepWithin(std::size_t bytes) {
    std::size_t total = 0;
    for (const Kept& lexicon : kept())
        total += lexicon.lexicon->bytes();
    while (total > bytes && !kept().empty()) {
        total -= kept().front().lexicon->bytes();
        kept().pop_front();
    }
}

/// The characters of the keys that follow each state. In a damaged file a state may follow itself,
/// or lie deeper than any key: there every character counts as following, which spares no walk.
///
/// It also counts the keys below each state against the count in the state's header: a file cut
/// short or changed in between would lose keys without a word, and keys lost lose hits.
class Following {
public:
    explicit Following(const fsa& lexicon)
        : lexicon_(lexicon),
          bits_(lexicon.array().size()),
          keys_(lexicon.array().size()),
          heights_(lexicon.array().size()),
          progress_(lexicon.array().size(), kUnknown) {}

    /// Whether a state of the walk did not lie wholly in the file, followed itself, began a rest
    /// longer than any key, or held another count of keys than its header says. Known after
    /// `beyondTransitions`.
    bool isDamaged() const { return isDamaged_; }

    /// By the place of each transition in the array, what follows its target; 0 elsewhere.
    std::vector<std::uint32_t> beyondTransitions() {
        of(lexicon_.startState(), 0);
        std::vector<std::uint32_t> beyond(bits_.size());
        for (std::size_t state = 0; state < bits_.size(); ++state) {
            if (progress_[state] != kKnown) continue;
            const auto transitions = lexicon_.transitions(state);
            const std::size_t first = transitions.data() - lexicon_.array().data();
            for (std::size_t i = 0; i < transitions.size(); ++i)
                beyond[first + i] = of(Transition(transitions[i]).target(), 0);
        }
        return beyond;
    }

private:
    enum Progress : std::uint8_t { kUnknown, kUnderWay, kKnown };
    static constexpr std::uint32_t kEvery = ~std::uint32_t{0};

    std::uint32_t of(State state, std::size_t depth) {
        if (state == 0) return 0;
        const std::vector<std::uint32_t>& array = lexicon_.array();
        if (state >= array.size() ||
            automaton::transitionCount(array[state]) >= array.size() - state)
            return damaged();
        if (progress_[state] == kKnown) return bits_[state];
        if (progress_[state] == kUnderWay || depth > automaton::kLongestWord) return damaged();
        progress_[state] = kUnderWay;
        std::uint32_t bits = 0;
        std::uint32_t keys = 0;
        std::size_t height = 0;
        for (const Transition transition : lexicon_.transitions(state)) {
            bits |= WildcardAutomaton::characterBit(transition.character()) |
                    of(transition.target(), depth + 1);
            keys += transition.isFinal() + keysBelow(transition.target());
            height = std::max(height, 1 + heightOf(transition.target()));
        }
        // No key is longer, wherever the walk came from; the walks go no deeper.
        if (height > automaton::kLongestWord) isDamaged_ = true;
        heights_[state] = static_cast<std::uint16_t>(std::min(height, automaton::kLongestWord + 1));
        // The header keeps the count in its upper bits, and only so many of them.
        if ((keys ^ array[state] >> automaton::kWeightShift) &
            (~std::uint32_t{0} >> automaton::kWeightShift))
            isDamaged_ = true;
        bits_[state] = bits;
        keys_[state] = keys;
        progress_[state] = kKnown;
        return bits;
    }

    std::size_t heightOf(State state) const {
        return state != 0 && state < heights_.size() ? heights_[state] : 0;
    }

    std::uint32_t keysBelow(State state) const {
        return state != 0 && state < keys_.size() ? keys_[state] : 0;
    }

    std::uint32_t damaged() {
        isDamaged_ = true;
        return kEvery;
    }

    const fsa& lexicon_;
    std::vector<std::uint32_t> bits_;
    std::vector<std::uint32_t> keys_;
    /// The length of the longest rest of a key below each state.
    std::vector<std::uint16_t> heights_;
    std::vector<Progress> progress_;
    bool isDamaged_ = false;
};

/// The states in the order in which a walk from the start first meets them, so that a walk goes
/// through memory mostly forward. Each transition keeps what follows its target beside it.
class Layout {
public:
    Layout(const fsa& file, const std::vector<std::uint32_t>& following)
        : file_(file), following_(following), placeOf_(file.array().size()) {}

    std::vector<std::uint64_t> words() && {
        words_.push_back(0);
        words_.front() = place(file_.startState(), 0);
        return std::move(words_);
    }

private:
    /// Its new place. One that is no state leads to a state without transitions.
    State place(State state, std::size_t depth) {
        if (state == 0) return 0;
        if (state >= placeOf_.size() || depth > automaton::kLongestWord) return nowhere();
        if (placeOf_[state] != 0) return placeOf_[state];

        const auto transitions = file_.transitions(state);
        const std::size_t first = transitions.data() - file_.array().data();
        const auto placed = static_cast<State>(words_.size());
        placeOf_[state] = placed;
        const std::uint32_t header = file_.array()[state] & ~automaton::kMostTransitions;
        words_.push_back(header | static_cast<std::uint32_t>(transitions.size()));
        words_.resize(words_.size() + transitions.size());
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const Transition transition(transitions[i]);
            const State target = place(transition.target(), depth + 1);
            words_[placed + 1 + i] =
                Transition(transition.character(), transition.isFinal(), target).bits() |
                std::uint64_t{following_[first + i]} << kFollowingShift;
        }
        return placed;
    }

    State nowhere() {
        if (nowhere_ == 0) {
            nowhere_ = static_cast<State>(words_.size());
            words_.push_back(0);
        }
        return nowhere_;
    }

    const fsa& file_;
    const std::vector<std::uint32_t>& following_;
    std::vector<State> placeOf_;
    State nowhere_ = 0;
    std::vector<std::uint64_t> words_;
};

}  // namespace

class ProductWalk {
public:
    ProductWalk(const KeyLexicon& lexicon, const WildcardAutomaton& pattern,
                const KeyLexicon::KeyCallback& found)
        : lexicon_(lexicon), pattern_(pattern), found_(found), fruitless_(pattern.size()) {}

    /// Whether it found a key beyond the pair.
    bool from(State state, WildcardAutomaton::State at, std::size_t depth) {
        const auto transitions = lexicon_.transitions(state);
        if (transitions.empty()) return false;
        if (depth >= automaton::kLongestWord || ++steps_ > kMostSteps) {
            lexicon_.lastError_ = "Error in automat file.";
            hasStopped_ = true;
            return false;
        }

        bool hasFound = false;
        for (const std::uint64_t word : transitions) {
            const Transition transition(static_cast<std::uint32_t>(word));
            const WildcardAutomaton::State next = pattern_.next(at, transition.character());
            if (next == WildcardAutomaton::kNoMatch) continue;
            if (transition.endsWord() && pattern_.accepts(next)) {
                hasFound = true;
                hasStopped_ = !found_(spell(depth, transition)) || ++reports_ >= kMostReports;
                if (hasStopped_) return hasFound;
            }
            const auto following = static_cast<std::uint32_t>(word >> kFollowingShift);
            if (isFruitless(transition.target(), next, following)) continue;
            spell(depth, transition);
            if (from(transition.target(), next, depth + 1)) {
                hasFound = true;
            } else {
                fruitless_[next][transition.target()] = true;
            }
            if (hasStopped_) return hasFound;
        }
        return hasFound;
    }

private:
    // As many as the other walks take; a lexicon of keys has fewer.
    static constexpr std::size_t kMostSteps = 100'000'000;
    static constexpr std::size_t kMostReports = 1'000'000;

    std::string_view spell(std::size_t depth, Transition transition) {
        key_.resize(depth);
        key_ += transition.character();
        return key_;
    }

    bool isFruitless(State state, WildcardAutomaton::State at, std::uint32_t following) {
        const std::uint32_t needed = pattern_.needs(at);
        if (state == 0 || (following & needed) != needed) return true;
        std::vector<bool>& fruitless = fruitless_[at];
        if (fruitless.empty()) fruitless.resize(lexicon_.words_.size());
        return state >= fruitless.size() || fruitless[state];
    }

    const KeyLexicon& lexicon_;
    const WildcardAutomaton& pattern_;
    const KeyLexicon::KeyCallback& found_;
    /// By the state of the pattern, the states of the lexicon beyond which nothing matched.
    std::vector<std::vector<bool>> fruitless_;
    std::string key_;
    std::size_t steps_ = 0;
    std::size_t reports_ = 0;
    bool hasStopped_ = false;
};

KeyLexicon::KeyLexicon(const std::string& path) {
    fsa file;
    if (!file.read_automat(path)) return;
    Following following(file);
    const std::vector<std::uint32_t> beyond = following.beyondTransitions();
    // Such a lexicon might lack keys that the index holds: the index is walked instead.
    if (following.isDamaged()) return;
    words_ = Layout(file, beyond).words();
}

std::span<const std::uint64_t> KeyLexicon::transitions(State state) const {
    if (state == 0) return {};
    if (state >= words_.size() ||
        automaton::transitionCount(words_[state]) >= words_.size() - state) {
        lastError_ = "Error in automat file.";
        return {};
    }
    const auto all =
        std::span(words_).subspan(state + 1, automaton::transitionCount(words_[state]));
    const bool isPlaceholder = all.size() == 1 && static_cast<std::uint32_t>(all.front()) == 0;
    return isPlaceholder ? all.first(0) : all;
}

void KeyLexicon::match(const WildcardAutomaton& pattern, const KeyCallback& found) const {
    if (!empty()) ProductWalk(*this, pattern, found).from(words_.front(), pattern.start(), 0);
}

class EndingWalk {
public:
    EndingWalk(const KeyLexicon& lexicon, std::string_view ending,
               const KeyLexicon::KeyCallback& found)
        : lexicon_(lexicon), backwards_(ending.rbegin(), ending.rend()), found_(found) {}

    void fromStart() {
        if (lexicon_.empty() || backwards_.empty()) return;
        State state = lexicon_.words_.front();
        bool endsHere = false;
        for (const char character : backwards_) {
            const auto transitions = lexicon_.transitions(state);
            const auto taken = std::ranges::find_if(transitions, [&](std::uint64_t word) {
                return Transition(static_cast<std::uint32_t>(word)).character() == character;
            });
            if (taken == transitions.end()) return;
            const Transition transition(static_cast<std::uint32_t>(*taken));
            endsHere = transition.endsWord();
            state = transition.target();
        }
        if (endsHere && !report()) return;
        below(state);
    }

private:
    // As many as the other walks take.
    static constexpr std::size_t kMostSteps = 100'000'000;

    /// False once the walk has to stop.
    bool below(State state) {
        const auto transitions = lexicon_.transitions(state);
        if (transitions.empty()) return true;
        if (backwards_.size() >= automaton::kLongestWord || ++steps_ > kMostSteps) {
            lexicon_.lastError_ = "Error in automat file.";
            return false;
        }
        for (const std::uint64_t word : transitions) {
            const Transition transition(static_cast<std::uint32_t>(word));
            backwards_ += transition.character();
            if (transition.endsWord() && !report()) return false;
            if (transition.target() != 0 && !below(transition.target())) return false;
            backwards_.pop_back();
        }
        return true;
    }

    bool report() {
        forwards_.assign(backwards_.rbegin(), backwards_.rend());
        return found_(forwards_);
    }

    const KeyLexicon& lexicon_;
    std::string backwards_;
    std::string forwards_;
    const KeyLexicon::KeyCallback& found_;
    std::size_t steps_ = 0;
};

void KeyLexicon::matchEnding(std::string_view ending, const KeyCallback& found) const {
    EndingWalk(*this, ending, found).fromStart();
}

std::shared_ptr<const KeyLexicon> KeyLexicon::open(const std::string& path) {
    // A book installed again brings a file of its own: renamed into place, or written anew.
    const std::optional<IndexFileStamp> stamp = IndexFileStamp::of(path);
    std::list<Kept>& lexica = kept();
    for (auto lexicon = lexica.begin(); lexicon != lexica.end(); ++lexicon) {
        if (lexicon->path != path) continue;
        if (stamp && lexicon->stamp == *stamp) {
            lexica.splice(lexica.end(), lexica, lexicon);
            return lexica.back().lexicon;
        }
        lexica.erase(lexicon);
        break;
    }
    if (!stamp) return nullptr;

    auto lexicon = std::make_shared<const KeyLexicon>(path);
    if (lexicon->empty()) return nullptr;
    // One larger than the bound is kept alone.
    keepWithin(kKeptBytes > lexicon->bytes() ? kKeptBytes - lexicon->bytes() : 0);
    lexica.push_back({path, *stamp, lexicon});
    return lexicon;
}

void KeyLexicon::close() {
    kept().clear();
}
