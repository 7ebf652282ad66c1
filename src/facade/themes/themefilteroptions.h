#pragma once

#include <bitset>
#include <string>

class ObjectPtr;

/// Which themes and which types of article the user wants to see.
struct ThemeFilterOptions {
    /// The themes 0 to 98, and 99 for none.
    static constexpr int kThemes = 100;

    /// The theme's own flag, whatever `allThemesVisible` says. A number that is no theme is never
    /// visible.
    bool getThemeVisible(int theme) const;
    void setThemeVisible(int theme, bool visible);
    bool showsTheme(int theme) const { return allThemesVisible || getThemeVisible(theme); }

    bool getTypeVisible(char letter) const;

    /// An object without theme information passes.
    bool matchFilter(const ObjectPtr& object) const;

    /// Whether both let the same through: what an "all" flag overrules is not compared.
    bool equal(const ThemeFilterOptions& other) const;

    bool allThemesVisible = true;
    bool allTypesVisible = true;
    /// Letters for `EntryThemeInfo::isArticleTypeVisible`.
    std::string visibleTypes;
    std::bitset<kThemes> themeVisible = std::bitset<kThemes>().set();
};
