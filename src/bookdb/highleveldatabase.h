#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bookdb/entries/entryreader.h"
#include "bookdb/registry/lexdescription.h"
#include "objects/core/hit.h"
#include "storage/index/keyedfile.h"

class C_result_list;

/// The book database: the registry, and through it searching, reading entries and writing user
/// books. A hit names an entry by its book id and its entry point. Every operation on a hit may
/// move the registry's cursor to the hit's book.
class HighLevelDataBase : public C_LexDescription {
public:
    /// The newest one, or null. The program has one, which the local protocol owns.
    static HighLevelDataBase* current();

    HighLevelDataBase();
    ~HighLevelDataBase() override;

    // ---- User books

    bool createUserBook(TextRef title, TextRef copyright, int number,
                        bool isDefaultDatabase) override;

    // ---- Entry data. One data file is open at a time; see `EntryReader`.

    EntryReader& entryReader() { return entryReader_; }

    S_DataFile* OpenDataFile(const S_key_data& hit, bool noCompressed, FILE_ACCESS access) {
        return entryReader_.OpenDataFile(hit, noCompressed, access);
    }
    bool CloseDataFile() { return entryReader_.CloseDataFile(); }
    int readDataBuffer(S_key_data* hit, char* buffer, int size, pos_type mode,
                       std::int64_t offset = 0) {
        return entryReader_.readDataBuffer(*hit, buffer, size, mode, offset);
    }
    const char* getEntryData(S_key_data* hit) { return entryReader_.getEntryData(hit); }

    /// Whether the data file with the book's entry point 1 can be read.
    bool isDataAvailable(int id);
    /// The last entry point of the book's text, updates included; 0 when it has none.
    std::uint32_t getTextDataSize(int id);

    /// Lets go of every file that an update may replace.
    void initUpdate();

    // ---- Titles and types

    /// In the books' encoding. An entry without a title of its own gets the edition's default.
    std::string getTitle(const S_result* hit);
    std::optional<std::string> getTitleFromHierarchy(int id, std::uint32_t entryPoint);
    /// Read from the entry's text; only with the QR7MX database features.
    std::optional<std::string> titleFromUtf(int id, std::uint32_t entryPoint);
    static const char* getEntryTitle(const S_result*) { return nullptr; }

    /// A `DataType`, or a special file's own type. Completes the type of a hit that has none.
    int get_data_type(S_key_data* hit);
    int getDataType(int id, std::uint32_t entryPoint);
    bool HasASoundDocument(S_key_data* hit) { return get_data_type(hit) == kSoundData; }
    bool isCollection(const S_result* hit);
    /// Whether it lies outside the current book's main range.
    bool isSpecialEntryPoint(std::uint32_t entryPoint) const {
        return !Lexicon().isInMainRange(entryPoint);
    }

    std::string getCopyright(TextRef shortName);
    /// The short text when the book has no long one.
    std::string getLongCopyright(TextRef shortName);
    std::string getBookTitle(TextRef shortName);
    std::string getLongBookTitle(TextRef shortName) { return getBookTitle(shortName); }

    // ---- The table of contents

    /// These append to `list`, which they create when it is null. They are false for a book without
    /// a hierarchy, except that a user book has a root. For a node that does not exist, and for
    /// the children of a leaf, `list` is not touched.
    bool getRoot(int id, std::unique_ptr<C_result_list>& list);
    bool getChildren(const S_result* node, std::unique_ptr<C_result_list>& list);
    bool getParents(const S_result* node, std::unique_ptr<C_result_list>& list);

    /// The neighbours in the book's order, passing over objects and sounds. False, with a null
    /// result, at either end. `from` may be the hit that the result holds.
    bool getNextEntry(const S_result* from, HitPtr& next);
    bool getPrevEntry(const S_result* from, HitPtr& previous);

    /// The document at the entry point, or the last one before it.
    bool getObjectByOffset(int id, std::uint32_t entryPoint, HitPtr& found);

private:
    void releaseDataFile() override { CloseDataFile(); }

    EntryReader entryReader_{*this};

    /// The index being searched or written, and the current book's update index.
    keyed_file mainIndex_;
    keyed_file updateIndex_;
};
