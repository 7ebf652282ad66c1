#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bookdb/registry/bookfiles.h"
#include "storage/tables/languages.h"

class AbbreviationTooltip;
class C_KelvoBaseHierarchy;
class MediaIndex;
class SearchFieldList;
class ThemeStats;
class UpdateInfo;
class UserbookSorter;
class keyed_file;

/// One loaded book, as its description file (docs/formats/book-description.md) gives it.
struct LexiconSingleFileDescription {
    // Values of `activation`. A positive one is the number of the activation in force.
    static constexpr int kInactive = 0;
    static constexpr int kRemoved = -1;

    LexiconSingleFileDescription();
    LexiconSingleFileDescription(const LexiconSingleFileDescription&) = delete;
    LexiconSingleFileDescription& operator=(const LexiconSingleFileDescription&) = delete;
    ~LexiconSingleFileDescription();

    bool isActive() const { return activation > kInactive; }
    bool isRemoved() const { return activation == kRemoved; }

    /// Whether the entry point lies in the main range, whose end is included.
    bool isInMainRange(std::uint32_t entryPoint) const {
        return entryPoint >= mainStart && entryPoint - mainStart <= mainSize;
    }

    /// Appends a data file. The first one gives the main range; each later one makes the indexes
    /// that are named like the first take that one's range.
    void addDataFile(S_DataFile file);

    /// Widens the index's range by that of the first data file with the same base name.
    void setIndexStartAndEnd(S_IndexFile& index) const;

    std::string homeCollection;
    std::string rootCollection;
    std::string descriptionFile;  ///< In upper case.
    std::string descriptionPath;  ///< The same as it is on the disk.
    std::string title;
    std::string copyright;
    std::string longCopyright;
    std::string shortName;   ///< In upper case.
    std::string fileSystem;  ///< A leading '*' marks a compressed one.
    std::string specialSearch;
    std::string bookURL;
    std::string updateURL;

    bool isNetworkBook = false;
    bool hasCdromFiles = false;
    std::string cdromDrive;

    std::uint16_t id = 0;
    std::uint16_t formatVersion = 0;
    E_Language language = eDefLanguage;
    int activation = kInactive;
    std::uint32_t mainStart = 0;
    std::uint32_t mainSize = 0;

    // In file order; those of an update come last.
    std::vector<S_IndexFile> indexFiles;
    std::vector<S_DataFile> dataFiles;

    /// The update's full-text index. Known only with the QR7MX database features.
    std::string updateIndexPath;

    // Never null.
    std::unique_ptr<SearchFieldList> searchFields;
    std::unique_ptr<ThemeStats> themeStats;
    std::unique_ptr<MediaIndex> mediaIndex;

    // Null when the book has none. The hierarchy points to the update information.
    std::unique_ptr<UpdateInfo> updateInfo;
    std::unique_ptr<C_KelvoBaseHierarchy> hierarchy;
    /// The book's hierarchy file is missing or could not be loaded.
    bool hierarchyUnreadable = false;
    /// Read from the book's list of abbreviations when an entry first asks for it.
    std::unique_ptr<AbbreviationTooltip> abbreviations;
    bool abbreviationsRead = false;
    /// Shared, so that whoever sets it also says how it is deleted.
    std::shared_ptr<UserbookSorter> userbookSorter;
    /// An index of a published book that is kept open from the first search that reads it on.
    struct OpenIndex {
        std::unique_ptr<keyed_file> file;
        /// Where it was found.
        std::string path;
    };
    /// The key index, opened by the first headword search, as a book whose index does not open has
    /// no headwords; and the full-text index, which a search as it is typed reads at every
    /// keystroke. Null until then.
    OpenIndex openKeyIndex;
    OpenIndex openFullTextIndex;
};
