#pragma once

#include <string>

#include "base/strings/textref.h"

class ObjectPtr;

/// Writes a user dictionary into one file, and makes a new dictionary of such a file
/// (docs/formats/user-book-export.md). Nothing here checks a right or shows a message.
class BookExport {
public:
    BookExport() = delete;

    /// After a failure an earlier file of that name is still there, unchanged. The title is in the
    /// books' encoding.
    static bool exportBook(TextRef path, const ObjectPtr& book);
    static bool exportBook(TextRef path, TextRef bookName, TextRef title, TextRef copyright);

    /// Both texts as plain Latin-1 without control characters. False, with both empty, unless the
    /// file is whole.
    static bool importBookInfo(TextRef path, std::string& title, std::string& copyright);

    /// To be called in install mode, for an index that is free. The texts are Latin-1.
    static bool importBook(TextRef path, int index, TextRef title, TextRef copyright);
    static bool importBook(TextRef path, TextRef baseName, int index, TextRef title,
                           TextRef copyright);
};
