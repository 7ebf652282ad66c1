/*
 * Turns a query into plain hit records for sorting and turns sorted records back into an object
 * list. The query is first run in protocol order, and only then given the order that the caller
 * wants.
 */
#include "facade/sorting/sortedhits.h"

#include "facade/query/hitobjects.h"
#include "protocol/localdatabaseprot.h"
#include "search/results/resultlist.h"

std::vector<searchResult> hitsToSort(QueryObject& query, QueryObject::ResultsSortOrder order,
                                     ObjectListSorter* sorter) {
    // In any other order the query would ask its sorter for the results.
    query.setSortOrder(QueryObject::kProtocolOrder, sorter);
    // Called for its effect: the found list is read below, not the objects returned here.
    query.queryResults();
    query.setSortOrder(order, sorter);

    std::vector<searchResult> hits;
    const C_result_list* found = query.foundList().get();
    if (!found || !LocalDatabaseProt::LocalDB) return hits;

    // The alphabetical list has only key records.
    S_result key;
    // Numbers start at 1, and the first nonzero answer ends the list. Records with entry point 0
    // are left out, so the vector can be shorter than the list.
    for (unsigned number = 1; found->getKeyData(key, number) == 0; ++number) {
        if (key.entryPoint() == 0) continue;
        hits.push_back({.entryPoint = key.entryPoint(),
                        .relevance = found->getRelevance(number),
                        .keyFlags = key.dataType(),
                        .lexId = key.bookId()});
    }
    return hits;
}

ObjectList objectsOfHits(const std::vector<searchResult>& hits) {
    auto list = std::make_shared<C_result_list>();
    for (const searchResult& hit : hits)
        list->insert(hit);
    return objectsOfList(std::move(list));
}

void resetRelevances(std::vector<searchResult>& hits) {
    for (searchResult& hit : hits)
        hit.relevance = 1;
}
