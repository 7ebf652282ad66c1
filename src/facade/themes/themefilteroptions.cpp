/*
 * Holds the user's choice of themes and article types and tests objects against it. A theme and a
 * type must both be admitted, and each "all" flag lifts its own half of the test.
 */
#include "facade/themes/themefilteroptions.h"

#include "facade/sorting/themesortinfo.h"
#include "facade/themes/objectthemes.h"

// The bitset does not check its index, so numbers such as -1 or 100 have to be caught here.
bool ThemeFilterOptions::getThemeVisible(int theme) const {
    return theme >= 0 && theme < kThemes && themeVisible[theme];
}

void ThemeFilterOptions::setThemeVisible(int theme, bool visible) {
    if (theme >= 0 && theme < kThemes) themeVisible[theme] = visible;
}

bool ThemeFilterOptions::getTypeVisible(char letter) const {
    return allTypesVisible || visibleTypes.find(letter) != visibleTypes.npos;
}

bool ThemeFilterOptions::matchFilter(const ObjectPtr& object) const {
    EntryThemeInfo info;
    // With both flags set the theme lookup is skipped, which would otherwise move the registry's
    // cursor.
    if ((allThemesVisible && allTypesVisible) || !objectThemeInfo(object, info)) return true;
    return showsTheme(getValidTheme(info)) &&
           info.isArticleTypeVisible(allTypesVisible, visibleTypes);
}

bool ThemeFilterOptions::equal(const ThemeFilterOptions& other) const {
    return allThemesVisible == other.allThemesVisible && allTypesVisible == other.allTypesVisible &&
           (allTypesVisible || visibleTypes == other.visibleTypes) &&
           (allThemesVisible || themeVisible == other.themeVisible);
}
