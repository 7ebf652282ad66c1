#pragma once

#include <cstdint>
#include <string>

#include "storage/hierarchy/hierarchynode.h"

/// An entry that an update adds or changes.
struct UpdateInfoNode {
    enum class Kind { NewEntry, ChangedEntry };

    Kind kind = Kind::NewEntry;
    /// Where its text is; 0 for a new entry without one.
    std::uint32_t physicalEntryPoint = 0;
    /// Where it stands in the book's order.
    std::uint32_t virtualEntryPoint = 0;
    /// The entry whose place a changed one takes; 0 for none.
    std::uint32_t replacedEntryPoint = 0;
    std::string title;
    /// A further headword for a text that belongs to another entry.
    bool hasMarkedTitle = false;
    HierarchyNode hierarchyNode;
};

/// What an update says about the subject of a new entry.
struct ZMDUpdateInfo {
    int theme = 99;
    int person = 0;
    int media = 0;
};
