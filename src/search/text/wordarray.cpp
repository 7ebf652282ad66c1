/*
 * Collects the distinct runs of capitals and digits in a text and counts how often each occurs.
 */
#include "search/text/wordarray.h"

#include <algorithm>
#include <unordered_map>

#include "base/util/ascii.h"

namespace {

bool isWordPart(char c) {
    return ascii::isUpper(c) || ascii::isDigit(c);
}

}  // namespace

int WordArray::set(std::string_view text) {
    deleteWordArrayElements();
    // The keys point into `text`, not into `words_`, whose strings move as it grows.
    std::unordered_map<std::string_view, std::size_t> places;
    auto start = std::find_if(text.begin(), text.end(), isWordPart);
    while (start != text.end()) {
        const auto end = std::find_if_not(start, text.end(), isWordPart);
        const auto [place, isNew] = places.try_emplace({start, end}, words_.size());
        if (isNew) words_.push_back({{start, end}});
        ++words_[place->second].count;
        start = std::find_if(end, text.end(), isWordPart);
    }
    // Only now, since `places` holds indices in order of appearance: "A B A" collects A (2), B
    // (1), and B becomes word 0.
    std::reverse(words_.begin(), words_.end());
    return getCount();
}

// Beyond the end `occurrences` stays untouched. The pointer holds until the words are next set or
// deleted.
const char* WordArray::getWord(int index, int* occurrences) const {
    index = std::max(index, 0);
    if (index >= getCount()) return nullptr;
    if (occurrences) *occurrences = words_[index].count;
    return words_[index].word.c_str();
}
