#pragma once

#include <span>

#include "storage/index/treeblock.h"

class BlockChanges;

/// One step of the way from the root to a leaf.
struct TreeStep {
    BlockNumber block;
    /// In an index block the record that was followed; in the leaf the place of the new record.
    int record;
};

/// Inserts a record into the leaf at the end of `path`, splitting blocks up to the root as needed.
/// The path is empty for a file without a leaf.
bool insertIntoTree(BlockChanges& changes, std::span<const TreeStep> path,
                    const TreeRecord& record);
