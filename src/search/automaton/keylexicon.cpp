#include "search/automaton/keylexicon.h"

#include <list>
#include <optional>
#include <utility>

#include "search/query/wildcardautomaton.h"
#include "storage/index/filestamp.h"

namespace {

using automaton::State;
using automaton::Transition;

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

/// The characters that follow each state. In a damaged file a state may follow itself, or lie
/// deeper than any key: there every character counts as following, which spares no walk.
class Following {
public:
    explicit Following(const fsa& lexicon)
        : lexicon_(lexicon),
          bits_(lexicon.array().size()),
          progress_(lexicon.array().size(), kUnknown) {}

    std::vector<std::uint32_t> all() && {
        of(lexicon_.startState(), 0);
        return std::move(bits_);
    }

private:
    enum Progress : std::uint8_t { kUnknown, kUnderWay, kKnown };
    static constexpr std::uint32_t kEvery = ~std::uint32_t{0};

    std::uint32_t of(State state, std::size_t depth) {
        if (state == 0 || state >= bits_.size()) return 0;
        if (progress_[state] == kKnown) return bits_[state];
        if (progress_[state] == kUnderWay || depth > automaton::kLongestWord) return kEvery;
        progress_[state] = kUnderWay;
        std::uint32_t bits = 0;
        for (const Transition transition : lexicon_.transitions(state))
            bits |= WildcardAutomaton::characterBit(transition.character()) |
                    of(transition.target(), depth + 1);
        bits_[state] = bits;
        progress_[state] = kKnown;
        return bits;
    }

    const fsa& lexicon_;
    std::vector<std::uint32_t> bits_;
    std::vector<Progress> progress_;
};

class ProductWalk {
public:
    ProductWalk(const fsa& lexicon, const std::vector<std::uint32_t>& following,
                const WildcardAutomaton& pattern, const KeyLexicon::KeyCallback& found)
        : lexicon_(lexicon),
          following_(following),
          pattern_(pattern),
          found_(found),
          fruitless_(pattern.size()) {}

    /// Whether it found a key beyond the pair.
    bool from(State state, WildcardAutomaton::State at, std::size_t depth) {
        std::vector<bool>& fruitless = fruitless_[at];
        if (fruitless.empty()) fruitless.resize(following_.size());
        if (state >= fruitless.size() || fruitless[state]) return false;
        const std::uint32_t needed = pattern_.needs(at);
        if ((following_[state] & needed) != needed) {
            fruitless[state] = true;
            return false;
        }
        if (depth >= automaton::kLongestWord || ++steps_ > kMostSteps) {
            lexicon_.error("Error in automat file.");
            hasStopped_ = true;
            return false;
        }

        bool hasFound = false;
        for (const Transition transition : lexicon_.transitions(state)) {
            const WildcardAutomaton::State next = pattern_.next(at, transition.character());
            if (next == WildcardAutomaton::kNoMatch) continue;
            key_.resize(depth);
            key_ += transition.character();
            if (transition.endsWord() && pattern_.accepts(next)) {
                hasFound = true;
                hasStopped_ = !found_(key_) || ++reports_ >= kMostReports;
            }
            if (!hasStopped_ && from(transition.target(), next, depth + 1)) hasFound = true;
            if (hasStopped_) return hasFound;
        }
        if (!hasFound) fruitless[state] = true;
        return hasFound;
    }

private:
    // As many as the other walks take; a lexicon of keys has fewer.
    static constexpr std::size_t kMostSteps = 100'000'000;
    static constexpr std::size_t kMostReports = 1'000'000;

    const fsa& lexicon_;
    const std::vector<std::uint32_t>& following_;
    const WildcardAutomaton& pattern_;
    const KeyLexicon::KeyCallback& found_;
    /// By the state of the pattern, the states of the lexicon beyond which nothing matched.
    std::vector<std::vector<bool>> fruitless_;
    std::string key_;
    std::size_t steps_ = 0;
    std::size_t reports_ = 0;
    bool hasStopped_ = false;
};

}  // namespace

KeyLexicon::KeyLexicon(const std::string& path) {
    if (automaton_.read_automat(path)) following_ = Following(automaton_).all();
}

std::size_t KeyLexicon::bytes() const {
    return (automaton_.array().size() + following_.size()) * sizeof(std::uint32_t);
}

void KeyLexicon::match(const WildcardAutomaton& pattern, const KeyCallback& found) const {
    ProductWalk(automaton_, following_, pattern, found)
        .from(automaton_.startState(), pattern.start(), 0);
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
    if (lexicon->automaton().array().empty()) return nullptr;
    // One larger than the bound is kept alone.
    keepWithin(kKeptBytes > lexicon->bytes() ? kKeptBytes - lexicon->bytes() : 0);
    lexica.push_back({path, *stamp, lexicon});
    return lexicon;
}

void KeyLexicon::close() {
    kept().clear();
}
