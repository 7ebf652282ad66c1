#pragma once

#include <span>

#include "search/relevance/relevanceparameters.h"
#include "search/results/searchresult.h"

/// All hits in one entry: at least one, in word order.
using EntryHits = std::span<searchResult>;

// The relevance methods. Each answers the entry's first hit with the relevance of the whole entry,
// and may reorder and change the hits. The query's terms are numbered from 1 to `wordCount`; a
// half-typed query also yields hits with other numbers, which count for no term.

/// Rates by the best kind of key that was hit, or else by the number of hits. May exceed 1.
searchResult computeRelevanceForOneEntryZMD6(EntryHits hits, unsigned wordCount,
                                             RelevanceParameters& parameters);

/// The same, with a bonus for terms that form a phrase and a malus for terms far apart.
searchResult computeRelevanceForOneEntryZMD6WithPhrases(EntryHits hits, unsigned wordCount,
                                                        RelevanceParameters& parameters);

/// The weighted mean of the terms' values, with a bonus and a malus for their distance. At most 1.
searchResult computeRelevanceForOneEntryDorvasin(EntryHits hits, unsigned wordCount,
                                                 RelevanceParameters& parameters);

/// The mean of the terms' values, in which each further hit in the text counts less, raised when
/// the terms stand close together. May exceed 1. The result's `hitCount` is 0.
searchResult computeRelevanceForOneEntryTulm(EntryHits hits, unsigned wordCount,
                                             RelevanceParameters& parameters);
