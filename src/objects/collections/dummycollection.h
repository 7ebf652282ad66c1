#pragma once

#include "objects/collections/collection.h"

/// A collection that exists only in memory and lists the lines of a text.
class DummyCollection : public Collection {
public:
    static constexpr std::string_view rsDummyCollection = "DummyCollection";

    using Collection::Collection;

    /// A new collection each time; it is never cached.
    static ObjectPtr createDummyCollection(std::string_view text = {});
    static bool isDummyCollection(const ObjectPtr& object);

    /// Replaces the members by one text item for each line. An empty line becomes a blank.
    void insertLines(std::string_view text);

    int getChildCnt() override { return memberList().count(); }
    bool hasChildren() override { return getChildCnt() != 0; }
    ObjectList myChildren() override { return memberList(); }
    ObjectList myParents() override { return {}; }
    void update() override;
};
