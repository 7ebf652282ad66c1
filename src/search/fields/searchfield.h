#pragma once

#include <string>
#include <vector>

/// A part of a book's entries that a search can be restricted to, or one of the values that such a
/// field can have. All texts are in the books' encoding.
struct SearchField {
    /// For a value, the name of its field.
    std::string name;
    std::string title;
    /// For a field, a letter for what a search needs besides: 'S' nothing, 'L' one of the listed
    /// values, 'Z' a range of dates. For a value, the text to search for.
    std::string value;

    // The values of the field "WISSEN" are the book's themes, "12", and groups of them, "3;4;17".

    bool isSuperCategory() const { return value.find(';') != value.npos; }
    bool isNotToBeListed() const { return value.find('-') != value.npos; }

    /// The members of a super category. What is no number counts as 0.
    std::vector<int> themeNumbers() const;

    /// By name, then by title.
    bool operator<(const SearchField& other) const;
    bool operator==(const SearchField&) const = default;
};

bool compareFieldName(const SearchField& first, const SearchField& second);
