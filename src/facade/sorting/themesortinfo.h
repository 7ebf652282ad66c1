#pragma once

#include <array>
#include <string_view>
#include <vector>

/// The theme of one hit, and what type of article it is.
struct EntryThemeInfo {
    static constexpr int kNoTheme = 99;

    /// Any number that is no theme counts as none.
    static constexpr int validTheme(int theme) {
        return theme >= 0 && theme < kNoTheme ? theme : kNoTheme;
    }

    /// True with `all`, or when one of the letters fits: 'P' a person, 'S' a subject article, 'M' a
    /// media entry, 'm' an entry with media.
    bool isArticleTypeVisible(bool all, std::string_view letters) const;

    /// In percent.
    int relevance = 0;
    int theme = kNoTheme;
    bool isPerson = false;
    bool isMediaEntry = false;
    bool isSubjectArticle = false;
    bool hasMedia = false;
};

/// The outcome of a thematic sort.
struct ThemeSortInfo {
    static constexpr int kThemes = EntryThemeInfo::kNoTheme + 1;

    // By theme.
    std::array<int, kThemes> counts = {};
    /// Of the hits' relevances; 0 for those without a theme.
    std::array<int, kThemes> sums = {};
    /// Where the theme's hits begin in `hits`.
    std::array<int, kThemes> starts = {};
    /// The theme view's own; false after sorting.
    std::array<bool, kThemes> viewFlags = {};

    /// The themes that have hits, as they are to be shown.
    std::vector<int> order;

    /// One for each member of the sorted list: by theme number, and then in the order found.
    std::vector<EntryThemeInfo> hits;
};
