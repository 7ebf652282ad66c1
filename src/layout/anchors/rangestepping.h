#pragma once

#include <algorithm>
#include <iterator>

#include "layout/atoms/atomposition.h"

/// Whether the two are equal, whichever way round each was made.
constexpr bool coverTheSame(const AtomRange& one, const AtomRange& other) {
    return one.lower() == other.lower() && one.higher() == other.higher();
}

/// The element to go to from the range `current`, in a list that is sorted by position and not
/// empty. Elements that cover `current` itself are passed over, and the ends of the list wrap.
template <typename List, typename RangeOf>
const auto& stepFromRange(const List& list, const AtomRange& current, bool forward,
                          RangeOf rangeOf) {
    const auto isCurrent = [&](const auto& element) {
        return coverTheSame(rangeOf(element), current);
    };
    const auto endsBehind = [&](const auto& element) {
        return rangeOf(element).higher() > current.higher();
    };
    const auto endsBefore = [&](const auto& element) {
        return rangeOf(element).higher() < current.lower();
    };

    const auto here = std::find_if(list.begin(), list.end(), isCurrent);
    const bool listed = here != list.end();
    if (forward) {
        const auto next = listed ? std::find_if_not(here, list.end(), isCurrent)
                                 : std::find_if(list.begin(), list.end(), endsBehind);
        return next != list.end() ? *next : *list.begin();
    }
    const auto previous = listed ? std::make_reverse_iterator(here)
                                 : std::find_if(list.rbegin(), list.rend(), endsBefore);
    return previous != list.rend() ? *previous : *list.rbegin();
}
