/*
 * Shows sorted hits as a list of theme folders, each a heading followed by its hits, and filters
 * them by theme and type of article. The fixture puts five hits into a query, gives it a thematic
 * order and then replaces the computed themes with its own, so the tests don't depend on meta
 * data. The query remembers which folders are open, while getFilteredThemesResult makes a new list
 * at each call.
 */
#include "facade/themes/themeview.h"

#include "config/settings/profile.h"
#include "facade/query/queryobject.h"
#include "facade/sorting/objectlistsorter.h"
#include "facade/themes/themefilteroptions.h"
#include "support/enginetest.h"

namespace {

using testing::ElementsAre;

constexpr char kMore[] = "@3... (mehr) ...@0";

/// Five sorted hits: three of theme 5, of which the last is a person, and two of theme 12. A folder
/// shows two.
class ThemeView : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeProfileInt("Settings", "MaxFolderCount", 2);
        handle = QueryObject::query("x", COptionsSearch(), false, true, false, false);
        query().newResultListStart();
        for (const char* title : {"Aal", "Bach", "Chor", "Dach", "Ebbe"})
            query().newResultInsert(*entry("WB", title).getSearchResult(), 1);
        query().newResultListEnd();

        // The feature has to be on before the order is set, since without it a query may refuse an
        // order and lose its list.
        edition.multimediaFeatures = true;
        sorter.setbookname("WB");
        query().setSortOrder(QueryObject::kThematicOrder, &sorter);
        ASSERT_EQ(query().queryResults().count(), 5);

        ThemeSortInfo& themes = *query().themeSortInfo();
        // Replaces whatever the sorting found out. Theme 5 starts at 0 with three hits and theme
        // 12 at 3 with two, while the order shows 12 first. The index into hits is that of the
        // sorted list, so 2 is Chor.
        themes = {.order = {12, 5}, .hits = std::vector<EntryThemeInfo>(5)};
        themes.counts[5] = themes.starts[12] = 3;
        themes.counts[12] = 2;
        themes.hits[2] = {.relevance = 42, .isPerson = true};
    }
    void TearDown() override {
        // The query has to go while the engine still runs.
        handle = ObjectPtr();
        EngineTest::TearDown();
    }

    QueryObject& query() { return *handle.as<QueryObject>(); }

    ObjectListSorter sorter;
    ObjectPtr handle;
};

TEST_F(ThemeView, ShortensALongFolderUntilItIsOpened) {
    ObjectList view = getFilteredThemesResult(handle, nullptr);
    EXPECT_THAT(titlesOf(view), ElementsAre("@4Sonstige (2)@0", "Dach", "Ebbe", "@4Sonstige (3)@0",
                                            "Aal", "Bach", kMore));
    // Two hits do not exceed the limit of two, so folder 12 has nothing to open; folder 5 with its
    // three does. Any line of a folder, heading, hit or the last one, tells the folder's number.
    EXPECT_FALSE(objectCanToggleThemeFolder(view[0]));
    EXPECT_EQ(objectThemeFolder(view[0]), 12);
    EXPECT_EQ(view[3]->SubType(), "ClosedList");
    EXPECT_FALSE(query().toggleThemeFolderShowAll(objectThemeFolder(view[1])));
    EXPECT_FALSE(query().toggleThemeFolderShowAll(100));

    EXPECT_TRUE(query().toggleThemeFolderShowAll(objectThemeFolder(view[6])));
    view = getFilteredThemesResult(handle, nullptr);
    EXPECT_EQ(view[3]->SubType(), "OpenedList");
    EXPECT_EQ(view[6]->Title(), "Chor");
    EXPECT_EQ(view[6].getRelevance(), 42);

    // A new limit closes it again.
    writeProfileInt("Settings", "MaxFolderCount", 0);
    // With a limit of 0 just the headings remain, without a line that offers more.
    EXPECT_THAT(titlesOf(getFilteredThemesResult(handle, nullptr)),
                ElementsAre("@4Sonstige (2)@0", "@4Sonstige (3)@0"));
    // A single hit in place of a query gives an empty list.
    EXPECT_TRUE(getFilteredThemesResult(view[1], nullptr).empty());
}

TEST_F(ThemeView, FiltersByThemeAndByTypeOfArticle) {
    ThemeFilterOptions byTheme;
    byTheme.setThemeVisible(5, false);
    // Hiding a theme has no effect as long as allThemesVisible is set. Once it is cleared, the
    // three hits of theme 5 go and two remain.
    EXPECT_EQ(query().getFilteredResultsCnt(&byTheme), 5);
    byTheme.allThemesVisible = false;
    EXPECT_EQ(query().getFilteredResultsCnt(&byTheme), 2);
    EXPECT_THAT(titlesOf(getFilteredThemesResult(handle, &byTheme)),
                ElementsAre("@4Sonstige (2)@0", "Dach", "Ebbe"));

    const ThemeFilterOptions persons{.allTypesVisible = false, .visibleTypes = "P"};
    EXPECT_EQ(query().getFilteredResultsCnt(&persons), 1);
    // The heading counts the hits that pass the filter, here 1 of 3, and a folder left without
    // hits is not shown.
    EXPECT_THAT(titlesOf(getFilteredThemesResult(handle, &persons)),
                ElementsAre("@4Sonstige (1)@0", "Chor"));
}

TEST_F(ThemeView, OrdersNeedTheMultimediaFeatures) {
    edition.multimediaFeatures = false;
    query().setSortOrder(QueryObject::kEntryPointOrder, &sorter);
    // Order by entry point still gives the five hits without the feature; alphabetical order below
    // gives none.
    EXPECT_EQ(query().queryResults().count(), 5);
    query().setSortOrder(QueryObject::kAlphabeticalOrder, &sorter);
    EXPECT_TRUE(query().queryResults().empty());
}

TEST(ThemeFilter, IgnoresNumbersThatAreNoThemeAndWhatIsOverruled) {
    ThemeFilterOptions filter;
    filter.allThemesVisible = false;
    ThemeFilterOptions other = filter;
    for (const int theme : {-1, 100}) {
        // Neither number is a theme, so nothing is stored and the two filters stay equal. The
        // highest theme is 99, and hiding it below does make a difference.
        other.setThemeVisible(theme, false);
        EXPECT_FALSE(filter.getThemeVisible(theme));
    }
    // All types are still visible, so the chosen types don't count in the comparison.
    other.visibleTypes = "P";
    EXPECT_TRUE(filter.equal(other));
    other.setThemeVisible(99, false);
    EXPECT_FALSE(filter.equal(other));
}

}  // namespace
