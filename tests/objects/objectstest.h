/*
 * Gives each test a fresh database in memory and short ways to build objects, either from a record
 * or from an entry that is first added to the database.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "objects/core/objectcache.h"
#include "objects/stored/globalcollections.h"
#include "support/configuration.h"
#include "support/memoryprot.h"

/// Runs over a database in memory, and fails a test that leaves an object or a descriptor behind.
class ObjectsTest : public testing::Test {
protected:
    ObjectsTest() { support::useDataDirectory(); }

    void TearDown() override {
        // The global collections hold objects themselves, so they have to go before the cache is
        // checked.
        releaseGlobalCollections();
        EXPECT_TRUE(HGObject::cachedObjects().empty()) << "objects keep each other alive";
        EXPECT_EQ(db->openDescriptors, 0);
    }

    ObjectPtr make(const std::string& record) { return makeObject(record, db.protocol()); }

    ObjectPtr entry(std::uint32_t entryPoint, const std::string& title,
                    const std::string& text = {}) {
        return makeObjectById(db->addEntry(entryPoint, title, text));
    }

    support::MemoryDatabase db;
};

using Titles = std::vector<std::string>;

inline Titles titlesOf(const ObjectList& list) {
    Titles titles;
    for (const ObjectPtr& object : list) {
        // A handle that yields no object still gets a place, so positions match those in the list.
        titles.push_back(object ? object->Title() : "<none>");
    }
    return titles;
}
