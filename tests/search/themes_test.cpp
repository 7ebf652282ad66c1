/*
 * Checks how a list of search fields names themes and groups them into super categories, and how
 * visits per theme become percentages and saved counts. The first three tests build the same small
 * list, which ThemeStats reads through a pointer; the last passes null and works with theme
 * numbers alone. Saved counts are read back from the profile, past the class.
 */
#include <gmock/gmock.h>

#include "config/settings/profile.h"
#include "search/fields/searchfieldlist.h"
#include "search/fields/themestats.h"
#include "support/configuration.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

SearchFieldList themes() {
    SearchFieldList list;
    list.addDefinition('G', "WISSEN|Thema|L");
    // The empty part before Musik is skipped, so its value is 12, and the last line has too few
    // parts and is dropped. Eight of the nine values remain.
    for (const char* line : {"WISSEN|Welt|5;7;", "WISSEN|Natur|-7", "WISSEN|Geschichte|5",
                             "WISSEN|Kunst|012;200;-3", "WISSEN||Musik|12|extra", "WISSEN|Sport|20",
                             "WISSEN|Null|021", "ART|Verb|5", "WISSEN|cut short"}) {
        list.addDefinition('g', line);
    }
    return list;
}

void visit(ThemeStats& stats, int theme, int times) {
    while (times-- > 0)
        stats.insert(theme);
}

int stored(const char* key) {
    // The default of -1 tells a missing key from a stored count of 0.
    return getProfileInt("ThemeStatistics", key, -1);
}

}  // namespace

TEST(SearchFieldList, KeepsTheOrderOfDefinitionUntilALookup) {
    SearchFieldList list = themes();
    std::vector<SearchField> fields, values;
    list.getLists(fields, values);
    EXPECT_THAT(fields, ElementsAre(SearchField{"WISSEN", "Thema", "L"}));
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[4], (SearchField{"WISSEN", "Musik", "12"}));

    // The lookup sorts the entries, which moves Geschichte ahead of Welt and ART ahead of WISSEN.
    const auto [first, last] = list.getWissenSearchFields();
    ASSERT_EQ(last - first, 7);
    EXPECT_EQ(first->title, "Geschichte");
    // Names must match in full: a mere beginning yields an empty range.
    EXPECT_EQ(list.getSearchFields("WISS").first, list.getSearchFields("WISS").second);

    // getLists appends, so the second copy of the values starts at index 8.
    list.getLists(fields, values);
    ASSERT_EQ(values.size(), 16u);
    EXPECT_EQ(values[8].name, "ART");
}

TEST(SearchFieldList, NamesThemesAndTheirSuperCategories) {
    SearchFieldList list = themes();
    EXPECT_EQ(list.getThemeTitle(5), "Geschichte");
    EXPECT_EQ(list.getThemeTitle(7), "Natur");
    EXPECT_EQ(list.getThemeTitle(21), "");
    EXPECT_EQ(list.getSuperCategory(7), "Welt");
    EXPECT_EQ(list.getSuperCategory(12), "Kunst");
    // A theme that no list of numbers names falls to Sonstige.
    EXPECT_EQ(list.getSuperCategory(0), "Sonstige");
    EXPECT_EQ(list.findSuperCategory("Natur"), nullptr);

    const ThemeStats stats(&list);
    EXPECT_EQ(stats.getClassNumber("Natur"), 7);
    EXPECT_EQ(stats.getClassNumber("Welt"), -1);
}

TEST(ThemeStats, RanksSuperCategoriesWithFivePerCentOfTheVisits) {
    support::useDataDirectory();
    SearchFieldList list = themes();
    ThemeStats stats(&list);
    std::map<std::string, int> shares{{"old", 1}};
    std::vector<std::string> titles;
    // Both numbers are out of range and count for nothing, yet the call below still clears the old
    // map entry.
    stats.insert(-1);
    stats.insert(100);
    stats.getToplevelData(shares);
    EXPECT_THAT(shares, IsEmpty());

    // One visit of three is 33 per cent, rounded down; Sonstige takes the remaining 34, so that
    // the sum is 100.
    for (int theme : {7, 12, 20})
        stats.insert(theme);
    stats.getToplevelData(shares);
    EXPECT_THAT(shares, ElementsAre(Pair("Kunst", 33), Pair("Sonstige", 34), Pair("Welt", 33)));
    stats.getVisitedThemes(titles, "Kunst");
    EXPECT_THAT(titles, ElementsAre("Musik"));
    stats.getVisitedThemes(titles, "Sonstige");
    EXPECT_THAT(titles, ElementsAre("Sport"));

    // Of 100 visits Welt now has 97 + 1. Kunst has 1, which is below five per cent, so its share
    // and its theme Musik move to Sonstige: 1 + 1 = 2.
    visit(stats, 5, 97);
    stats.getToplevelData(shares);
    EXPECT_THAT(shares, ElementsAre(Pair("Sonstige", 2), Pair("Welt", 98)));
    stats.getVisitedThemes(titles, "Welt");
    EXPECT_THAT(titles, ElementsAre("Geschichte", "Natur"));
    stats.getVisitedThemes(titles, "Sonstige");
    EXPECT_THAT(titles, ElementsAre("Musik", "Sport"));
}

TEST(ThemeStats, SavesLargeCountsScaledDownAndNeverTheLastTheme) {
    support::useDataDirectory();
    {
        // The counts are saved when this object goes out of scope.
        ThemeStats stats(nullptr);
        visit(stats, 3, 12000);
        visit(stats, 4, 7);
        visit(stats, 99, 50);
    }
    deinitSettings();
    // All counts shrink by the same factor: 12000 becomes 1200 and 7 becomes 0. A visited theme is
    // still written as 0, an unvisited one gets no key.
    EXPECT_EQ(stored("03"), 1200);
    EXPECT_EQ(stored("04"), 0);
    EXPECT_EQ(stored("05"), -1);
    EXPECT_EQ(stored("99"), -1);

    ThemeStats stats(nullptr);
    // load replaces this unsaved visit; otherwise the count would be 1201.
    stats.insert(1);
    stats.load();
    EXPECT_EQ(stats.count(), 1200);
    stats.reset();
    EXPECT_EQ(stats.count(), 0);
    // reset reaches the profile at once, while the object is still alive.
    EXPECT_EQ(stored("03"), 0);
}
