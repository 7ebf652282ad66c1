#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "search/results/searchresult.h"

/// How many words a NEAR with this distance lets stand between hits of the terms from `lowestTerm`
/// to `highestTerm`: the further apart the terms, the wider. A chain that takes in a NEAR's hits as
/// they are must reckon as the NEAR itself does.
std::int64_t allowedWords(std::uint32_t lowestTerm, std::uint32_t highestTerm, int distance);

/// Appends the hits of `own` that stand near a hit of `other` in the same entry, as a NEAR with
/// this distance keeps them. Both are taken in the order given, which must group each entry's hits
/// by entry order. A heading hit that is dropped lends its flags to the next hit of its term that
/// stays.
void collectNearHits(std::span<const searchResult> own, std::span<const searchResult> other,
                     int distance, std::vector<searchResult>& result);
