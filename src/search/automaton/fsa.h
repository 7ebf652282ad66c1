#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/filedescriptor.h"
#include "search/automaton/transition.h"

/// A set of words as a finite-state automaton over bytes, read from a book's file or built from a
/// sorted list. See docs/formats/automaton.md.
///
/// A walk skips what points outside the array. It ends early on a path longer than any word, which
/// means a cycle, and when it has met more than any real lexicon holds.
class fsa {
public:
    using State = automaton::State;
    /// The word is valid during the call.
    using WordCallback = std::function<void(std::string_view word)>;
    using PairCallback = std::function<void(std::string_view word, int number)>;
    using CharacterComparison = bool (*)(char, char);

    static constexpr std::size_t kDefaultCapacity = 0x400000;

    virtual ~fsa() = default;

    /// A file that cannot be opened leaves the automaton as it was; a damaged one leaves none.
    bool read_automat(const std::string& path);

    /// 0, or -1 when the first file does not open, or -3 when the second does not.
    int open_index_files(const std::string& firstPath, const std::string& secondPath);
    void close_index_files();

    /// Builds the smallest automaton, of at most `capacity` 32-bit words, for what `read_string`
    /// delivers in ascending byte order. A failure leaves none.
    bool make_automat(std::size_t capacity = kDefaultCapacity);

    /// Stores in each state from here on how many words it leads to, and returns this state's.
    std::uint32_t make_weights(State state);

    /// Reports the words that match as a whole: '*' stands for any bytes, '?' for one. With several
    /// stars a word may come more than once.
    void match_string(std::string_view pattern, const WordCallback& found) const;

    /// Reports the words within an edit distance (see `Distance`).
    void find_string(std::string_view word, unsigned largestDistance,
                     const WordCallback& found) const;

    /// Reports the words that `other` accepts too, once for each path it has for them. The number
    /// sums up the weights of its states on the way.
    void intersect(const fsa& other, const PairCallback& found) const;

    /// The place of a word among all, from 1; for the mere beginning of a word, that of the word
    /// before. 0 for any other text. Needs the weights.
    std::uint32_t word_to_index(std::string_view word,
                                CharacterComparison equal = compareCharsStd) const;

    static bool compareCharsStd(char first, char second) { return first == second; }

    /// The content of the automaton's file.
    const std::vector<std::uint32_t>& array() const { return array_; }
    State startState() const { return array_.empty() ? 0 : array_.front(); }

    /// None for a state that does not lie wholly in the array.
    std::span<const std::uint32_t> transitions(State state) const;
    std::uint32_t weight(State state) const;

    /// Failures are shown to nobody; the last one's message is only kept.
    void error(const char* message) const { lastError_ = message; }
    std::string_view lastError() const { return lastError_; }

protected:
    /// Gives `make_automat` the next word, and returns its length: 0 at the end. A class that
    /// builds automata brings its words; this one has none.
    virtual int read_string(std::string& word);

    std::vector<std::uint32_t> array_;

private:
    std::uint32_t weigh(State state, std::size_t depth, std::vector<bool>& visited);

    FileDescriptor pairIndex_;
    FileDescriptor pairs_;
    mutable const char* lastError_ = "";
};
