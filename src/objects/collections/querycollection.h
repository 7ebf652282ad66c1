#pragma once

#include "objects/collections/collection.h"

class COptionsSearch;

/// What the saved searches need to know of a query. The search facade's `QueryObject` is one.
class QueryCollection : public Collection {
public:
    /// The "CollectionType=" of queries.
    static constexpr std::string_view rsQueryObject = "QueryObject";

    using Collection::Collection;

    /// In the books' encoding.
    virtual RString getQueryString() const = 0;
    virtual const COptionsSearch& searchOptions() const = 0;
};
