/*
 * Packs a sorted set of words into the bytes of an automaton: a Lexicon hands them one by one to
 * the builder it derives from, whose array is then written as little-endian 32-bit numbers.
 */
#include "bookmaker/automatonwriter.h"

#include "base/util/byteorder.h"
#include "search/automaton/fsa.h"

namespace bookmaker {
namespace {

class Lexicon : public fsa {
public:
    /// An empty word would end the list.
    explicit Lexicon(const std::set<std::string>& words)
        : next_(words.upper_bound("")), end_(words.end()) {}

private:
    // A length of 0 tells the builder that no words are left.
    int read_string(std::string& word) override {
        if (next_ == end_) return 0;
        word = *next_++;
        return static_cast<int>(word.size());
    }

    std::set<std::string>::const_iterator next_;
    std::set<std::string>::const_iterator end_;
};

}  // namespace

std::string encodeAutomaton(const std::set<std::string>& words) {
    Lexicon lexicon(words);
    if (!lexicon.make_automat()) return {};
    lexicon.make_weights(lexicon.startState());

    std::string bytes;
    for (std::uint32_t word : lexicon.array())
        appendLittle32(bytes, word);
    return bytes;
}

}  // namespace bookmaker
