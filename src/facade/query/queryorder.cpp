/*
 * Sorts a query's hits and counts them by theme. setSortOrder() only notes the order and the
 * sorter; the next queryResults() lets the sorter build the list, which sorted_ then keeps for
 * that order. The theme counts belong to the sorter, so the counting methods call queryResults()
 * before they read them.
 */
#include "base/hooks/databasefactory.h"
#include "facade/query/queryobject.h"
#include "facade/sorting/objectlistsorter.h"
#include "facade/themes/themefilteroptions.h"
#include "facade/themes/themeview.h"
#include "protocol/localdatabaseprot.h"

namespace {

ObjectList sortHits(ObjectListSorter& sorter, QueryObject& query) {
    switch (query.getSortOrder()) {
        case QueryObject::kAlphabeticalOrder:
            return sorter.createAlphabeticallySortedObjectList(query);
        case QueryObject::kThematicOrder: return sorter.createThematicallySortedObjectList(query);
        case QueryObject::kTypeOrder: return sorter.createTypeSortedObjectList(query);
        // Stands for the entry point order, as queryResults() hands out the protocol order without
        // coming here.
        default: return sorter.createEntrypointSortedObjectList(query);
    }
}

}  // namespace

void QueryObject::setSortOrder(ResultsSortOrder order, ObjectListSorter* sorter) {
    sortOrder_ = order;
    sorter_ = sorter;
}

ThemeSortInfo* QueryObject::themeSortInfo() const {
    return sorter_ ? sorter_->themeSortInfo() : nullptr;
}

const ObjectList& QueryObject::sortedResults() {
    static const ObjectList kNone;
    const bool canSort = databaseFactory()->supportQR7MXDatabaseFeatures();
    if (!canSort && sortOrder_ != kAlphabeticalOrder) return *results_;

    std::optional<ObjectList>& sorted = sorted_[sortOrder_];
    // Without a sorter nothing is stored, so a later call that has one can still build the list.
    if (!sorted && canSort && sorter_) sorted = sortHits(*sorter_, *this);
    return sorted ? *sorted : kNone;
}

int QueryObject::getUsedThemes(std::span<int> themes) {
    if (themes.empty()) return 0;
    ObjectListSorter* sorter = LocalDatabaseProt::themeListSorter(options_.getCurrentBook());
    if (!sorter) return 0;
    setSortOrder(kThematicOrder, sorter);
    // The order of the two tests matters: queryResults() brings about the sort that
    // themeSortInfo() reports on.
    if (queryResults().empty() || !themeSortInfo()) return 0;

    std::size_t stored = 0;
    // With hits in themes 2, 5 and 9 and room for two, this stores 2 and 5 and answers 2.
    for (int theme = 0; theme < ThemeSortInfo::kThemes && stored < themes.size(); ++theme) {
        if (themeSortInfo()->counts[theme] > 0) themes[stored++] = theme;
    }
    return static_cast<int>(stored);
}

int QueryObject::getFilteredResultsCnt(const ThemeFilterOptions* filter) {
    if (sortOrder_ != kThematicOrder || !filter) return queryResultsCnt();
    if (queryResults().empty() || !themeSortInfo()) return 0;

    int count = 0;
    for (int theme = 0; theme < ThemeSortInfo::kThemes; ++theme)
        count += countVisibleHits(*themeSortInfo(), theme, *filter);
    return count;
}

bool QueryObject::toggleThemeFolderShowAll(int theme) {
    ThemeSortInfo* themes = themeSortInfo();
    // The theme is an index into viewFlags, so it must be checked before the flag is turned over.
    if (!themes || theme < 0 || theme >= ThemeSortInfo::kThemes) return false;
    themes->viewFlags[theme] = !themes->viewFlags[theme];
    return true;
}
