/*
 * Turns the text of a query into terms and operators in postfix order. `parse_search_values`
 * splits off the options first, since the parse consults them, then takes the text as one raw key
 * or as an expression. An expression goes through the scanner and the builder, is joined by the
 * field searches of the options, and is then rewritten in `items`. Numbering for ranking comes
 * last, because it must also see the alternatives that synonyms bring. All instances share one
 * synonym table.
 */
#include "search/query/searchvalues.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/hooks/databasefactory.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "config/options/optionssearch.h"
#include "search/query/fieldterms.h"
#include "search/query/queryscanner.h"
#include "search/text/splittext.h"

namespace {

using enum S_search_str::opCode;

constexpr std::string_view kIdLookup = "id=";

/// From the index form of a word to those of its synonyms.
std::multimap<std::string, std::string>& synonymMap() {
    // Built on the first call, so other static initialisers can already declare synonyms.
    static std::multimap<std::string, std::string> synonyms;
    return synonyms;
}

/// Gives the terms of a query the numbers under which they are ranked. Alternatives share one.
class WordSlots {
public:
    void addTerm() { addSlot(counter_ + 1); }

    void joinOperands() { counts_.push_back(popValue() + popValue()); }

    /// Replaces the slots of the two last operands by one, and answers its number.
    int joinAlternatives() {
        joinOperands();
        // The count of the replaced slots stays on the stack below that of the new one.
        if (counts_.back() < slots_.size()) {
            // Take the postfix a, b, c, or, and: the terms get 1, 2 and 3, then the `or` drops
            // slots 2 and 3, and one new slot 2 stands for both.
            slots_.resize(slots_.size() - counts_.back());
            addSlot(highest() + 1);
        } else {
            // The alternatives cover every slot so far, so numbering starts over at 1.
            slots_.clear();
            counts_.clear();
            addSlot(1);
        }
        return counter_;
    }

    int highest() const {
        return slots_.empty() ? 1 : *std::max_element(slots_.begin(), slots_.end());
    }

private:
    void addSlot(int number) {
        counter_ = number;
        slots_.push_back(number);
        counts_.push_back(1);
    }

    // An operator may lack operands; a missing one counts as 0 slots.
    std::size_t popValue() {
        if (counts_.empty()) return 0;
        const std::size_t count = counts_.back();
        counts_.pop_back();
        return count;
    }

    std::vector<int> slots_;
    /// For each operand, how many of the slots are its own.
    std::vector<std::size_t> counts_;
    int counter_ = 0;
};

}  // namespace

bool C_search_values::parse_search_values(const char* query, COptionsSearch* options, int* error) {
    *this = {};
    // A null query leaves `relevantWords()` at 0, whereas a parse that fails below leaves it at 1.
    if (!query) return false;

    std::string_view text = query;
    if (const std::size_t separator = text.find(kOptionsSeparator); separator != text.npos) {
        if (options) options->readOptionsFromString(text.substr(separator + 1));
        text = text.substr(0, separator);
    }
    text = trimBookTextEnd(text, " -");

    const bool parsed =
        text.starts_with('%') ? parseRawKey(text) : parseExpression(text, options, error);
    if (!parsed) items.clear();
    relevantWordCount = countRelevantWords();
    return parsed;
}

bool C_search_values::parseRawKey(std::string_view text) {
    items.push_back({.key = std::string(text), .op = opExactTerm});
    return true;
}

bool C_search_values::parseExpression(std::string_view text, const COptionsSearch* options,
                                      int* error) {
    PostfixBuilder builder(items);
    const QueryScanner::Findings found = QueryScanner(text, options, builder).scan();
    onlyFields = !found.wordCharacter;
    if (found.forbiddenWildcard) {
        if (error) *error = kLeadingWildcardError;
        return false;
    }
    if (ascii::startsWithIgnoringCase(text, kIdLookup) &&
        databaseFactory()->supportQR7MXDatabaseFeatures()) {
        // Drops what the scan has produced. "id=77" becomes the field search "ID=1;77" and
        // bypasses the options' field searches, the near rewrite and the synonyms.
        items.clear();
        return parseField("ID=1;" + std::string(text.substr(kIdLookup.size())), FieldForm::Options,
                          builder);
    }

    const bool noWord = !found.wordCharacter && !found.fieldSearch;
    bool valid = !found.unmatchedParenthesis && !noWord;
    if (!found.unmatchedParenthesis) builder.flush();
    if (options && !options->getFieldString().empty()) {
        const FieldSearchOutcome fields =
            insertFieldSearches(builder, options->getFieldString(), noWord);
        onlyUpdate = fields.endsWithUpdate;
        // Field searches can stand alone, whatever stray signs the text holds.
        valid = (valid || noWord) && fields.valid;
    }
    if (!valid) return false;

    builder.flush();
    // Must precede the synonyms: the `opOr` that each of them adds would end the reach of a
    // distance and leave an earlier `opAnd` unchanged.
    replaceAndWithNear();
    if (options && options->getUseSynonyms()) insertSynonyms();
    return true;
}

/// In "a b#c" all three words must be near each other.
void C_search_values::replaceAndWithNear() {
    std::optional<int> distance;
    // Postfix puts an operator behind its operands, so going backwards meets the near before what
    // it joins: a, b, and, c, near becomes a, b, near, c, near with one distance.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->op == opNear) {
            distance = item->value;
        } else if (item->op == opAnd && distance) {
            item->op = opNear;
            item->value = *distance;
        } else if (item->op != opNearbyText && !item->isTerm()) {
            distance.reset();
        }
    }
}

void C_search_values::insertSynonyms() {
    for (const S_search_str& item : std::exchange(items, {})) {
        items.push_back(item);
        if (item.op != opExactTerm) continue;
        // A word a with synonyms x and y becomes a, x, or, y, or, which is still one operand for
        // what follows. Added words are not looked up themselves.
        for (auto [synonym, end] = synonymMap().equal_range(item.key); synonym != end; ++synonym) {
            items.push_back({.key = synonym->second, .op = opExactTerm});
            items.push_back({.op = opOr});
        }
    }
}

/// Also gives each `opOr` the number of the slot that it forms.
int C_search_values::countRelevantWords() {
    WordSlots slots;
    for (S_search_str& item : items) {
        if (item.isTerm()) {
            slots.addTerm();
        } else if (item.op == opOr) {
            item.value = slots.joinAlternatives();
        } else if (item.op != opNearbyText && item.op != opLiteral) {
            // `opOrSeparate` comes here too, so its terms keep their numbers. The two filters turn
            // one operand into one and leave the counts alone.
            slots.joinOperands();
        }
    }
    return slots.highest();
}

void C_search_values::addToSynonymList(std::string_view definition) {
    std::vector<std::string> groups;
    splitIntoFields(definition, ";", groups);
    for (const std::string& group : groups) {
        std::vector<std::string> words;
        splitIntoFields(group, ",", words);
        // `insertSynonyms` looks words up by `item.key`, so they must be stored in the same form.
        for (std::string& word : words)
            C_UCS_UTF::normUTFSearchWord(word);

        for (auto first = words.begin(); first != words.end(); ++first) {
            for (auto second = first + 1; second != words.end(); ++second) {
                // Both directions are stored, so "a,b,c" gives six entries.
                synonymMap().emplace(*first, *second);
                synonymMap().emplace(*second, *first);
            }
        }
    }
}
