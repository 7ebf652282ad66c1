#pragma once

#include "objects/collections/collection.h"

/// The books on the desk.
class DesktopCollection : public Collection {
public:
    static constexpr std::string_view rsDesktopCollection = "DesktopCollection";

    using Collection::Collection;

    /// `kUncountedChildren` while any book is active.
    int getChildCnt() override;
    bool hasChildren() override { return getChildCnt() != 0; }
    ObjectList myChildren() override;
    void update() override;
};
