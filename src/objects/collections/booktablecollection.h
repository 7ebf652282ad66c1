#pragma once

#include "objects/collections/collection.h"

/// A book table, whose members are its books; or the root, whose members are all the tables.
class BookTableCollection : public Collection {
public:
    static constexpr std::string_view rsBookTableCollection = "BookTableCollection";

    using Collection::Collection;

    /// The record of a table; empty for 0 and for an unknown id.
    static Object makeObjectInfo(int tableId);

    /// The collection of a table; the root for 0 and for an unknown id.
    static ObjectPtr getObjPtrById(int tableId);

    /// 0 for the root.
    int getBookTableId() const;

    int getChildCnt() override;
    bool hasChildren() override { return getChildCnt() != 0; }
    ObjectList myChildren() override;
    void update() override;

protected:
    Object fetchRecord() override;
};
