#pragma once

#include <cstddef>
#include <vector>

#include "search/results/searchresult.h"

/// Like `reserve`, but asks the system to back a large array with large pages. A common word has a
/// million hits, and faulting their memory in page by page takes longer than ranking them.
void reserveHits(std::vector<searchResult>& hits, std::size_t count);
