#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Books as their authors write them: samples/README.md describes the notation. All texts here are
/// UTF-8.
namespace bookmaker {

/// File contents by file name.
using Files = std::map<std::string, std::string>;

enum class EntryKind { kPreface, kArticle, kAlias, kPicture };

struct EntrySource {
    EntryKind kind = EntryKind::kArticle;
    std::string title;
    /// Entry markup, with shorthands in double brackets and an empty line between paragraphs.
    std::string text;
    /// Of an alias: the title of the article that it stands for. Of a picture: its file.
    std::string target;
    /// Of a picture: its rights notice.
    std::string rights;
    /// "NAME;value", as the indexes hold them behind a '!'.
    std::vector<std::string> fields;
};

struct BookSource {
    std::string name;
    int id = 0;
    std::string title;
    std::string copyright;
    std::string address;
    std::string updateAddress;
    bool hasWordPositions = true;
    /// The 'G' and 'g' lines of the book's description.
    std::vector<std::string> fieldLines;
    /// "abbreviation::expansion".
    std::vector<std::string> abbreviations;
    std::vector<EntrySource> entries;
    /// Pictures and sounds for the book's packed file system.
    Files packedFiles;
    /// Files that lie beside the book, such as its icons.
    Files looseFiles;
};

/// What has changed in a book since it was published.
struct UpdateSource {
    /// The book's.
    std::string name;
    /// "2026-03-01".
    std::string date;
    std::vector<std::string> hiddenTitles;
    /// One with a title that the book has takes that entry's place.
    std::vector<EntrySource> entries;
};

/// Both are empty when a line makes no sense; `error` then names it.
std::optional<BookSource> parseBookSource(std::string_view text, std::string& error);
std::optional<UpdateSource> parseUpdateSource(std::string_view text, std::string& error);

}  // namespace bookmaker
