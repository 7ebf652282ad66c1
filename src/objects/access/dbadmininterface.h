#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/records/bookobject.h"

/// How the installer and the user interface administer the set of books.
class DBAdminInterface {
public:
    /// The installed books by short name, in byte order.
    using BookObjects = std::map<std::string, BookObject, std::less<>>;

    /// The instance constructed last; null when that is gone, which means that there are no books.
    static DBAdminInterface* getDBAdmin() { return dbAdmin_; }
    static void setDBAdmin(DBAdminInterface* admin) { dbAdmin_ = admin; }

    DBAdminInterface();
    DBAdminInterface(const DBAdminInterface&) = delete;
    DBAdminInterface& operator=(const DBAdminInterface&) = delete;
    virtual ~DBAdminInterface();

    /// Closes the database so that books can be added or removed. Does not nest.
    virtual bool startInstallMode() = 0;

    /// Connects again. False when install mode was not on.
    virtual bool endInstallMode() = 0;

    /// Closes the books' files so that they can be replaced.
    virtual bool closeAllFileHandles() = 0;

    /// False when no book has that id.
    virtual bool removeBook(int bookId) = 0;
    virtual bool addBook(int bookId, std::string_view descriptionFileName) = 0;
    virtual bool isUserBook(int bookId) = 0;
    virtual bool bookUpdatesExist() = 0;
    virtual const BookObjects& getBookObjects() = 0;

protected:
    /// Filled by the implementation.
    BookObjects bookObjects;

private:
    static inline DBAdminInterface* dbAdmin_ = nullptr;
};
