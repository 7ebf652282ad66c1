/*
 * Rewrites the start of a word into a phonetic code by replacing letter groups found in a sorted
 * rule table. Each line read either sets an option or inserts a rule. The coding then walks the
 * word from the left, asks a binary search for a rule at each position, and copies a character
 * that no rule covers.
 */
#include "search/language/phonemtable.h"

#include <algorithm>

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "search/language/rulefile.h"

namespace {

constexpr std::size_t kLongestRuleText = 4;

/// Takes a run of characters off the line, and gives the part of it that counts.
std::string takeRuleText(std::string_view& line, bool withDigits) {
    const auto end = std::find_if(line.begin(), line.end(), [&](char byte) {
        return !isRuleLetter(byte) && !(withDigits && ascii::isDigit(byte));
    });
    const std::string_view run(line.begin(), end);
    // The whole run leaves the line though only its first four characters are kept; a remainder
    // would be taken for the target.
    line.remove_prefix(run.size());
    return ascii::uppered(run.substr(0, kLongestRuleText));
}

}  // namespace

void S_PhonemTab::readLine(std::string_view line) {
    if (line.starts_with('>')) {
        // The number is the first position to be coded: ">3" keeps 2 characters as they are, and 0
        // counts as 1.
        keptCharacters_ = std::max(leadingInt(line.substr(1)), 1) - 1;
    } else if (line.starts_with('<')) {
        lengthLimit_ = std::max(leadingInt(line.substr(1)), 0);
    } else if (ascii::startsWithIgnoringCase(line, "-D")) {
        removeDoubles_ = true;
    } else if (!line.empty() && isRuleLetter(line.front())) {
        InsertElement(line);
    }
}

void S_PhonemTab::InsertElement(std::string_view line) {
    Rule rule;
    rule.source = takeRuleText(line, false);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    rule.target = takeRuleText(line, true);

    const auto place = std::ranges::upper_bound(rules_, rule.source, {}, &Rule::source);
    rules_.insert(place, std::move(rule));
}

// The first rule that the search meets wins, not the longest: published codes were made this way.
const S_PhonemTab::Rule* S_PhonemTab::FindPart(std::string_view input) const {
    int low = 0;
    int high = static_cast<int>(rules_.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const Rule& rule = rules_[middle];
        // Only as much input as the source is long is compared. With the sources A, S and SCH the
        // middle one is S, so "SCHULE" gets S and never reaches SCH.
        const int order = rule.source.compare(input.substr(0, rule.source.size()));
        if (order == 0) return &rule;
        if (order > 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return nullptr;
}

std::string S_PhonemTab::apply(std::string_view input, bool isLast) const {
    std::string output(input.substr(0, keptCharacters_));
    input.remove_prefix(output.size());

    const std::size_t enough = isLast ? kLongestInput : std::min(lengthLimit_, kLongestInput);
    while (!input.empty() && output.size() < kLongestInput) {
        const Rule* rule = FindPart(input);
        output += rule ? std::string_view(rule->target) : input.substr(0, 1);
        input.remove_prefix(rule ? rule->source.size() : 1);
        // Tested behind the write, so a target of several characters can carry the output past the
        // limit.
        if (output.size() >= enough) break;
    }

    // Doubles go before the cut: with a limit of 3, "AABBC" gives "ABC", not "AB".
    if (removeDoubles_) output.erase(std::unique(output.begin(), output.end()), output.end());
    if (isLast && output.size() > lengthLimit_) output.resize(lengthLimit_);
    return output;
}
