#pragma once

#include <optional>
#include <string>

#include "base/strings/textref.h"
#include "objects/core/objectptr.h"

/// The entry editor without its widgets: stores a new entry in a user dictionary, or changes one.
class UtfEditLogic {
public:
    /// `object` is the entry to change, or the dictionary for a new one. For anything else a new
    /// entry goes into the first user dictionary.
    explicit UtfEditLogic(const ObjectPtr& object = {});
    virtual ~UtfEditLogic() = default;

    /// The entry that is being changed or has just been created, else the empty handle.
    ObjectPtr userbookEntry() const { return entry_; }

    /// The dictionary, or the folder in one, that has the entry or will get it.
    const ObjectPtr& userbook() const { return userbook_; }

    static bool getFirstUserBook(ObjectPtr& book);

    /// Whether it is a text of a user dictionary, whoever may change that.
    static bool canEdit(const ObjectPtr& object);

    /// Title and text are markup. Both check the user's rights, and tell the user of any failure.
    bool createUserBookEntry(TextRef title, TextRef text, const ObjectPtr& book);
    bool replaceUserBookEntry(TextRef title, TextRef text);

    /// The local time as "99/12/31 23:59:58".
    static std::string getDateAndTime();

    // ---- Importing a text (textimport.cpp)

    /// The file's text in UTF-8, read as Unicode or else as Windows-1252, with line feeds between
    /// the lines. Every character is as in the file: the caller decides what cannot be stored.
    /// Empty when the file cannot be read.
    static std::optional<std::string> loadText(TextRef path);
    static bool isHTML(TextRef text);
    static bool isANSIText(TextRef) { return true; }
    static std::string convertToHTML(TextRef text);

    /// An empty line, or a hyphen at the end of a line, starts a paragraph.
    static std::string convertANSIToHTML(TextRef text);

protected:
    void setUserbook(ObjectPtr book) { userbook_ = std::move(book); }

    /// The text is Latin-1.
    virtual void errorMessage(TextRef text) = 0;
    virtual void updateDisplayedUserBooks() = 0;

private:
    bool reportFailure();

    ObjectPtr entry_;
    ObjectPtr userbook_;
};
