// The relevance method Tulm, which is the default.

#include <algorithm>
#include <utility>

#include "search/relevance/scoring.h"

namespace {

/// The words of a heading or secondary key whose length the index does not tell.
constexpr int kUnknownKeyLength = 8;

/// The series of a term's text hits ends with the first that is worth no more than this.
constexpr double kLeastHitValue = 0.01;

/// What a full group of terms adds to an entry that was found by a heading or key, as a share.
constexpr double kGroupShareBesideKey = 0.05;

/// Every hit in the text adds the reciprocal, which orders entries of otherwise equal relevance.
constexpr double kTextHitDivisor = 10000;

struct Term : TermScores {
    unsigned secondaryKeyHits = 0;
    bool startsSecondaryKey = false;
    /// Its hits in the window of `computeMaxWordGroup`.
    unsigned hitsInWindow = 0;
};

using Terms = std::vector<Term>;

/// The slot and the match type of a hit in the text.
using TermMatch = std::pair<unsigned, unsigned>;

/// What is known about the entry at hand.
struct Tally {
    void reset(unsigned wordCount) {
        values = {.wordCount = wordCount};
        terms.assign(std::size_t{wordCount} + 1, {});
        termMatches.clear();
        keyLength = 0;
    }

    RelevanceValues values;
    Terms terms;
    std::vector<TermMatch> termMatches;
    /// The length of the last secondary key of several words that a term starts.
    int keyLength = 0;
};

bool isTextHit(const searchResult& hit) {
    return !(hit.keyFlags & (kKeyHeading | kKeyMultipleHeading | kKeySecondaryBit));
}

int keyLengthOf(const searchResult& hit) {
    return hit.keyExtra != 0 ? static_cast<int>(hit.keyExtra) : kUnknownKeyLength;
}

/// The largest number of different terms whose text hits lie within `window` words.
unsigned computeMaxWordGroup(EntryHits hits, unsigned wordCount, int window, Terms& terms) {
    unsigned present = 0;
    const auto slotOf = [&](const auto& hit) {
        return isTextHit(hit) ? termSlot(hit, wordCount) : 0;
    };
    const auto enter = [&](unsigned slot) {
        present += slot != 0 && terms[slot].hitsInWindow++ == 0;
    };
    const auto leave = [&](unsigned slot) {
        present -= slot != 0 && --terms[slot].hitsInWindow == 0;
    };

    unsigned best = 0;
    auto left = hits.begin();
    enter(slotOf(*left));
    for (auto right = left + 1; right != hits.end(); ++right) {
        if (!isTextHit(*right)) continue;
        enter(slotOf(*right));
        while (left != right && static_cast<int>(right->wordNumber - left->wordNumber) > window)
            leave(slotOf(*left++));
        best = std::max(best, present);
    }
    return best;
}

/// A word that was found twice is an exact match, and counts once if the same term found it.
void changeDoubleHits(EntryHits hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        searchResult& previous = hits[i - 1];
        searchResult& hit = hits[i];
        if (previous.wordNumber != hit.wordNumber) continue;

        const bool startsSecondaryKey =
            hit.wordNumber == 1 &&
            (previous.keyFlags == kKeyMultipleSecondary || hit.keyFlags == kKeyMultipleSecondary);
        if (previous.matchType <= 1 && hit.matchType <= 1 &&
            previous.argumentNumber == hit.argumentNumber && !startsSecondaryKey) {
            hit.keyFlags = kKeyDeleted;
        }
        previous.matchType = hit.matchType = 0;
    }
}

void countHit(const searchResult& hit, Tally& tally, const RelevanceParameters& parameters) {
    const unsigned slot = termSlot(hit, tally.values.wordCount);
    Term& term = tally.terms[slot];
    const auto factor = [&] { return morphologyFactor(hit.matchType, parameters); };

    if (hit.hasKeyFlags(kKeyMultipleSecondary) && hit.wordNumber == 1) {
        term.startsSecondaryKey = true;
        tally.keyLength = keyLengthOf(hit);
    } else if (hit.hasKeyFlags(kKeySecondary)) {
        term.S2 += factor();
        ++term.secondaryKeyHits;
    } else if (hit.hasKeyFlags(kKeyHeading) || (hit.matchType & kMatchFieldTerm)) {
        term.SH = 1;
        term.HM = hit.hasKeyFlags(kKeyHeading) ? hit.matchType : 0;
    } else if (hit.hasKeyFlags(kKeyMultipleSecondary)) {
        term.M2 = std::max(term.M2, factor() / keyLengthOf(hit));
    } else if (hit.hasKeyFlags(kKeyMultipleHeading)) {
        term.MH += factor() / keyLengthOf(hit);
    } else {
        tally.termMatches.emplace_back(slot, hit.matchType);
        ++term.WH;
    }
}

void finishCounts(Tally& tally) {
    const std::span<Term> terms = std::span(tally.terms).subspan(1);
    int starters = 0;
    for (Term& term : terms) {
        if (term.secondaryKeyHits > 0) term.S2 /= term.secondaryKeyHits;
        starters += term.startsSecondaryKey;
    }
    // A query that spells a secondary key, but for one word, counts as if it were the heading.
    if (terms.size() >= 2 && starters > 0 && starters + 1 >= tally.keyLength) {
        for (Term& term : terms)
            term.SH = 1;
    }
    if (!std::is_sorted(tally.termMatches.begin(), tally.termMatches.end()))
        std::sort(tally.termMatches.begin(), tally.termMatches.end());
}

bool isInKey(const Term& term) {
    return term.SH > 0 || term.S2 > 0 || term.MH > 0 || term.M2 > 0;
}

/// `headingShare` is how much of the entry's headings of several words the whole query covers.
double keyValue(const Term& term, double headingShare, const RelevanceParameters& parameters) {
    if (term.SH > 0) return parameters.headingBaseValue * morphologyFactor(term.HM, parameters);
    if (term.S2 > 0) return term.S2 * parameters.secondaryKeyBaseValue;
    if (term.MH > 0) {
        return headingShare * parameters.multipleHeadingVariableValue +
               parameters.multipleHeadingFixedValue;
    }
    return term.M2 * parameters.multipleSecondaryKeyVariableValue +
           parameters.multipleSecondaryKeyFixedValue;
}

/// A geometric series over the term's hits, the most exact first.
double textValue(std::span<const TermMatch> matches, const RelevanceParameters& parameters) {
    const int divisor = parameters.otherBaseValueCount;
    const double ratio = divisor != 0 ? parameters.otherBaseValue / divisor : 0;
    double sum = 0;
    double value = parameters.firstBaseValue;
    for (const auto& [slot, matchType] : matches) {
        sum += value * morphologyFactor(matchType, parameters);
        if (value <= kLeastHitValue) break;
        value *= ratio;
    }
    return sum;
}

double raisedForWordGroup(double relevance, double bestKeyValue, const RelevanceValues& values,
                          const RelevanceParameters& parameters) {
    if (values.bonus <= 1) return relevance;
    const double grouped = values.bonus / values.wordCount;
    if (bestKeyValue > 0) {
        return bestKeyValue > relevance ? relevance + relevance * kGroupShareBesideKey * grouped
                                        : relevance;
    }
    const double divisor = parameters.distanceBonusCount;
    const double factor = divisor != 0 ? parameters.distanceBonus / divisor : 1;
    return std::min(relevance * (1 + (factor - 1) * grouped),
                    parameters.maxDistanceRelevance / 100.0);
}

double getSpecialNormalizedRelevanceTulm(const searchResult& entry, const Tally& tally,
                                         RelevanceParameters& parameters) {
    double headingShare = 0;
    for (const Term& term : tally.terms)
        headingShare += term.MH;

    double relevance = 0;
    double bestKeyValue = 0;
    auto matches = std::span(tally.termMatches).subspan(tally.terms.front().WH);
    for (const Term& term : std::span(tally.terms).subspan(1)) {
        const double value = isInKey(term) ? keyValue(term, headingShare, parameters)
                                           : textValue(matches.first(term.WH), parameters);
        if (isInKey(term)) bestKeyValue = std::max(bestKeyValue, value);
        relevance += value / tally.values.wordCount;
        matches = matches.subspan(term.WH);
    }
    relevance = raisedForWordGroup(relevance, bestKeyValue, tally.values, parameters);
    logScores(entry, relevance, tally.values, tally.terms, parameters);
    return relevance + static_cast<double>(tally.termMatches.size()) / kTextHitDivisor;
}

}  // namespace

searchResult computeRelevanceForOneEntryTulm(EntryHits hits, unsigned wordCount,
                                             RelevanceParameters& parameters) {
    thread_local Tally tally;  // Kept for its memory: a common word has very many entries.
    tally.reset(wordCount);

    searchResult entry = hits.front();
    entry.hitCount = 0;
    if (wordCount >= 2) {
        tally.values.bonus =
            computeMaxWordGroup(hits, wordCount, parameters.maxDistance4Bonus, tally.terms);
    }
    changeDoubleHits(hits);
    for (const searchResult& hit : hits) {
        if (!isDeleted(hit)) countHit(hit, tally, parameters);
    }
    finishCounts(tally);

    entry.relevance =
        static_cast<float>(getSpecialNormalizedRelevanceTulm(entry, tally, parameters));
    applyMediaMalus(entry, parameters);
    return entry;
}
