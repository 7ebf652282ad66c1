// What the hyper root and the special collections contain.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/tables/booktableslist.h"
#include "objects/collections/booktablecollection.h"
#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"
#include "search/results/resultlist.h"

namespace {

// The last id is included in the walk.
constexpr int kLastBookId = 255;

template <class Predicate>
std::unique_ptr<C_result_list> rootsOfBooks(HighLevelDataBase& database, const Predicate& wanted) {
    // Starts as null and is handed to getRoot by reference for each book in turn, which gathers
    // the roots in one list in the order of the ids. Ids without a root collection are skipped.
    std::unique_ptr<C_result_list> roots;
    for (int id = bookid::kUnnumberedLocalUserBook; id <= kLastBookId; ++id) {
        if (wanted(id) && !database.GetRootCollection(id).empty()) database.getRoot(id, roots);
    }
    return roots;
}

std::unique_ptr<C_result_list> rootsOnTable(HighLevelDataBase& database, const BookTable* table) {
    if (!table) return nullptr;
    // With these features the marks on the table are ignored and every book with a root is listed.
    // A table must still be given, since a null one has already led to an empty result.
    const bool everyBook = databaseFactory()->supportQR7MXDatabaseFeatures();
    return rootsOfBooks(database,
                        [&](int id) { return everyBook || table->isBookMarkedAsActive(id); });
}

// Null for an object that is not a book table collection; rootsOnTable accepts that.
const BookTable* tableOf(const ObjectPtr& object) {
    const auto* collection = object.as<BookTableCollection>();
    if (!collection) return nullptr;
    return BookTablesList::bookTablesList()->getById(collection->getBookTableId());
}

}  // namespace

bool LocalDatabaseProt::getHyperRootChildren(LDBListFD& list) const {
    auto children = std::make_shared<C_result_list>();
    // The children come from the table in memory, without any search. All get the same value 1.0,
    // so none is put before another by it.
    for (const PredefinedCollection& child : hyperRootChildren_) {
        children->insert(S_result(kTextData, 0, child.id), 1.0f);
    }
    list.setResults(std::move(children));
    return true;
}

// Roots of books are worked out from the registry on each call, while the contents of the other
// collections are relations stored in the personal data. The first four cases return true even if
// no book was found; the last returns the outcome of the search. The object itself matters only
// for BOOKTABLE and the stored relations.
bool LocalDatabaseProt::getChildrenOfHyperRootChild(const ObjectPtr& object,
                                                    const PredefinedCollection& child,
                                                    LDBListFD& list) {
    switch (child.type) {
        case DESK:
            list.setResults(rootsOnTable(*database_, BookTablesList::bookTablesList()->getDesk()));
            return true;
        case BOOKTABLE: list.setResults(rootsOnTable(*database_, tableOf(object))); return true;
        case BOOK: list.setResults(rootsOfBooks(*database_, bookid::isPublished)); return true;
        case USERBOOK: list.setResults(rootsOfBooks(*database_, bookid::isUserBook)); return true;
        default: return SearchRelationship(object, objectkeys::kChildren, list);
    }
}
