#include "bookdb/driver/headwordlist.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "config/options/optionssearch.h"
#include "search/results/resultlist.h"

namespace {

/// Titles that have no word lists besides their headwords.
constexpr int kBooksWithoutWordLists[] = {215, 216, 185};

// Which of a book's alphabetical lists is shown.
constexpr int kHeadwords = 1;
constexpr int kFirstWordList = 2;
constexpr int kSecondWordList = 3;

/// The smart-search level that asks for the second word list.
constexpr int kSecondWordListLevel = 2;

int hierarchyTypeFor(HighLevelDataBase& database, int smartLevel) {
    const bool hasOnlyHeadwords =
        std::any_of(std::begin(kBooksWithoutWordLists), std::end(kBooksWithoutWordLists),
                    [&database](int id) { return database.isActiveBook(id); });
    if (hasOnlyHeadwords || smartLevel == 0) return kHeadwords;
    return smartLevel == kSecondWordListLevel ? kSecondWordList : kFirstWordList;
}

template <class List>
std::unique_ptr<C_result_list> makeList(HighLevelDataBase& database, const std::string& query,
                                        const COptionsSearch& options, int lines, int smartLevel) {
    auto list = std::make_unique<List>(&database);
    list->init(false, false);
    list->implicitSearchMarker = lines;

    int type = kHeadwords;
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) {
        type = hierarchyTypeFor(database, smartLevel != 0 ? smartLevel : options.getSmart3Level());
        list->setDesiredHierarchyType(static_cast<typename List::HierarchyType>(type));
    }
    list->setFittingOffset(type == kHeadwords ? options.getIncrementalScrollOffset() : 1);

    if (options.isZunfexFastSearch()) {
        list->zunfexFastSearch(query.c_str(), options.isLemmatizerSearch());
    } else if (options.isLemmatizerSearch()) {
        list->lemmatizerSearch(query.c_str());
    } else {
        list->search(query.c_str(), lines);
    }
    return list;
}

}  // namespace

std::unique_ptr<C_result_list> makeHeadwordList(HighLevelDataBase&, const std::string&,
                                                const COptionsSearch&, int, int) {
    return nullptr;  // TODO(wire): IncSearchResults, as the `List` of `makeList`
}
