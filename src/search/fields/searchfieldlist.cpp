/*
 * Collects definitions in two vectors and answers lookups from them. A definition only marks the
 * vectors as unsorted; the next lookup sorts them, then finds the run of one field's values by
 * binary search. The lookups of themes and super categories take the run for "WISSEN" and go
 * through it one by one. The run consists of iterators into the vector, so nothing may be added
 * while one is in use.
 */
#include "search/fields/searchfieldlist.h"

#include <algorithm>

#include "base/strings/stdstringutils.h"

void SearchFieldList::addDefinition(int keyLetter, TextRef text) {
    std::vector<std::string> pieces;
    splitIntoFields(text, "|", pieces);
    // Empty pieces go before the count, so "name||value" has only two and is ignored.
    std::erase(pieces, "");
    if (pieces.size() < 3) return;

    if (keyLetter == 'G') {
        addSearchField(pieces[0], pieces[1], pieces[2]);
    } else {
        addSearchValue(pieces[0], pieces[1], pieces[2]);
    }
    sorted_ = false;
}

void SearchFieldList::addSearchField(const std::string& name, std::string title,
                                     std::string value) {
    fields_.push_back({name, std::move(title), std::move(value)});
}

void SearchFieldList::addSearchValue(const std::string& name, std::string title,
                                     std::string value) {
    values_.push_back({name, std::move(title), std::move(value)});
}

void SearchFieldList::sortIfNecessary() {
    if (sorted_) return;
    // Stable, so that entries with the same name and title stay in the order in which they were
    // added.
    std::stable_sort(fields_.begin(), fields_.end());
    std::stable_sort(values_.begin(), values_.end());
    sorted_ = true;
}

void SearchFieldList::getLists(std::vector<SearchField>& fields,
                               std::vector<SearchField>& values) const {
    fields.insert(fields.end(), fields_.begin(), fields_.end());
    values.insert(values.end(), values_.begin(), values_.end());
}

SearchFieldList::Range SearchFieldList::getSearchFields(std::string_view name) {
    sortIfNecessary();
    // `compareFieldName` ignores the title, so the name alone finds the whole run.
    const SearchField wanted{std::string(name), {}, {}};
    return std::equal_range(values_.cbegin(), values_.cend(), wanted, compareFieldName);
}

SearchFieldList::Range SearchFieldList::getWissenSearchFields() {
    return getSearchFields("WISSEN");
}

std::string SearchFieldList::getThemeTitle(int number) {
    const std::string digits = std::to_string(number);
    const auto [first, last] = getWissenSearchFields();
    const auto found = std::find_if(first, last, [&](const SearchField& theme) {
        // The leading '-' of a theme that is not to be listed is passed over: both "12" and "-12"
        // match 12. The comparison is by text, so "012" does not.
        return !theme.isSuperCategory() &&
               std::string_view(theme.value).substr(theme.isNotToBeListed() ? 1 : 0) == digits;
    });
    return found == last ? std::string() : found->title;
}

const SearchField* SearchFieldList::findSuperCategory(std::string_view title) {
    const auto [first, last] = getWissenSearchFields();
    const auto found = std::find_if(first, last, [&](const SearchField& category) {
        return category.isSuperCategory() && category.title == title;
    });
    return found == last ? nullptr : &*found;
}

std::string SearchFieldList::getSuperCategory(int number) {
    return getSuperCategory(number, getWissenSearchFields());
}

std::string SearchFieldList::getSuperCategory(int number, Range themes) {
    const auto found = std::find_if(themes.first, themes.second, [&](const SearchField& category) {
        return category.isSuperCategory() &&
               std::ranges::count(category.themeNumbers(), number) > 0;
    });
    return found == themes.second ? kOtherThemes : found->title;
}
