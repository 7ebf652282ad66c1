#pragma once

#include <cstddef>
#include <vector>

#include "search/results/searchresult.h"

/// Like `reserve`, but asks the system to back a large array with large pages. A common word has a
/// million hits, and faulting their memory in page by page takes longer than ranking them. The
/// first list of a large page or more also has the process keep up to 16 MB of freed memory, so
/// that the next query's lists find their pages in place.
void reserveHits(std::vector<searchResult>& hits, std::size_t count);
