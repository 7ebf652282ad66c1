#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "facade/sorting/alphabeticalranks.h"
#include "facade/sorting/themesortinfo.h"
#include "objects/core/objectlist.h"

class QueryObject;

/// Puts the hits of a query into an order other than relevance, for one book. Sorting moves the
/// registry's cursor.
class ObjectListSorter {
public:
    /// Each kind keeps a sorter for the first four books that it is asked about, for the whole run.
    /// Null for any further book, and for one without an order file.
    static ObjectListSorter* alphabeticallyListSorter(std::string_view book);
    static ObjectListSorter* themeListSorter(std::string_view book);

    /// These have one sorter each. That by type serves only the default book; else it is null.
    static ObjectListSorter* entrypointListSorter(std::string_view book);
    static ObjectListSorter* typeListSorter(std::string_view book = {});

    /// Destroys them all, for tests that each have books of their own.
    static void forgetSorters();

    /// Reads the book's order file; false when it has none.
    bool load(std::string_view book);

    const std::string& getbookname() const { return bookName_; }
    void setbookname(std::string_view book) { bookName_ = book; }

    // Each of these makes its order and this sorter the query's. A query that has not found
    // anything gives an empty list.

    /// By the order file, without the hits that it does not list. Entries of user books and new
    /// ones of an update are fitted in.
    ObjectList createAlphabeticallySortedObjectList(QueryObject& query);
    /// By theme number; also replaces `themeSortInfo`.
    ObjectList createThematicallySortedObjectList(QueryObject& query);
    ObjectList createTypeSortedObjectList(QueryObject& query);
    ObjectList createEntrypointSortedObjectList(QueryObject& query);

    /// Of the last thematic sort, or null.
    ThemeSortInfo* themeSortInfo() const { return themeSortInfo_.get(); }

    /// Only two books have themes. False for a media entry that the media index does not know.
    static bool getThemeInfo(const S_key_data& hit, EntryThemeInfo& info);

private:
    static constexpr int kDefaultRelevanceLimit = 90;

    std::string bookName_;
    AlphabeticalRanks ranks_;
    std::unique_ptr<ThemeSortInfo> themeSortInfo_;
    /// The themes that reach this percentage of the most relevant one are shown first.
    int relevanceLimit_ = kDefaultRelevanceLimit;
};
