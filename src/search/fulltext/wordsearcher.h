#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/encoding/ucsutf.h"
#include "search/query/specialwildcards.h"

/// Looks for a query item among the words of one text. Set it up, prepare it, then give it the
/// words in order. This class finds one whole word; its descendants find more.
class WordSearcher {
public:
    virtual ~WordSearcher() = default;

    // Each of these is ignored by the searchers that have no use for it.
    virtual void setDistance(int /*words*/) {}
    virtual void setWildcard(char /*wildcard*/) {}
    virtual void setWildcardParts(const SpecialWildcards* /*pattern*/) {}

    /// Starts afresh with an item's text, in the books' encoding.
    void prepareSearchString(std::string_view text);

    /// Whether the item occurs with this as its last word. The word is a search form, not empty.
    bool compareWord(std::string_view word);

    /// Whether the item has occurred since the preparation.
    bool getResult() const { return found_; }

    /// The search form of a word in the books' encoding.
    std::string normalized(std::string_view word) const;

    /// The `kNorm...` flags of the search forms.
    int normRules_ = kNormIndexKey;

protected:
    virtual void prepare(std::string_view text) { searchWord_ = normalized(text); }
    virtual bool matches(std::string_view word) { return word == searchWord_; }

    std::string searchWord_;

private:
    bool found_ = false;
};

/// Finds the words that begin with the item's text. The wildcard '?' asks for exactly one more
/// character, 0 for none, any other for any number.
class PostfixWildcardWordSearcher : public WordSearcher {
public:
    void setWildcard(char wildcard) override { wildcard_ = wildcard; }

private:
    bool matches(std::string_view word) override;

    char wildcard_ = 0;
};

/// Finds the words that match a pattern, of which it keeps a copy.
class WildcardWordSearcher : public WordSearcher {
public:
    void setWildcardParts(const SpecialWildcards* pattern) override;

private:
    bool matches(std::string_view word) override;

    std::optional<SpecialWildcards> wildcardParts_;
};
