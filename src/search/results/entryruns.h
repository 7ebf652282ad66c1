#pragma once

#include <cstddef>
#include <span>

#include "search/results/searchresult.h"

/// Takes the hits at the front of `hits`, which must not be empty, that are of one entry.
template <class Hit>
std::span<Hit> takeEntry(std::span<Hit>& hits) {
    std::size_t count = 1;
    while (count < hits.size() && isSameEntry(hits[count], hits.front()))
        ++count;
    const std::span<Hit> entry = hits.first(count);
    hits = hits.subspan(count);
    return entry;
}
