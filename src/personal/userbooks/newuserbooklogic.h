#pragma once

#include <functional>

#include "base/strings/textref.h"

/// Creates a user dictionary, empty or from an export file. Its index is also its symbol. Texts are
/// Latin-1. The user is told of every failure.
class NewUserBookLogic {
public:
    virtual ~NewUserBookLogic() = default;

    static constexpr int maximumUserBooks() { return 10; }
    static bool isUserBookInstalled(int index);

    /// Whether it was removed during this run.
    static bool isUserBookUninstalled(int index);

    bool verifyInput(TextRef title, TextRef copyright, int index);

    /// Both load all books anew. Neither replaces a dictionary that is installed; the files of one
    /// that has only dropped out of the book list go into a safety copy first.
    bool installUserBook(TextRef title, TextRef copyright, int index);
    bool importUserBook(TextRef path, TextRef title, TextRef copyright, int index);

protected:
    virtual void errorMessage(TextRef text) = 0;

private:
    bool createInInstallMode(int index, const std::function<bool()>& create);
};
