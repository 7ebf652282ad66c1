#pragma once

#include <vector>

#include "bookdb/tables/booktable.h"
#include "bookdb/tables/uniontable.h"

/// Every book table of the program: the desk, the unions and the user's own. The temporary desk and
/// the temporary union are never stored.
class BookTablesList {
public:
    static constexpr int kGlobalUnionId = 2147483647;
    static constexpr int kTemporaryUnionId = 2147483646;
    static constexpr int kTemporaryDeskId = 2147483645;

    static constexpr char iniDeskSectionName_[] = "NOT-USED-BOOKS";
    static constexpr char iniGlobalUnionSectionName_[] = "GLOBAL-UNION-BOOKS";
    static constexpr char iniBookSection_[] = "BookTable%d";

    /// The one list; never null. It lasts for the whole run, and saving it is up to the program.
    static BookTablesList* bookTablesList();

    /// While it lives, a new list takes the place of the one list.
    BookTablesList();
    BookTablesList(const BookTablesList&) = delete;
    BookTablesList& operator=(const BookTablesList&) = delete;
    /// Saves a list that is loaded.
    virtual ~BookTablesList();

    /// Needs the books to be loaded. Reads nothing when the list is loaded already.
    bool load();
    /// Also drops the user's tables, so that the next `load` reads everything again. Writes nothing
    /// when the list is not loaded.
    bool save();

    DeskTable* getDesk() { return &desk_; }
    DeskTable* getTemporaryDesk() { return &temporaryDesk_; }
    UnionTable* getGlobalUnion() { return &globalUnion_; }
    UnionTable* getTemporaryUnion() { return &temporaryUnion_; }

    /// The user's tables. Pointers to them are valid until one is added or removed.
    int getCnt() const { return static_cast<int>(userTables_.size()); }
    const BookTable* get(int index) const;

    /// These find the other tables too; the empty title is the desk's. Null when there is none.
    BookTable* getById(int id);
    const BookTable* getById(int id) const;
    const BookTable* getByTitle(TextRef title) const;

    /// Stores a copy, and gives both the next id.
    bool add(BookTable* table);
    /// Both go by the id.
    bool remove(const BookTable& table);
    bool change(const BookTable& table);

private:
    void initMembers();
    void saveUserTables();

    DeskTable desk_;
    DeskTable temporaryDesk_;
    UnionTable globalUnion_;
    UnionTable temporaryUnion_;
    std::vector<BookTable> userTables_;
    int nextId_ = 1;
    bool loaded_ = false;
    bool userTablesChanged_ = false;
    BookTablesList* replaced_;
};
