// The relevance method Dorvasin.

#include <algorithm>
#include <cmath>
#include <limits>

#include "search/relevance/scoring.h"

namespace {

/// A term with more hits in an entry is near everything anyway.
constexpr std::size_t kMaxHitsForDistance = 29;

/// How many choices of one hit for each term are looked at in one entry. This is all of them for
/// up to three terms; beyond that their number would stall the search.
constexpr int kMaxChoices = kMaxHitsForDistance * kMaxHitsForDistance * kMaxHitsForDistance;

struct Term : TermScores {
    // Stays 1 in a query of one word and for a term with more than `kMaxHitsForDistance` hits. A
    // term without hits gets 0, which takes it out of the mean.
    double weight = 1;
    /// The sum over the hits that count, in percent.
    double morphologyMalus = 0;
};

using Terms = std::vector<Term>;

/// From the first to the last of the chosen hits, ignoring those without a position.
unsigned wordDistance(const std::vector<int>& indexes, EntryHits hits) {
    unsigned lowest = std::numeric_limits<unsigned>::max();
    unsigned highest = 0;
    for (const int index : indexes) {
        const unsigned position = hits[index].wordPosition();
        if (position == 0) continue;
        lowest = std::min(lowest, position);
        highest = std::max(highest, position);
    }
    // Positions 12, 0 and 15 give 3. When no hit has a position, `lowest` still holds its maximum
    // and the subtraction would wrap.
    return highest > 0 ? highest - lowest : 0;
}

/// Steps an odometer whose wheel i runs from `first[i]` to `last[i]`. False when it wraps around.
bool getNextPos(std::vector<int>& cursor, const std::vector<int>& first,
                const std::vector<int>& last) {
    // The last wheel turns fastest: with bounds {0, 3} and {1, 4} the cursor runs through {0, 3},
    // {0, 4}, {1, 3} and {1, 4}, then stands at the start again.
    for (std::size_t wheel = cursor.size(); wheel-- > 0;) {
        if (++cursor[wheel] <= last[wheel]) return true;
        cursor[wheel] = first[wheel];
    }
    return false;
}

searchResult countHits(EntryHits hits, RelevanceValues& values, Terms& terms) {
    // The result starts as a copy of the first hit, so `hits` must not be empty.
    searchResult entry = hits.front();
    entry.hitCount = 0;
    for (const searchResult& hit : hits) {
        Term& term = terms[termSlot(hit, values.wordCount)];
        if (hit.hasKeyFlags(kKeySecondary)) {
            // The numbers stored here and for the multiple keys run on over the whole entry, not
            // per term; `termValue` only asks whether they are above 0.
            term.S2 = ++values.secondaryKeyHits;
        } else if (hit.hasKeyFlags(kKeyHeading) || (hit.matchType & kMatchFieldTerm)) {
            ++values.headingHits;
            term.SH = 1;
            // The last such hit decides. A field term outside a heading key sets 0.
            term.HM = hit.hasKeyFlags(kKeyHeading) ? hit.matchType : 0;
        }
        if (hit.hasKeyFlags(kKeyMultipleSecondary)) {
            term.M2 = ++values.multipleSecondaryKeyHits;
        } else if (hit.hasKeyFlags(kKeyMultipleHeading)) {
            term.MH = ++values.multipleHeadingHits;
        }
        ++term.WH;
        entry.hitCount += hit.hitCount;
    }
    return entry;
}

double distanceBonus(const std::vector<unsigned>& gaps, const RelevanceParameters& parameters) {
    const double bonus = parameters.distanceBonus;
    const double limit = parameters.maxDistance4Bonus;
    double sum = 0;
    for (const unsigned gap : gaps) {
        // With a bonus of 10 and a limit of 4, gaps of 0, 1 and 4 add 10, 8 and 2, and a gap of 5
        // adds nothing.
        if (gap <= limit) sum += bonus - bonus * gap / (limit + 1);
    }
    return std::trunc(sum + 0.5);
}

/// Sets bonus and malus from the smallest mean gaps between one hit of each range.
void rateChoices(EntryHits hits, const std::vector<int>& first, const std::vector<int>& last,
                 RelevanceValues& values, const RelevanceParameters& parameters) {
    // The caller ensures at least two words, so this divisor is never 0. Terms that were left out
    // of the ranges still count in it.
    const unsigned gapCount = values.wordCount - 1;
    // Kept sorted and at a fixed length of at least one, so `front` and `back` exist.
    std::vector<unsigned> smallest(std::clamp(parameters.distanceBonusCount, 1, kMaxChoices),
                                   kFarApart);
    int phrases = 0;
    int choices = 0;
    std::vector<int> cursor = first;
    // Ends at the first choice with a mean gap of 0 or 1, at the limit of choices, or when the
    // cursor wraps. Phrases and small gaps among later choices therefore earn nothing.
    do {
        const unsigned gap = wordDistance(cursor, hits) / gapCount;
        if (gap == gapCount && phrases < parameters.phrasenBonusCount) ++phrases;
        if (gap < smallest.back()) {
            // In {2, 5, 9} a gap of 4 pushes out the 9 and gives {2, 4, 5}.
            smallest.pop_back();
            smallest.insert(std::upper_bound(smallest.begin(), smallest.end(), gap), gap);
        }
    } while (smallest.front() > 1 && ++choices < kMaxChoices && getNextPos(cursor, first, last));

    values.malus = distanceMalus(smallest.front(), parameters);
    values.bonus = static_cast<double>(phrases) * parameters.phrasenBonus +
                   distanceBonus(smallest, parameters);
}

/// Also gives the terms their weights.
void rateDistances(EntryHits hits, RelevanceValues& values, Terms& terms,
                   const RelevanceParameters& parameters) {
    // Reorders the caller's hits by term. `sumMorphologyMaluses` later relies on this grouping
    // too.
    std::stable_sort(hits.begin(), hits.end(), compareArguments);
    std::vector<int> first;
    std::vector<int> last;
    for (unsigned number = 1; number <= values.wordCount; ++number) {
        const EntryHits own = hitsOfTerm(hits, number);
        if (own.empty()) {
            terms[number].weight = 0;
        } else if (own.size() <= kMaxHitsForDistance) {
            terms[number].weight = own.front().relevance;
            // Both bounds are inclusive indexes into `hits`: three hits from index 4 on give 4 and
            // 6.
            first.push_back(static_cast<int>(own.data() - hits.data()));
            last.push_back(first.back() + static_cast<int>(own.size()) - 1);
        }
    }
    if (first.size() >= 2) rateChoices(hits, first, last, values, parameters);
}

/// Of more hits than can count, a term is charged with the loosest.
void sumMorphologyMaluses(EntryHits hits, unsigned wordCount, Terms& terms,
                          const RelevanceParameters& parameters) {
    // The first hit and the further ones that `termValue` credits. Widening before the addition
    // keeps the largest int from overflowing.
    const std::ptrdiff_t counting = std::ptrdiff_t{std::max(parameters.otherBaseValueCount, 0)} + 1;
    for (auto first = hits.begin(); first != hits.end();) {
        const auto last = std::find_if(first, hits.end(), [&](const searchResult& hit) {
            return hit.argumentNumber != first->argumentNumber;
        });
        const auto counted = first + std::min(counting, last - first);
        // Brings the highest match types to the front without sorting them. When all hits count,
        // nothing needs to move.
        std::nth_element(first, counted, last,
                         [](const auto& a, const auto& b) { return a.matchType > b.matchType; });

        double sum = 0;
        for (const searchResult& hit : EntryHits(first, counted))
            sum += morphologyMalusValue(hit.matchType, parameters);
        terms[termSlot(*first, wordCount)].morphologyMalus = sum;
        first = last;
    }
}

double termValue(const Term& term, const RelevanceParameters& parameters) {
    // The first kind that applies decides alone, so a hit in a heading hides whatever else the
    // term has.
    if (term.SH > 0)
        return parameters.headingBaseValue - morphologyMalusValue(term.HM, parameters) / 100.0;
    if (term.S2 > 0) return parameters.secondaryKeyBaseValue;
    if (term.MH > 0) return parameters.multipleHeadingBaseValue;
    if (term.M2 > 0) return parameters.secondaryKeyBaseValue;
    if (term.WH == 0) return 0;

    // WH is at least 1 here. With WH 5, a count of 3, base values of 0.5 and 0.1 and a malus of 20
    // percent, the value is 0.5 + 3 * 0.1 - 0.2 = 0.6.
    const double further = std::min<double>(term.WH - 1, parameters.otherBaseValueCount);
    return parameters.firstBaseValue + further * parameters.otherBaseValue -
           term.morphologyMalus / 100;
}

double getSpecialNormalizedRelevanceDorvasin(const searchResult& entry,
                                             const RelevanceValues& values, const Terms& terms,
                                             RelevanceParameters& parameters) {
    double sum = 0;
    double weights = 0;
    // Terms are numbered from 1, so slot 0 stays out of the mean.
    for (const Term& term : std::span(terms).subspan(1)) {
        sum += termValue(term, parameters) * term.weight;
        weights += term.weight;
    }
    const double mean = weights > 0 ? sum / weights : 0;
    const double relevance = mean + values.bonus / 100 - values.malus / 100;
    logScores(entry, relevance, values, terms, parameters);
    return relevance;
}

}  // namespace

searchResult computeRelevanceForOneEntryDorvasin(EntryHits hits, unsigned wordCount,
                                                 RelevanceParameters& parameters) {
    thread_local Terms terms;  // Kept for its memory.
    // Resets every slot, so nothing carries over from the entry before.
    terms.assign(std::size_t{wordCount} + 1, {});

    RelevanceValues values{.wordCount = wordCount};
    // Must come before `rateDistances`, whose sort can put another hit first.
    searchResult entry = countHits(hits, values, terms);
    if (wordCount >= 2) rateDistances(hits, values, terms, parameters);
    sumMorphologyMaluses(hits, wordCount, terms, parameters);

    entry.relevance =
        static_cast<float>(getSpecialNormalizedRelevanceDorvasin(entry, values, terms, parameters));
    applyMediaMalus(entry, parameters);
    // The cap comes after the media malus, which thus applies to the full value even where bonuses
    // lift it above 1.
    entry.relevance = std::min(entry.relevance, 1.0f);
    return entry;
}
