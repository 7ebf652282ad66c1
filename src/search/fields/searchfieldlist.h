#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/strings/textref.h"
#include "search/fields/searchfield.h"

/// The search fields of a book and their values, among them its themes. The first lookup after a
/// definition sorts both lists; what a lookup returns is valid until the next definition.
class SearchFieldList {
public:
    using Iterator = std::vector<SearchField>::const_iterator;
    /// First and behind the last. `Range{}` is empty.
    using Range = std::pair<Iterator, Iterator>;

    /// The super category of the themes that are in none.
    static constexpr char kOtherThemes[] = "Sonstige";

    /// Takes "name|title|value" from a line of the book's description: a field when the key letter
    /// is 'G', else a value. A line with fewer pieces is ignored.
    void addDefinition(int keyLetter, TextRef text);

    /// These two do not ask for sorting.
    void addSearchField(const std::string& name, std::string title, std::string value);
    void addSearchValue(const std::string& name, std::string title, std::string value);

    void sortIfNecessary();

    /// Appends the two lists in the order they have at the moment.
    void getLists(std::vector<SearchField>& fields, std::vector<SearchField>& values) const;

    /// The *values* of a field, by title.
    Range getSearchFields(std::string_view name);

    /// The themes and super categories.
    Range getWissenSearchFields();

    /// Empty for an unknown theme.
    std::string getThemeTitle(int number);

    /// Null when no super category has the title.
    const SearchField* findSuperCategory(std::string_view title);

    /// The title of the first super category that holds the theme, or `kOtherThemes`.
    std::string getSuperCategory(int number);
    static std::string getSuperCategory(int number, Range themes);

private:
    std::vector<SearchField> fields_;
    std::vector<SearchField> values_;
    bool sorted_ = true;
};
