#pragma once

#include <set>
#include <string>

#include "search/fulltext/wordsearcher.h"

/// Finds any of the words of a query, whose operators and wildcards only separate them.
class WordlistSearcher : public WordSearcher {
protected:
    void prepare(std::string_view text) override;
    bool matches(std::string_view word) override { return words_.contains(word); }

    std::set<std::string, std::less<>> words_;
};

/// Finds the words of four or more characters also inside others.
class SubstringWordlistSearcher : public WordlistSearcher {
private:
    bool matches(std::string_view word) override;
};
