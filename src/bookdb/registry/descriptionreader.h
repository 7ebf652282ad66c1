#pragma once

#include <string>
#include <string_view>

#include "bookdb/registry/lexdescription.h"

/// Fills a book from the lines of its description (docs/formats/book-description.md).
class C_LexDescription::DescriptionReader {
public:
    /// With `inNetwork` the book's files are looked for in the network data folder.
    DescriptionReader(C_LexDescription& registry, Book& book, int id, bool inNetwork)
        : registry_(registry), book_(book), id_(id), inNetwork_(inNetwork) {}

    /// Reads up to the end line. A short name that is no plain file name counts as damage.
    LoadError read(std::string_view text);

private:
    bool hasSafeShortName() const;
    void readLine(char key, std::string_view value);
    bool readVersion(std::string_view value);
    void readCollection(std::string_view name);
    void readAddress(std::string_view address);
    void readFileSystem(std::string_view value);
    void readSearchField(char key, std::string_view value);
    void readDataFile(std::string_view value);
    void readIndexFile(std::string_view value);
    void locateIndex(S_IndexFile& index) const;
    void addFullTextIndexFile(S_IndexFile keyIndex);
    void noteCdrom(const std::string& path);
    std::string resolve(TextRef name, TextRef extension = {}) const;

    C_LexDescription& registry_;
    Book& book_;
    int id_;
    bool inNetwork_;
    bool hasSearchFields_ = false;
};
