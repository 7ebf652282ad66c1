#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/records/object.h"
#include "objects/access/baseprot.h"

class COptionsSearch;

/// The special collections under the hyper root that the object model looks up itself.
enum class SpecialCollection { SearchResults, History, BookTables };

/// What the object model shows of a book table.
struct BookTableSummary {
    int id = 0;
    /// Latin-1.
    std::string title;
    int activeBooks = 0;
};

/// What the object model asks of the local database beyond the access protocol. The program's
/// implementation is `LocalDatabaseProt`; tests put one in memory in its place.
class LocalProt : public BaseProt {
public:
    static constexpr std::string_view kScheme = "hglocal";

    /// The theme of an entry that has none.
    static constexpr int kNoTheme = 99;

    /// The newest instance, or null.
    static LocalProt* current();

    /// Opens the local database. A failed connection shows in the error code.
    static ProtPtr connect(std::string_view connectString);

    /// `protocol` if it is a local one, else null.
    static LocalProt* from(const ProtPtr& protocol);

    /// What follows the '@' of an id, trimmed and in upper case.
    static RString databaseNameOf(std::string_view id);

    /// Whether this is a name of the database that holds the user's annotations.
    static bool isDefaultBookName(std::string_view name);

    explicit LocalProt(std::string_view connectString);
    ~LocalProt() override;

    // Answered by the protocol itself

    /// The record of a hit's object; empty when there is none or the database is closed. May put a
    /// more recent hit in the place of `hit`.
    virtual Object recordOfHit(HitPtr& hit) = 0;

    /// A new hit for an id; null when the id names no installed book.
    virtual HitPtr hitOfId(std::string_view id) = 0;

    /// The id under which `getObjectInfo` knows a special collection.
    virtual RString idOf(SpecialCollection collection) = 0;

    /// The size in bytes of an object's data; -1 when it cannot be told in advance.
    virtual long getDataSize(const ObjectPtr& object) = 0;

    /// Adds the words of a text just written through the descriptor to the full-text index.
    virtual bool indexFulltext(BaseFD& descriptor, const ObjectPtr& object,
                               std::string_view text) = 0;

    virtual int getChildCnt(const ObjectPtr& object) = 0;
    virtual bool hasChildren(const ObjectPtr& object) = 0;

    /// The neighbours in the book; the object itself where there is none.
    virtual ObjectPtr getNext(const ObjectPtr& object, const ObjectList* list) = 0;
    virtual ObjectPtr getPrev(const ObjectPtr& object, const ObjectList* list) = 0;

    // Passed on to the book database and the search facade

    /// Empty for a book that is not installed.
    virtual RString copyrightOf(std::string_view bookName);
    virtual bool anyBookActive();

    /// The user's book tables, in their order.
    virtual std::vector<BookTableSummary> bookTables();

    /// Also finds the tables that are not in that list, such as the union of all books.
    virtual std::optional<BookTableSummary> bookTable(int id);

    /// Puts the members of a user book into its order; leaves those of other books alone.
    virtual void sortUserBookMembers(ObjectList& members);

    /// An entry's first theme, or `kNoTheme`.
    virtual int firstThemeOf(std::string_view id);

    /// A query from the saved searches, not yet run. The text is in the books' encoding.
    virtual ObjectPtr restoreQuery(std::string_view text, const COptionsSearch& options);

    /// Has the user interface refresh every tree that shows the collection.
    virtual void announceChangedMembers(const ObjectPtr& collection);
};
