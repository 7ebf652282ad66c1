#pragma once

#include <span>
#include <vector>

#include "search/results/searchresult.h"

/// Appends the hits of `own` that stand near a hit of `other` in the same entry, as a NEAR with
/// this distance keeps them. Both are taken in the order given, which must group each entry's hits
/// by entry order. A heading hit that is dropped lends its flags to the next hit of its term that
/// stays.
void collectNearHits(std::span<const searchResult> own, std::span<const searchResult> other,
                     int distance, std::vector<searchResult>& result);
