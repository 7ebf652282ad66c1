#pragma once

#include "objects/stored/externcollection.h"

/// The searches that the user has run, newest first.
class SearchResCollection : public ExternCollection {
public:
    static constexpr std::string_view rsSearchesCollection = "SearchResCollection";

    using ExternCollection::add;
    using ExternCollection::ExternCollection;

    /// False for anything but a query, and for a repetition of the newest search. Only the newest
    /// keeps its hits: an earlier one runs again when it is opened, as after a restart.
    bool add(const ObjectPtr& query);

    /// The query added last in this run, or the empty handle.
    const ObjectPtr& lastSearchResult() const { return lastSearchResult_; }

protected:
    bool loadObject(std::string_view line) override;
    bool saveObject(std::string& file, const ObjectPtr& object) override;
    bool referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) override;

private:
    /// The hits of a search with many hold hundreds of megabytes, more than is worth keeping for
    /// twenty searches.
    void forgetHitsOfEarlierSearches(const ObjectPtr& newest);
    /// The title that the search was listed with.
    RString captionOf(const ObjectPtr& query);

    ObjectPtr lastSearchResult_;
};

/// The one list of searches, made on first use but not loaded. Null while the database is not open.
SearchResCollection* theGlobalSearchResult();
const ObjectPtr& theGlobalSearchResultPtr();
