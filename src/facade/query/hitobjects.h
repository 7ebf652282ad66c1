#pragma once

#include <memory>

#include "objects/core/objectlist.h"

class C_result_list;

/// The objects of the hits behind the first `skipped`, most of them not built yet. The list may be
/// null.
ObjectList objectsOfList(std::shared_ptr<C_result_list> hits, int skipped = 0);
