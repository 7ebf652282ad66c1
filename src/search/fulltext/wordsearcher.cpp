/*
 * Turns the words of a text into matches: `prepareSearchString` resets the result, then
 * `compareWord` asks the subclass about each word and remembers whether one has matched.
 */
#include "search/fulltext/wordsearcher.h"

void WordSearcher::prepareSearchString(std::string_view text) {
    found_ = false;
    prepare(text);
}

bool WordSearcher::compareWord(std::string_view word) {
    const bool isMatch = matches(word);
    found_ = found_ || isMatch;
    return isMatch;
}

std::string WordSearcher::normalized(std::string_view word) const {
    return C_UCS_UTF::NormUTFWord(word, normRules_);
}

bool PostfixWildcardWordSearcher::matches(std::string_view word) {
    if (wildcard_ == 0) return WordSearcher::matches(word);
    // With '?' the word must be one byte longer: "CAT" accepts "CATS" but neither "CAT" nor
    // "CATTLE".
    return word.starts_with(searchWord_) &&
           (wildcard_ != '?' || word.size() == searchWord_.size() + 1);
}

void WildcardWordSearcher::setWildcardParts(const SpecialWildcards* pattern) {
    wildcardParts_ = pattern ? std::optional(*pattern) : std::nullopt;
}

bool WildcardWordSearcher::matches(std::string_view word) {
    // Without a pattern nothing matches.
    return wildcardParts_ && wildcardParts_->matchingString(word);
}
