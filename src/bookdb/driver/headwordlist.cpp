/*
 * Builds an incremental list over the active books. The edition and the smart-search level first
 * settle which hierarchy the list shows, that hierarchy then settles the scroll offset, and one of
 * three searches runs last. The order matters, because the offset is derived from the type that
 * the list has by then.
 */
#include "bookdb/driver/headwordlist.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "config/options/optionssearch.h"
#include "facade/headwords/incsearchresults.h"

namespace {

/// Titles that have no word lists besides their headwords.
constexpr int kBooksWithoutWordLists[] = {215, 216, 185};

/// The smart-search level that asks for the second word list.
constexpr int kSecondWordListLevel = 2;

IncSearchResults::HierarchyType hierarchyTypeFor(HighLevelDataBase& database, int smartLevel) {
    using enum IncSearchResults::HierarchyType;
    const bool hasOnlyHeadwords =
        std::any_of(std::begin(kBooksWithoutWordLists), std::end(kBooksWithoutWordLists),
                    [&database](int id) { return database.isActiveBook(id); });
    // One active book from the array above is enough to rule out word lists for the whole
    // selection. Otherwise level 0 gives headwords, 2 the second word list, and other values, such
    // as 1 or 3, the first.
    if (hasOnlyHeadwords || smartLevel == 0) return kHeadwords;
    return smartLevel == kSecondWordListLevel ? kSecondWordList : kFirstWordList;
}

}  // namespace

std::unique_ptr<C_result_list> makeHeadwordList(HighLevelDataBase& database,
                                                const std::string& query,
                                                const COptionsSearch& options, int lines,
                                                int smartLevel) {
    auto list = std::make_unique<IncSearchResults>(&database);
    list->init(false, false);
    list->implicitSearchMarker = lines;

    if (databaseFactory()->supportQR7MXDatabaseFeatures()) {
        list->setDesiredHierarchyType(
            hierarchyTypeFor(database, smartLevel != 0 ? smartLevel : options.getSmart3Level()));
    }
    // Read back from the list, so that it also holds where no type was set above.
    const bool isWordList = list->getHierarchyType() != IncSearchResults::kHeadwords;
    list->setFittingOffset(isWordList ? 1 : options.getIncrementalScrollOffset());

    if (options.isZunfexFastSearch()) {
        list->zunfexFastSearch(query, options.isLemmatizerSearch());
    } else if (options.isLemmatizerSearch()) {
        list->lemmatizerSearch(query);
    } else {
        list->search(query, std::max(lines, 0));
    }
    return list;
}
