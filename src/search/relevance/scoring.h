#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "search/relevance/methods.h"

// What the relevance methods have in common.

/// The distance of terms that never meet.
constexpr unsigned kFarApart = 99999;

/// What a method has found out about an entry as a whole.
struct RelevanceValues {
    unsigned headingHits = 0;
    unsigned multipleHeadingHits = 0;
    unsigned secondaryKeyHits = 0;
    unsigned multipleSecondaryKeyHits = 0;
    unsigned wordCount = 0;
    /// In percent. Tulm keeps its largest group of terms in `bonus`.
    double bonus = 0;
    double malus = 0;
};

/// What Dorvasin or Tulm has found out about one term. The log shows these under the same names.
struct TermScores {
    double SH = 0;    ///< Above 0 when the term is in the heading,
    double S2 = 0;    ///< in a secondary key,
    double MH = 0;    ///< in a heading of several words,
    double M2 = 0;    ///< in a secondary key of several words.
    unsigned WH = 0;  ///< The number of its hits; for Tulm, of those in the text.
    unsigned HM = 0;  ///< The match type of its hit in the heading.
};

/// Where a hit counts in a table of `wordCount` + 1 terms. Slot 0 takes the hits of no term.
inline unsigned termSlot(const searchResult& hit, unsigned wordCount) {
    return hit.argumentNumber <= wordCount ? hit.argumentNumber : 0;
}

/// The hits of one term, among hits that are sorted with `compareArguments`.
EntryHits hitsOfTerm(EntryHits hits, unsigned term);

/// The malus in percent for a match type; 0 unless that is 1, 2, 4 or 8.
inline int morphologyMalusValue(unsigned kind, const RelevanceParameters& parameters) {
    switch (kind) {
        case 1: return parameters.morphologyMalus[0];
        case 2: return parameters.morphologyMalus[1];
        case 4: return parameters.morphologyMalus[2];
        case 8: return parameters.morphologyMalus[3];
        default: return 0;
    }
}

/// The share of a value that this malus leaves.
inline double morphologyFactor(unsigned kind, const RelevanceParameters& parameters) {
    if (kind == 0) return 1;
    return std::max(100.0 - morphologyMalusValue(kind, parameters), 0.0) / 100;
}

/// In percent, for terms that come no closer than `distance` words.
double distanceMalus(unsigned distance, const RelevanceParameters& parameters);

/// Lowers the relevance of an entry whose first hit lies in a media text, and clears that mark.
void applyMediaMalus(searchResult& entry, const RelevanceParameters& parameters);

/// Adds a record to `loggingData`. `terms` begins with slot 0.
void addLogRecord(const searchResult& entry, double relevance, const RelevanceValues& values,
                  std::span<const TermScores> terms, RelevanceParameters& parameters);

/// The same, if logging is on, for a method that extends `TermScores`.
template <class Term>
void logScores(const searchResult& entry, double relevance, const RelevanceValues& values,
               const std::vector<Term>& terms, RelevanceParameters& parameters) {
    if (!parameters.relevanceLogging) return;
    addLogRecord(entry, relevance, values, std::vector<TermScores>(terms.begin(), terms.end()),
                 parameters);
}
