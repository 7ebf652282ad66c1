#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "install/dialoglogic.h"

/// Brings a book up to date from a downloaded file (docs/formats/update-package.md). The path of
/// the last file is kept in the settings.
class UpdateBooks final : public DialogLogic {
public:
    struct BookInfo {
        std::string name;
        std::string title;
    };

    /// Tells the user when no book can be updated.
    UpdateBooks();
    UpdateBooks(const UpdateBooks&) = delete;
    UpdateBooks& operator=(const UpdateBooks&) = delete;
    ~UpdateBooks();

    int showModalUIDialog() override;

    bool updatableBooksPresent() const { return !books_.empty(); }

    /// These move on to a book, and are false when there is none.
    bool getFirstBookTitle(std::string& title);
    bool getNextBookTitle(std::string& title);

    /// Makes the book current. Both are empty when there is no such book.
    std::string getBookName(int index);
    std::string getBookName() const;

    /// Makes the book current, looks up its last update and proposes a file. Always true.
    bool bookSelectionChanged(int index);

    const std::string& currentUpdateState() const { return updateState_; }
    const std::string& updateFileName() const { return fileName_; }
    static const char* updateFilter() { return "Aktualisierung (*.bup *.BUP)"; }

    /// Opens the web page with the current book's updates.
    void downloadUpdateFile() const;

    /// `doUpdate`, which also remembers the path and reports a success.
    bool updateBook(std::string_view path);

    /// Updates the book that the file belongs to, after asking if the file is not newer than the
    /// book. A failure is shown, and leaves the data folder as it was.
    static bool doUpdate(const std::string& path);

private:
    void init();
    bool moveTo(std::size_t index, std::string& title);

    std::vector<BookInfo> books_;
    std::size_t current_ = 0;
    std::string fileName_;
    std::string updateState_;
};
