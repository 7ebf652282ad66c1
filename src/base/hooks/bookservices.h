#pragma once

#include <optional>
#include <string>

#include "base/hooks/upcall.h"

class COptionsSearch;
class ObjectPtr;

/// What the hooks and the options need of the installed books. The local database protocol
/// implements it; until then there are no books.
class BookServices : public Upcall<BookServices> {
public:
    /// The path of a book's file, from the first of the data folders that holds it.
    virtual std::string existingFileName(const char* baseName, const char* extension);

    /// The base name of the packed file system of the object's book, with its leading '*' if it
    /// is compressed. Empty when the book has none.
    virtual std::string fileSystemName(const ObjectPtr& /*object*/) { return {}; }

    /// The bytes of a file of the object's book.
    virtual std::optional<std::string> readBookFile(const ObjectPtr& /*object*/,
                                                    const char* /*name*/) {
        return {};
    }

    /// The same for the entry in the current article window.
    virtual std::optional<std::string> readFileOfShownEntry(const char* /*name*/) { return {}; }

    /// The bytes of a file in the application's own packed file system.
    virtual std::optional<std::string> readApplicationFile(const char* /*name*/) { return {}; }

    /// Makes the options' current book the search domain; false when there is no such book.
    virtual bool searchOnlyCurrentBook(const COptionsSearch& /*options*/) { return false; }
};
