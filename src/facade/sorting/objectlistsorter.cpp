/*
 * Keeps the sorters of the whole run and hands out pointers to them, and carries out the two
 * orders that need only a number per hit. Alphabetical and thematic sorters are loaded per book on
 * first request, while the other two are single objects that get their book name on each request.
 * Both simple sorts fetch the hits, order them by a key function, level their relevances and build
 * the object list.
 */
#include "facade/sorting/objectlistsorter.h"

#include <algorithm>
#include <deque>

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "facade/sorting/sortedhits.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr std::size_t kBooksPerKind = 4;
constexpr int kNoMediaType = 255;

/// Queries point to these, so they never move.
struct Sorters {
    std::deque<ObjectListSorter> alphabetical;
    std::deque<ObjectListSorter> thematic;
    ObjectListSorter byType;
    ObjectListSorter byEntryPoint;
};

Sorters& sorters() {
    static Sorters instance;
    return instance;
}

ObjectListSorter* getListSorter(std::deque<ObjectListSorter>& kind, std::string_view book) {
    const auto known = std::ranges::find(kind, book, &ObjectListSorter::getbookname);
    if (known != kind.end()) return &*known;

    ObjectListSorter sorter;
    // A book that fails to load is not remembered, so its file is tried again on the next request.
    // Once four books are held, a fifth is refused without reading anything.
    if (book.empty() || kind.size() == kBooksPerKind || !sorter.load(book)) return nullptr;
    // Appending to a deque leaves references to its elements valid, so pointers given out earlier
    // still hold.
    return &kind.emplace_back(std::move(sorter));
}

int mediaTypeOf(const searchResult& hit) {
    // May be dereferenced unchecked, because `hitsToSort` gives no hits without a database and the
    // key function is then never called.
    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    if (!database.PositionToLexicon(hit.lexId)) return kNoMediaType;
    const int type = database.getMediaIndex()->getMediaType(static_cast<int>(hit.entryPoint));
    return type == MediaIndex::kNotFound ? kNoMediaType : type;
}

// Entry points from 0x80000000 upwards turn negative and sort first: 0xFFFFFFFF becomes -1 and
// precedes 0.
int signedEntryPointOf(const searchResult& hit) {
    return static_cast<int>(hit.entryPoint);
}

ObjectList sortedBy(std::vector<searchResult> hits, int (*keyOfHit)(const searchResult&)) {
    std::ranges::stable_sort(hits, {}, keyOfHit);
    resetRelevances(hits);
    return objectsOfHits(hits);
}

}  // namespace

ObjectListSorter* ObjectListSorter::alphabeticallyListSorter(std::string_view book) {
    return getListSorter(sorters().alphabetical, book);
}

ObjectListSorter* ObjectListSorter::themeListSorter(std::string_view book) {
    return getListSorter(sorters().thematic, book);
}

ObjectListSorter* ObjectListSorter::entrypointListSorter(std::string_view book) {
    sorters().byEntryPoint.setbookname(book);
    return &sorters().byEntryPoint;
}

ObjectListSorter* ObjectListSorter::typeListSorter(std::string_view book) {
    const std::string_view defaultBook = DatabaseFactory::defaultDBName();
    if (!book.empty() && !ascii::equalsIgnoringCase(book, defaultBook)) return nullptr;
    sorters().byType.setbookname(defaultBook);
    return &sorters().byType;
}

void ObjectListSorter::forgetSorters() {
    // Pointers to alphabetical and thematic sorters obtained before this dangle afterwards.
    sorters() = Sorters();
}

bool ObjectListSorter::load(std::string_view book) {
    setbookname(book);
    return ranks_.load(book);
}

ObjectList ObjectListSorter::createTypeSortedObjectList(QueryObject& query) {
    return sortedBy(hitsToSort(query, QueryObject::kTypeOrder, this), mediaTypeOf);
}

ObjectList ObjectListSorter::createEntrypointSortedObjectList(QueryObject& query) {
    return sortedBy(hitsToSort(query, QueryObject::kEntryPointOrder, this), signedEntryPointOf);
}
