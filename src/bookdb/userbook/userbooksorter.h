#pragma once

#include <cstdint>
#include <string_view>

#include "objects/core/objectlist.h"

/// The alphabetical order of a user book's entries. The personal data implement it, and may give
/// one to a book's description; every caller also works without.
class UserbookSorter {
public:
    virtual ~UserbookSorter() = default;

    /// Loads the book's headword keys. True only for the call that did.
    virtual bool init() = 0;
    /// Adds a headword key that was written after `init`.
    virtual bool insert(std::string_view key, std::uint32_t entryPoint) = 0;

    /// These pass over erased entries, and give the empty handle when there is none.
    virtual ObjectPtr getPrev(const ObjectPtr& entry) = 0;
    virtual ObjectPtr getNext(const ObjectPtr& entry) = 0;
    virtual ObjectPtr getObjectByIdx(int position) = 0;
    virtual int getObjectsCnt() = 0;

    /// Folders first, then the entries in order.
    virtual bool sort(ObjectList& members) = 0;
};
