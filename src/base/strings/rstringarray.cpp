/*
 * Keeps strings in a vector for binary search: `insert` and `position` both rely on ascending
 * order, which `+=` does not restore.
 */
#include "base/strings/rstringarray.h"

#include <algorithm>

bool RStringArray::insert(const RString& text) {
    // The copy ends at the first NUL, so the search has to use this cut form, or equal strings
    // could be stored twice.
    RString stored = text;
    const auto place = std::lower_bound(strings_.begin(), strings_.end(), stored);
    if (place != strings_.end() && *place == stored) return false;
    strings_.insert(place, std::move(stored));
    return true;
}

bool RStringArray::position(std::string_view text, int& index) const {
    const auto place = std::lower_bound(strings_.begin(), strings_.end(), text);
    const bool found = place != strings_.end() && *place == text;
    index = found ? static_cast<int>(place - strings_.begin()) : 0;
    return found;
}

RStringArray& RStringArray::operator+=(const RStringArray& other) {
    // By index, because `other` may be this array.
    const int added = other.count();
    for (int i = 0; i < added; ++i)
        strings_.push_back(other[i]);
    return *this;
}
