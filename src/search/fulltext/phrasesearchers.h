#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "search/fulltext/wordsearcher.h"

// The searchers for several words. They keep a window of the text's latest words.

/// The latest words of a text that stand for the words of a query, each query word given a text
/// word of its own where one is free for it. Counting is not enough: "new new new" holds no "york".
class WindowMatching {
public:
    /// Forgets the words, and waits for this many.
    void reset(std::size_t wanted);

    /// Takes in the text's next word, with the wanted words that it will do for, and lets the
    /// oldest go while more than `length` are kept. Answers whether each wanted word now has a word
    /// of its own, the newest among them.
    bool add(std::vector<bool> fits, std::size_t length);

private:
    static constexpr std::size_t kNone = SIZE_MAX;

    struct Seen {
        std::vector<bool> fits;
        bool fitsAny = false;
        /// The wanted word that this one stands for.
        std::size_t owner = kNone;
    };
    struct Step {
        std::size_t wanted;
        std::size_t next = 0;
        std::size_t taken = kNone;
    };

    void dropOldest();
    /// Finds the wanted word a text word of its own, moving those placed before it where need be.
    bool place(std::size_t wanted);
    bool takesFree(std::size_t wanted);

    std::deque<Seen> seen_;
    /// The text words that fit some wanted word.
    std::size_t fitting_ = 0;
    /// Whether each wanted word has a text word.
    std::vector<bool> placed_;
    std::vector<bool> tried_;
    std::vector<Step> chain_;
};

/// Finds words that follow each other.
class PhraseWordSearcher : public WordSearcher {
public:
    /// What separates the words of a phrase, as it does those of an entry.
    static constexpr char kSeparators[] = " -/";

protected:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    /// Empties the window and sizes it for this many words, each within `distance` of the next.
    void initWordPositions(std::size_t wordCount, int distance);
    void shiftWindow(std::string_view word);

    std::vector<std::string> words_;
    std::deque<std::string> window_;

private:
    std::size_t windowLength_ = 0;
};

/// The same for words with '*' and '?'. The phrase is not found where its last word also matches
/// one of the earlier patterns.
class PhraseWithWildcardsWordSearcher : public PhraseWordSearcher {
protected:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    std::vector<SpecialWildcards> patterns_;

private:
    SpecialWildcards patternOf(std::string_view word) const;
};

/// Finds words that stand near each other, in any order, the newest word among them. Each word of
/// the query needs a word of the text to itself: a repeated one stands there as often.
class NearbyWordSearcher : public PhraseWordSearcher {
public:
    void setDistance(int words) override { distance_ = words; }

private:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    int distance_ = 0;
    WindowMatching matching_;
};

/// The same for words with '*' and '?'.
class NearbyWithWildcardsWordSearcher : public PhraseWithWildcardsWordSearcher {
public:
    void setDistance(int words) override { distance_ = words; }

private:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    int distance_ = 0;
    WindowMatching matching_;
};
