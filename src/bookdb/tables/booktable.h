#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"

/// A named set of installed books to which a search can be restricted. It holds them by id, and
/// the settings hold them by short name (docs/formats/book-tables.md).
///
/// The default databases are never counted. Without a registry no name is known.
class BookTable {
public:
    static constexpr int kUninitialized = -1;
    /// The book ids that a new table has room for.
    static constexpr unsigned kPositions = 256;

    BookTable() = default;
    BookTable(const BookTable&) = default;
    BookTable& operator=(const BookTable&) = default;
    virtual ~BookTable() = default;

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    bool isUninitializedBookTable() const { return id_ == kUninitialized; }
    const char* getTitle() const { return title_.c_str(); }
    void setTitle(TextRef title) { title_ = title; }

    /// Whether a search over this table walks the book.
    bool isBookActive(unsigned bookId) const;
    bool isBookActive(TextRef shortName) const;
    void activateBook(unsigned bookId, int value);
    /// False for a book that is not installed.
    bool activateBook(TextRef shortName, bool active);
    int getActiveBooksCnt() const;

    /// The same as active, except in a union.
    virtual bool isBookMarkedAsActive(unsigned bookId) const { return isBookActive(bookId); }
    int getMarkedBooksCnt() const;

    virtual void setEmpty();
    virtual bool isEmpty() const { return getActiveBooksCnt() == 0; }

    bool onlyLemmatizerBooksActive() const { return false; }
    bool lemmatizerBooksActive() const { return false; }

    /// Whatever their ids and titles.
    bool sameContent(const BookTable& other) const { return activation_ == other.activation_; }
    bool operator==(const BookTable&) const = default;

    /// Installed books with ids below `positions` that the section does not list get the default.
    /// False when the section lacks the title or the id.
    virtual bool load(std::string_view section, unsigned positions);
    /// Writes nothing for an uninitialised table.
    virtual bool save(std::string_view section);
    static bool bookTableExistInIni(std::string_view section);

    /// Whether the settings list the active books, or else the inactive ones.
    virtual bool markedBooksAreActive() const { return true; }
    /// The keys: the pattern of a listed book's, the title's (null when none is stored), the id's.
    virtual const char* iniMarkedBook() const { return "L%d"; }
    virtual const char* iniTableTitle() const { return "Title"; }
    static const char* iniBookId() { return "ID"; }

    static std::string userIconFileName(int id);
    /// Empty for the desk and for an uninitialised table.
    std::string userIconFileName() const;

private:
    bool loadTitleAndId(std::string_view section);

    std::vector<std::int32_t> activation_ = std::vector<std::int32_t>(kPositions);
    /// Listed names of no loaded book, kept while books are left out for the limit on open files,
    /// so that those books come back as they were listed.
    std::vector<std::string> unloaded_;
    std::string title_;
    int id_ = kUninitialized;
};

/// The books that the user works with. Its settings list the books taken *off* the desk, so a newly
/// installed book is on it.
class DeskTable : public BookTable {
public:
    static constexpr int kId = 0;

    DeskTable() { setId(kId); }

    bool markedBooksAreActive() const override;
    const char* iniMarkedBook() const override { return "Lexicon%d"; }
    const char* iniTableTitle() const override { return nullptr; }
};
