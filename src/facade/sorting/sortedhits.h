#pragma once

#include <vector>

#include "facade/query/queryobject.h"
#include "search/results/searchresult.h"

// The two ends of every sort.

/// Evaluates the query and gives it this order and sorter. Answers its hits as they were found.
std::vector<searchResult> hitsToSort(QueryObject& query, QueryObject::ResultsSortOrder order,
                                     ObjectListSorter* sorter);

/// Their objects, most of them not built yet.
ObjectList objectsOfHits(const std::vector<searchResult>& hits);

/// The key record under which the hit's object is found.
inline S_result keyOf(const searchResult& hit) {
    return {hit.keyFlags, hit.lexId, hit.entryPoint};
}

/// For the orders in which relevance no longer counts.
void resetRelevances(std::vector<searchResult>& hits);
