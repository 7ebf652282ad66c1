#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "search/query/specialwildcards.h"

/// One item of a parsed query: a term, which yields a list of hits, or an operator on such lists.
struct S_search_str {
    /// Among operators, the lower code binds tighter.
    enum opCode : int {
        opNone = 0,
        opPhrase = 1,
        opAnd = 2,
        opNear = 3,        ///< `value` is the distance.
        opNearbyText = 4,  ///< Filter: the words of `text` stand within the distance `value`.
        opAndNot = 5,
        opChangeRelevance = 6,
        opLiteral = 7,     ///< Filter: the entry contains `text`. `value` may be `kCaseSensitive`.
        opOr = 8,          ///< All hits count as hits of the term numbered `value`.
        opOrSeparate = 9,  ///< Every hit keeps the number of its term.
        opOpenGroup = 10,  ///< What remains of a '(' that was never closed; without effect.

        opExactTerm = 128,
        opPrefixTerm = 129,
        opTimeRange = 130,  ///< `key` is `kTimeKeyPrefix`, a lower bound, perhaps '|' and an upper.
        opExactTime = 131,
        opBirthday = 132,
    };

    static constexpr std::int32_t kCaseSensitive = 4;
    static constexpr char kTimeKeyPrefix[] = "!ZEIT;";

    bool isTerm() const { return op >= opExactTerm; }

    /// The index key of a term. With a pattern, what stands before the first wildcard.
    std::string key = {};
    /// What was typed, in the books' encoding; for a plain prefix search without the wildcard.
    std::string text = {};
    /// The pattern of a word that is more than a prefix and one wildcard.
    std::optional<SpecialWildcards> wildcards = {};
    /// The word's last wildcard: '*', '?' or 0.
    char wildcardChar = 0;
    /// For a word its weight in percent, where 0 means 100. For operators see `opCode`.
    std::int32_t value = 0;
    opCode op = opNone;
};
