#include "search/fulltext/phrasesearchers.h"

#include <algorithm>
#include <set>

#include "search/text/splittext.h"

namespace {

template <class Words>
bool contains(const Words& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool matchWildCard(const SpecialWildcards& pattern, std::string_view word) {
    return pattern.matchingString(word);
}

}  // namespace

void PhraseWordSearcher::prepare(std::string_view text) {
    words_.clear();
    for (std::string_view piece : splitBookText(text, kSeparators))
        words_.push_back(normalized(piece));
    // Mere punctuation does not count as a word of the entry either.
    std::erase(words_, "");
    initWordPositions(words_.size(), 1);
}

bool PhraseWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    return !words_.empty() && std::ranges::equal(window_, words_);
}

void PhraseWordSearcher::initWordPositions(std::size_t wordCount, int distance) {
    const std::int64_t gaps = static_cast<std::int64_t>(wordCount) - 1;
    windowLength_ = gaps < 0 ? 0 : std::max<std::int64_t>(gaps * distance + 1, 0);
    window_.clear();
}

void PhraseWordSearcher::shiftWindow(std::string_view word) {
    window_.emplace_back(word);
    if (window_.size() > windowLength_) window_.pop_front();
}

void PhraseWithWildcardsWordSearcher::prepare(std::string_view text) {
    patterns_.clear();
    for (std::string_view piece : splitBookText(text, kSeparators)) {
        SpecialWildcards pattern = patternOf(piece);
        if (pattern.count() > 0) patterns_.push_back(std::move(pattern));
    }
    initWordPositions(patterns_.size(), 1);
}

SpecialWildcards PhraseWithWildcardsWordSearcher::patternOf(std::string_view word) const {
    SpecialWildcards pattern;
    for (std::size_t at; (at = findInBookText(word, "*?")) != word.npos; word.remove_prefix(at + 1))
        pattern.setPart(normalized(word.substr(0, at)), word[at]);
    if (const std::string ending = normalized(word); !ending.empty()) pattern.setPart(ending, 0);
    return pattern;
}

bool PhraseWithWildcardsWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    const auto first = std::ranges::find_if(
        patterns_, [&](const SpecialWildcards& pattern) { return matchWildCard(pattern, word); });
    return patterns_.end() - first == 1 && std::ranges::equal(patterns_, window_, matchWildCard);
}

void NearbyWordSearcher::prepare(std::string_view text) {
    PhraseWordSearcher::prepare(text);
    initWordPositions(words_.size(), distance_);
    sameWords_ = std::set(words_.begin(), words_.end()).size() < words_.size();
}

bool NearbyWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    const auto isWanted = [&](std::string_view seen) { return contains(words_, seen); };
    const auto isSeen = [&](std::string_view wanted) { return contains(window_, wanted); };
    if (!isWanted(word)) return false;
    return sameWords_ ? std::ranges::count_if(window_, isWanted) >= std::ssize(words_)
                      : std::ranges::all_of(words_, isSeen);
}

void NearbyWithWildcardsWordSearcher::prepare(std::string_view text) {
    PhraseWithWildcardsWordSearcher::prepare(text);
    initWordPositions(patterns_.size(), distance_);
}

bool NearbyWithWildcardsWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    const auto isWanted = [&](std::string_view seen) {
        return std::ranges::any_of(patterns_, [&](const SpecialWildcards& pattern) {
            return matchWildCard(pattern, seen);
        });
    };
    return !patterns_.empty() && std::ranges::count_if(window_, isWanted) >= std::ssize(patterns_);
}
