/*
 * Finds the stem of a word by taking off listed endings one after another. The endings are grouped
 * by last character and sorted by falling length, so a lookup scans one group, and the longest
 * ending that qualifies wins. Words must come in upper case, as the endings are stored that way.
 */
#include "search/language/suffixtable.h"

#include <algorithm>

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "search/language/rulefile.h"

namespace {

constexpr std::size_t kLongestLine = 80;

}  // namespace

void S_SuffixTable::readLine(std::string_view line) {
    if (line.starts_with('>')) {
        minimumStemLength_ = leadingInt(line.substr(1));
    } else if (line.starts_with('<')) {
        maximumRemovals_ = leadingInt(line.substr(1));
    } else if (!line.empty() && isRuleLetter(line.front())) {
        InsertElement(line.substr(0, kLongestLine));
    }
}

void S_SuffixTable::InsertElement(std::string_view line) {
    Suffix suffix{ascii::uppered({line.begin(), std::ranges::find_if(line, ascii::isSpace)})};
    // Numbers are not inflected.
    if (static_cast<unsigned char>(suffix.text.back()) < 'A') return;

    line.remove_prefix(suffix.text.size());
    // Both numbers may be missing: the ending is then the last to go, and does not fit after step
    // 0.
    suffix.furtherRemovals = takeInt(line, kDetectBase).value_or(0);
    suffix.lastStep = takeInt(line, kDetectBase).value_or(0);

    std::vector<Suffix>& run = byLastCharacter_[suffix.text.back()];
    const auto place = std::ranges::find_if(
        run, [&](const Suffix& other) { return other.text.size() < suffix.text.size(); });
    run.insert(place, std::move(suffix));
}

const S_SuffixTable::Suffix* S_SuffixTable::findEnding(std::string_view word, int minimumStemLength,
                                                       int step) const {
    if (word.empty()) return nullptr;
    const auto run = byLastCharacter_.find(word.back());
    if (run == byLastCharacter_.end()) return nullptr;

    for (const Suffix& suffix : run->second) {
        // With a minimum of 4, "REGEN" cannot lose EN, which leaves 3 characters, but it can lose
        // N.
        if (word.ends_with(suffix.text) && suffix.lastStep >= step &&
            std::ssize(word) - std::ssize(suffix.text) >= minimumStemLength) {
            return &suffix;
        }
    }
    return nullptr;
}

std::string_view S_SuffixTable::stemOf(std::string_view word, int minimumStemLength, int removals,
                                       int step) const {
    while (const Suffix* suffix = findEnding(word, minimumStemLength, step++)) {
        word.remove_suffix(suffix->text.size());
        if (removals <= 1 || suffix->furtherRemovals <= 0) break;
        // An ending can only tighten the limit: with 3 removals left and 1 further one allowed by
        // the ending, one more may follow.
        removals = std::min(suffix->furtherRemovals, removals - 1);
    }
    return word;
}
