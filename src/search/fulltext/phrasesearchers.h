#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "search/fulltext/wordsearcher.h"

// The searchers for several words. They keep a window of the text's latest words.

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

/// Finds words that stand near each other, in any order. When the query repeats a word, the words
/// are only counted: "new new new" then passes for "new new york".
class NearbyWordSearcher : public PhraseWordSearcher {
public:
    void setDistance(int words) override { distance_ = words; }

private:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    int distance_ = 0;
    bool sameWords_ = false;
};

/// The same for words with '*' and '?', which are always only counted.
class NearbyWithWildcardsWordSearcher : public PhraseWithWildcardsWordSearcher {
public:
    void setDistance(int words) override { distance_ = words; }

private:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override;

    int distance_ = 0;
};
