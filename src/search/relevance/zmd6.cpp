// The two relevance methods that rate an entry by where its hits lie.

#include <algorithm>

#include "search/relevance/scoring.h"

namespace {

constexpr float kHeadingRelevance = 1.0f;
constexpr float kSecondaryKeyRelevance = 0.98f;
constexpr double kLowestRelevance = 0.01;

/// A relevance of `base`, and `step` more for each hit.
struct Scale {
    double base;
    double step;
};

constexpr Scale kPartOfHeading{0.8, 0.2};
constexpr Scale kPartOfSecondaryKey{0.79, 0.2};

Scale textScale(std::int32_t hitCount) {
    constexpr double kBaseByHitCount[] = {0.2, 0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.6, 0.6, 0.6, 0.7};
    constexpr int kLast = std::size(kBaseByHitCount) - 1;
    return {kBaseByHitCount[std::clamp(hitCount, 0, kLast)], 0.1};
}

float getSpecialNormalizedRelevance(const searchResult& entry, const RelevanceValues& values) {
    const unsigned words = std::max(values.wordCount, 1u);
    const bool oneWord = words == 1;
    if ((oneWord ? values.headingHits : values.multipleHeadingHits) >= words)
        return kHeadingRelevance;
    if ((oneWord ? values.secondaryKeyHits : values.multipleSecondaryKeyHits) >= words)
        return kSecondaryKeyRelevance;

    Scale scale = textScale(static_cast<std::int32_t>(entry.hitCount));
    if (values.headingHits > 0 || values.multipleHeadingHits > 0) {
        scale = kPartOfHeading;
    } else if (values.secondaryKeyHits > 0 || values.multipleSecondaryKeyHits > 0) {
        scale = kPartOfSecondaryKey;
    }

    const double hitsPerWord = static_cast<double>(entry.hitCount) / words;
    double relevance =
        scale.base + hitsPerWord * scale.step / words + (values.bonus - values.malus) / 100;
    const double cap = values.multipleHeadingHits > 0 ? 0.99 : 0.8;
    if (relevance >= cap) relevance *= cap;
    return static_cast<float>(std::max(relevance, kLowestRelevance));
}

/// Counts the kinds of hits into `values`, and answers the entry's hit.
searchResult countHits(EntryHits hits, RelevanceValues& values) {
    searchResult entry = hits.front();
    entry.hitCount = 0;
    for (const searchResult& hit : hits) {
        if (hit.hasKeyFlags(kKeySecondary) && hit.wordPosition() != 1) {
            ++values.secondaryKeyHits;
        } else if (hit.hasKeyFlags(kKeyHeading)) {
            ++values.headingHits;
        }
        if (hit.hasKeyFlags(kKeyMultipleSecondary)) {
            ++values.multipleSecondaryKeyHits;
        } else if (hit.hasKeyFlags(kKeyMultipleHeading)) {
            ++values.multipleHeadingHits;
        }
        entry.hitCount += hit.hitCount;
    }
    return entry;
}

/// Looks at all ways to choose one hit of each term that has any. The span of a choice reaches from
/// its first word to its last; hits without a position fit anywhere.
///
/// There are as many choices as the product of the terms' hit counts, so they are not visited.
/// Instead each hit is taken as the first word in turn, and what can follow it is counted.
class HitChoices {
public:
    HitChoices(EntryHits hits, unsigned wordCount) {
        std::sort(hits.begin(), hits.end(), compareArguments);
        for (unsigned number = 1; number <= wordCount; ++number) {
            if (const EntryHits own = hitsOfTerm(hits, number); !own.empty()) addTerm(own);
        }
    }

    bool empty() const { return terms_.empty(); }

    unsigned smallestSpan() const {
        if (choicesWithoutPosition() > 0) return 0;
        unsigned smallest = kFarApart;
        for (const Term& leader : terms_) {
            for (const unsigned start : leader.positions)
                smallest = std::min(smallest, smallestSpanFrom(leader, start));
        }
        return smallest;
    }

    /// Exact up to 2^53.
    double countWithin(unsigned span) const {
        double count = choicesWithoutPosition();
        for (const Term& leader : terms_) {
            for (const unsigned start : leader.positions)
                count += countFrom(leader, start, span);
        }
        return count;
    }

private:
    struct Term {
        std::vector<unsigned> positions;  ///< Ascending.
        unsigned unplaced = 0;
    };

    void addTerm(EntryHits hits) {
        Term& term = terms_.emplace_back();
        for (const searchResult& hit : hits) {
            if (hit.wordPosition() == 0) {
                ++term.unplaced;
            } else {
                term.positions.push_back(hit.wordPosition());
            }
        }
        std::sort(term.positions.begin(), term.positions.end());
    }

    double choicesWithoutPosition() const {
        double count = 1;
        for (const Term& term : terms_) {
            if (term.unplaced == 0) return 0;
            count *= term.unplaced;
        }
        return count;
    }

    /// The positions of `term` that come after a hit of `leader`. Of hits on one word, that of the
    /// earlier term comes first, so that no choice is counted twice.
    static std::span<const unsigned> following(const Term& term, const Term& leader,
                                               unsigned start) {
        const unsigned lowest = &term < &leader ? start + 1 : start;
        return {std::lower_bound(term.positions.begin(), term.positions.end(), lowest),
                term.positions.end()};
    }

    unsigned smallestSpanFrom(const Term& leader, unsigned start) const {
        unsigned span = 0;
        for (const Term& term : terms_) {
            if (&term == &leader || term.unplaced > 0) continue;
            const auto later = following(term, leader, start);
            if (later.empty()) return kFarApart;
            span = std::max(span, later.front() - start);
        }
        return span;
    }

    double countFrom(const Term& leader, unsigned start, unsigned span) const {
        double count = 1;
        for (const Term& term : terms_) {
            if (&term == &leader) continue;
            const auto later = following(term, leader, start);
            const auto near = std::upper_bound(later.begin(), later.end(), start + span);
            const auto options = term.unplaced + (near - later.begin());
            if (options == 0) return 0;
            count *= static_cast<double>(options);
        }
        return count;
    }

    std::vector<Term> terms_;
};

void rateDistances(EntryHits hits, RelevanceValues& values, const RelevanceParameters& parameters) {
    const HitChoices choices(hits, values.wordCount);
    if (choices.empty()) return;
    const double phrases = std::min<double>(choices.countWithin(values.wordCount),
                                            std::max(parameters.phrasenBonusCount, 0));
    values.bonus = phrases * parameters.phrasenBonus;
    values.malus = distanceMalus(choices.smallestSpan(), parameters);
}

}  // namespace

searchResult computeRelevanceForOneEntryZMD6(EntryHits hits, unsigned wordCount,
                                             RelevanceParameters&) {
    RelevanceValues values{.wordCount = wordCount};
    searchResult entry = countHits(hits, values);
    entry.relevance = getSpecialNormalizedRelevance(entry, values);
    return entry;
}

searchResult computeRelevanceForOneEntryZMD6WithPhrases(EntryHits hits, unsigned wordCount,
                                                        RelevanceParameters& parameters) {
    RelevanceValues values{.wordCount = wordCount};
    searchResult entry = countHits(hits, values);
    if (wordCount >= 2) rateDistances(hits, values, parameters);
    entry.relevance = getSpecialNormalizedRelevance(entry, values);
    return entry;
}
