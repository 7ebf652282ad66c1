#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bookdb/driver/searchdriver.h"
#include "bookdb/entries/entryreader.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/userbook/writehandle.h"
#include "objects/core/hit.h"
#include "search/fields/searchfieldlist.h"

class C_result_list;

/// The book database: the registry, and through it searching, reading entries and writing user
/// books. A hit names an entry by its book id and its entry point. Every operation on a hit may
/// move the registry's cursor to the hit's book.
class HighLevelDataBase : public C_LexDescription {
public:
    /// The entry point of a user book's root.
    static constexpr std::uint32_t kUserBookRoot = 1;

    /// The newest one, or null. The program has one, which the local protocol owns.
    static HighLevelDataBase* current();

    HighLevelDataBase();
    ~HighLevelDataBase() override;

    // ---- Where to search. The results are the registry's.

    bool setSearchDomainToAllBooks() { return activateAllLexicons(true); }
    bool setSearchDomainToLexiconCollection(BookTable* table) { return activateBookTable(table); }
    bool SetSearchDomainToOneLexicon(TextRef shortName) { return ActivateOneLexicon(shortName); }

    /// The next search finds only entries among these hits. A simple search without hits passes
    /// the restriction on to the one after it.
    void SetSearchDomainOneSearchResult(std::shared_ptr<const C_result_list> hits) {
        searchDriver_.restrictTo(std::move(hits));
    }

    // ---- Searching. A query is in the books' encoding and may carry its options.
    //
    // `list` ends up null when nothing is found or an index cannot be opened. A query that does
    // not parse leaves it alone, unless the options ask for the entries with bookmarks or remarks.

    /// One hit for each entry: by relevance if the options ask for that in a full-text search, else
    /// by book and entry point. Pass a null list: one that is given only gets hits of books 1 to 5.
    void set_search_values(std::unique_ptr<C_result_list>& list, TextRef query,
                           const SearchMode& mode = {}) {
        searchDriver_.search(list, query, mode);
    }

    /// In the key indexes alone, by book and entry point. Adds to a list that is given.
    void simpleSearch(std::unique_ptr<C_result_list>& list, TextRef query) {
        searchDriver_.simpleSearch(list, query);
    }

    /// Makes `list` the alphabetical list of headwords from the query's text on.
    void prepareIncrementalSearch(std::unique_ptr<C_result_list>& list, TextRef query, int lines,
                                  int smartLevel) {
        searchDriver_.prepareIncrementalSearch(list, query, lines, smartLevel);
    }

    /// Every search here is complete when it returns, so there is never one to go on with.
    static bool continue_search(const C_result_list*) { return false; }
    static int continue_set_search_values(C_result_list*, bool /*finish*/, bool /*abort*/) {
        return 0;
    }
    static int finishSetSearchValues(int /*count*/, TextRef /*textFile*/) { return 0; }

    /// 0 for null.
    static int get_res_cnt(const C_result_list* list);
    /// A new hit for that number, from 1; null when there is none. Only a list of headwords has a
    /// `text` to give.
    static HitPtr set_position(const C_result_list* list, int number, std::string* text = nullptr);
    static int get_lexicon_id(const S_result* hit) { return hit->bookId(); }
    static bool equal_id(const S_result* left, const S_result* right) { return *left == *right; }

    /// In the current book; the entry point itself when its media index does not know it.
    int findVirtualMediaEntrpt(int entryPoint);

    /// No index stays open between two operations, so this closes the data file.
    void CloseDB() { CloseDataFile(); }

    // ---- User books. They are numbered from 0; -1 is the one without a number.

    /// Writes the files and, except for the default database, the line in the book list, with
    /// which the book is loaded next time. False for the number of a book that is loaded.
    bool createUserBook(TextRef title, TextRef copyright, int number,
                        bool isDefaultDatabase) override;

    /// The two steps that an imported book needs, which brings its other files along.
    static bool createLDFile(TextRef baseName, TextRef shortName, TextRef title, TextRef copyright);
    bool addUserBookToDB(int number, TextRef baseName);

    /// Loads the local user books that lie in the user's folder although the list does not name
    /// them: the list is the data directory's, and a home brought from another machine or account,
    /// or a data directory named anew, has not got their lines. A network administrator's are
    /// loaded from the network's list alone.
    void loadUnlistedUserBooks();

    /// These depend on whether the station is the network administrator.
    static std::string getUserBookName(int number);
    static int getUserBookLexId(int number);

    /// Creates a personal database of the layout with object files, and lists it as book 2.
    bool Create(TextRef name, TextRef copyright, TextRef home, TextRef shortName);

    /// Deletes the files and the book-list line of any book; false when it is not loaded.
    bool RemoveLexicon(TextRef shortName);

    // ---- The records of user books. Every write is complete, or false.

    /// Starts a record at the end of the file that `type`, a `UserDataKind`, names. Null when the
    /// book has no such file or it is full. `hit` then stays as it is, else it gets the new record.
    std::unique_ptr<WriteHandle> init_write(int bookId, int type, HitPtr* hit = nullptr);
    static bool write_data(WriteHandle& handle, std::string_view bytes);
    /// At the handle's entry point, which must lie in the handle's file.
    bool overwrite_data(WriteHandle& handle, std::string_view bytes);
    /// False when the system reports a late write error. A handle may also just be dropped.
    static bool end_write(std::unique_ptr<WriteHandle> handle);

    /// Marks the record of that length as deleted and blanks it.
    bool removeData(const S_key_data& hit, std::int64_t length);
    /// The same for an entry, whose keys go too.
    bool remove(const S_key_data& hit, std::int64_t length);

    // ---- The keys of user books. A hit names the book whose key index is meant.

    /// Adds a key that points to the handle's `key`. Without a book id, in the handle's book.
    bool write_key(const WriteHandle& handle, std::string_view key, int indexType = kKeyIndex,
                   int bookId = kNoBook);
    bool write_key(const S_key_data& hit, std::string_view key);
    /// The hit takes the place of all that the key pointed to. A new key is added.
    bool overwrite_key(const S_key_data& hit, std::string_view key);

    /// Sets the hit's data type and entry point to those that the key points to first.
    bool find_key(S_key_data& hit, std::string_view key);

    /// Removes one record that points to the hit's entry point: of the key as it is given, else of
    /// its upper-case form.
    bool RemoveKey(const S_key_data& hit, std::string_view key);
    bool RemoveAllKeys(const S_key_data& hit);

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

    /// In the books' encoding. An entry of a book that its hierarchy lists under no title takes
    /// the title from its own text; one without a text gets the edition's default.
    std::string getTitle(const S_result* hit);
    std::optional<std::string> getTitleFromHierarchy(int id, std::uint32_t entryPoint);
    /// Read from the entry's text; only with the QR7MX database features.
    std::optional<std::string> titleFromUtf(int id, std::uint32_t entryPoint);
    /// Read from the entry's text, in any edition.
    std::optional<std::string> titleFromEntryText(int id, std::uint32_t entryPoint);
    /// Whether the book's hierarchy is missing or could not be loaded, or has been found damaged
    /// since.
    bool hasDamagedHierarchy(int id) const;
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

    // ---- The themes of the current book; see `SearchFieldList` and `ThemeStats`

    SearchFieldList::Range getWissenSearchFields();
    std::string getThemeTitle(int theme) const;
    void insertThemeStatisticItem(int theme);
    void saveThemeStatistics();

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
    SearchDriver searchDriver_{*this};
};
