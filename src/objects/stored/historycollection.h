#pragma once

#include "objects/stored/externcollection.h"

/// The entries that the user has opened, newest first.
class HistoryCollection : public ExternCollection {
public:
    static constexpr std::string_view rsHistoryCollection = "HistoryCollection";

    using ExternCollection::add;
    using ExternCollection::ExternCollection;

    /// Notes a visit to a document, or to the one that an anchor leads to. As in a browser, entries
    /// newer than the current one are dropped. False when no entry was added.
    bool add(const ObjectPtr& object);

    /// Neither removal makes the history count as changed. Both answer true.
    bool removeReferenceToObject(const ObjectPtr& object);

    /// Removes the entries of one book, and those that lead nowhere.
    bool removeReferencesToObjects(std::string_view databaseName);

protected:
    bool loadObject(std::string_view line) override;
    bool saveObject(std::string& file, const ObjectPtr& object) override;
    bool referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) override;
};

/// The one history, made on first use but not loaded. Null while the database is not open.
HistoryCollection* theGlobalHistory();
const ObjectPtr& theGlobalHistoryPtr();
