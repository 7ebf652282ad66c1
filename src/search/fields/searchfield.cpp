/*
 * Reads the theme numbers out of a value and defines the two orders by which lists of fields are
 * sorted and searched.
 */
#include "search/fields/searchfield.h"

#include <tuple>

#include "base/strings/stdstringutils.h"
#include "base/util/numbers.h"

std::vector<int> SearchField::themeNumbers() const {
    std::vector<std::string> pieces;
    splitIntoFields(value, ";", pieces);

    std::vector<int> numbers;
    for (const std::string& piece : pieces) {
        // An empty piece is skipped, not counted as theme 0: "3;;4" gives 3 and 4.
        if (!piece.empty()) numbers.push_back(leadingInt(piece));
    }
    return numbers;
}

bool SearchField::operator<(const SearchField& other) const {
    return std::tie(name, title) < std::tie(other.name, other.title);
}

bool compareFieldName(const SearchField& first, const SearchField& second) {
    return first.name < second.name;
}
