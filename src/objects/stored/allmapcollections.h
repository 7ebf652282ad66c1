#pragma once

#include "objects/stored/externcollection.h"

/// The root of the folders. Its entries are the folders themselves; loading and saving it also
/// loads and saves them.
class AllMapCollections : public ExternCollection {
public:
    static constexpr std::string_view rsAllMapCollections = "AllMapCollections";

    AllMapCollections(const Object& record, std::string fileName);

    using ExternCollection::add;
    using ExternCollection::addReference;

    /// Makes a new folder at the head, which is the user's own if `foreign` is 0. The title is
    /// Latin-1.
    bool add(std::string_view title, int foreign);

    /// Makes the folder of that id and inserts it at one end.
    virtual ObjectPtr addReference(std::string_view id, bool atEnd, std::string_view title);

    /// The folder's file stays.
    bool remove(const ObjectPtr& folder);

    ObjectPtr currentMap() { return getCurrent(); }

    /// In the order of their titles.
    ObjectList myChildren() override;

    ObjectList getMapsIncludingObject(const ObjectPtr& object);
    bool isObjectInAMap(const ObjectPtr& object);

    /// Proposes up to ten folders for an entry: those that hold it, those that share its theme, the
    /// user's own, and then the rest. `fitting` receives how many come before the rest.
    ObjectList getZMDMapList(const ObjectPtr& object, int* fitting = nullptr);

    /// True when all that had changed was written.
    bool saveExternCollection() override;
    bool saveAllMaps();

protected:
    bool loadObject(std::string_view line) override;
    bool saveObject(std::string& file, const ObjectPtr& object) override;
    bool referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) override;
    bool allowNonAnchors() const override { return true; }

private:
    int highestNumber_ = 0;
};

/// The one root, made on first use but not loaded.
AllMapCollections* theGlobalAllMaps();
const ObjectPtr& theGlobalAllMapsPtr();
