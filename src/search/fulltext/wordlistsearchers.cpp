/*
 * Splits a query into a set of search forms, and accepts a word that is in the set or, in the
 * substring variant, contains one of them.
 */
#include "search/fulltext/wordlistsearchers.h"

#include <algorithm>

#include "search/text/splittext.h"

namespace {

constexpr std::string_view kListSeparators = " -!|&+/*.<>#\"?@=_:%()";
constexpr std::size_t kShortestSubstring = 4;

}  // namespace

void WordlistSearcher::prepare(std::string_view text) {
    words_.clear();
    for (std::string_view piece : splitBookText(text, kListSeparators))
        words_.insert(normalized(piece));
    words_.erase("");
}

bool SubstringWordlistSearcher::matches(std::string_view word) {
    return std::ranges::any_of(words_, [&](std::string_view listed) {
        // The length is that of the search form: "CAR" matches only itself, while "HAUS" is also
        // found in "HAUSBOOT".
        return listed.size() < kShortestSubstring ? word == listed : word.find(listed) != word.npos;
    });
}
