/*
 * Decides word by word whether a search phrase has just been completed. `prepare` turns the search
 * text into words or wildcard patterns and sets the length of a window; each call of `matches`
 * then adds the next word of the entry and tests the window, so the words must come in the order
 * of the text. The phrase searchers compare the window with the wanted words in order. The nearby
 * searchers allow any order and leave it to `WindowMatching` to find a separate word of the window
 * for each wanted one.
 */
#include "search/fulltext/phrasesearchers.h"

#include <algorithm>

#include "search/text/splittext.h"

namespace {

bool matchWildCard(const SpecialWildcards& pattern, std::string_view word) {
    return pattern.matchingString(word);
}

}  // namespace

void WindowMatching::reset(std::size_t wanted) {
    seen_.clear();
    fitting_ = 0;
    placed_.assign(wanted, false);
}

// `fits` tells for each wanted word whether the newest word can stand for it. Places are kept from
// call to call, so only wanted words without one are placed anew. With no wanted words nothing
// fits, and the result is false.
bool WindowMatching::add(std::vector<bool> fits, std::size_t length) {
    const bool fitsAny = std::ranges::find(fits, true) != fits.end();
    seen_.push_back({std::move(fits), fitsAny});
    fitting_ += fitsAny;
    while (seen_.size() > length)
        dropOldest();

    // A wanted word that stands elsewhere can always move to the newest word, if it fits there.
    if (seen_.empty() || !seen_.back().fitsAny || fitting_ < placed_.size()) return false;
    for (std::size_t wanted = 0; wanted < placed_.size(); ++wanted) {
        if (!placed_[wanted] && !place(wanted)) return false;
    }
    return true;
}

void WindowMatching::dropOldest() {
    const Seen& oldest = seen_.front();
    fitting_ -= oldest.fitsAny;
    if (oldest.owner != kNone) placed_[oldest.owner] = false;
    seen_.pop_front();
}

bool WindowMatching::takesFree(std::size_t wanted) {
    for (Seen& word : seen_) {
        if (word.owner == kNone && word.fits[wanted]) {
            word.owner = wanted;
            placed_[wanted] = true;
            return true;
        }
    }
    return false;
}

// Suppose "a*" holds "abc", the only other word seen is "axe", and "ab*" is to be placed. "ab*"
// fits only "abc", so the chain goes on to its owner "a*", which can move to "axe" and leave "abc"
// to "ab*".
bool WindowMatching::place(std::size_t wanted) {
    if (takesFree(wanted)) return true;

    // A chain of moves that frees a word for it, on a stack of its own: a query may have thousands
    // of words.
    tried_.assign(seen_.size(), false);
    chain_.assign(1, {wanted});
    while (!chain_.empty()) {
        Step& step = chain_.back();
        while (step.next < seen_.size() &&
               (tried_[step.next] || !seen_[step.next].fits[step.wanted]))
            ++step.next;
        // A dead end: the step before goes on with its next word. No word is tried twice, so the
        // search ends.
        if (step.next == seen_.size()) {
            chain_.pop_back();
            continue;
        }
        const std::size_t at = step.next++;
        tried_[at] = true;
        step.taken = at;
        if (const std::size_t owner = seen_[at].owner; owner != kNone) {
            chain_.push_back({owner});
            continue;
        }
        // No owner has changed until here, so a search that fails leaves the places as they were.
        // The other wanted words on the chain only move; the new one gains a place.
        for (const Step& move : chain_)
            seen_[move.taken].owner = move.wanted;
        placed_[wanted] = true;
        return true;
    }
    return false;
}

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
    // With no words the window is empty as well, and the two would be equal.
    return !words_.empty() && std::ranges::equal(window_, words_);
}

void PhraseWordSearcher::initWordPositions(std::size_t wordCount, int distance) {
    // The window spans the gaps between the words: 3 words at a distance of 5 give 2 * 5 + 1 = 11
    // places. No words, or a negative result, give 0.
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
    // "ab*c?d" becomes the parts "ab" with '*', "c" with '?' and "d" with 0. An empty ending is
    // left out, so a piece of mere punctuation gets no part and `prepare` can drop it.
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
    // Replaces the length that the inherited `prepare` set for a distance of 1.
    initWordPositions(words_.size(), distance_);
    matching_.reset(words_.size());
}

bool NearbyWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    std::vector<bool> fits(words_.size());
    for (std::size_t wanted = 0; wanted < words_.size(); ++wanted)
        fits[wanted] = words_[wanted] == word;
    return matching_.add(std::move(fits), window_.size());
}

void NearbyWithWildcardsWordSearcher::prepare(std::string_view text) {
    PhraseWithWildcardsWordSearcher::prepare(text);
    initWordPositions(patterns_.size(), distance_);
    matching_.reset(patterns_.size());
}

bool NearbyWithWildcardsWordSearcher::matches(std::string_view word) {
    shiftWindow(word);
    std::vector<bool> fits(patterns_.size());
    // One word can fit several patterns, which is where the moves in `WindowMatching::place` are
    // needed.
    for (std::size_t wanted = 0; wanted < patterns_.size(); ++wanted)
        fits[wanted] = matchWildCard(patterns_[wanted], word);
    return matching_.add(std::move(fits), window_.size());
}
