#pragma once

#include "objects/core/hit.h"

class HighLevelDataBase;

/// Where the record of a stored object is now.
struct StoredPlace {
    /// The newest version; for an erased object the first.
    S_result record;
    bool erased = false;
};

/// The hit may name the object or its text.
StoredPlace locateStoredObject(HighLevelDataBase& database, const S_result& hit);

/// Whether the data of a key says that its object is erased.
constexpr bool marksErased(const S_key_data& key) {
    return (key.flags & 0xF0) == 0x80;
}
