#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/strings/textref.h"
#include "bookdb/registry/bookdescription.h"
#include "bookdb/registry/bookids.h"

class BookTable;
class C_Phonem;
class C_Suffix;

/// Why the last description could not be loaded.
enum class LoadError { None = 0, NotReadable = 2, NoEndLine = 4, Incompatible = 665 };

/// The bits of the mask that says which books a walk admits. Ids 1 to 5 pass every mask.
enum BookKinds : int {
    kLocalDefaultDatabases = 1,
    kNetworkDefaultDatabases = 2,
    kLocalUserBooks = 4,
    kNetworkUserBooks = 8,
    kLocalPublishedBooks = 16,
    kNetworkPublishedBooks = 32,
    kAllBookKinds = -1,
};

/// The registry of the installed books.
///
/// A cursor names the current book. Whatever takes a book's id or short name and is not const
/// moves the cursor to that book, or to the first one when there is no such book. Short names are
/// trimmed and compared without case.
class C_LexDescription {
public:
    using Book = LexiconSingleFileDescription;
    using IndexFileIterator = std::vector<S_IndexFile>::iterator;

    /// As a book id, where that is allowed.
    static constexpr int kCurrentBook = -1;
    static constexpr int kNoBook = -1;

    /// The newest registry, or null. The program has one, which the local protocol owns.
    static C_LexDescription* current();

    C_LexDescription();
    C_LexDescription(const C_LexDescription&) = delete;
    C_LexDescription& operator=(const C_LexDescription&) = delete;
    virtual ~C_LexDescription();

    /// Writes the description and the files of a user book. For the default database it must
    /// leave every index and data file that exists as it is.
    virtual bool createUserBook(TextRef title, TextRef copyright, int number,
                                bool isDefaultDatabase) = 0;

    // ---- The cursor

    /// The current book; an empty description, with id 0, when there is none.
    Book& Lexicon();
    const Book& Lexicon() const;
    static Book& emptyLexicon();

    bool PositionToLexicon(TextRef shortName);
    bool PositionToLexicon(int id);
    /// `kNoBook` when no book has the name.
    int GetLexId(TextRef shortName);

    /// These move the cursor only when they find the book.
    bool LexiconAlreadyExists(int id);
    bool LexiconAlreadyExists(TextRef descriptionPath);

    /// Puts the cursor on the first book; false when there is none.
    bool resetLexiconList();

    /// Null when there is no such book. The cursor stays where it is.
    Book* findBook(int id) const;
    Book* findBook(TextRef shortName) const;

    /// In load order, removed books included. A description lives until `UnloadLexicons`.
    const std::vector<std::unique_ptr<Book>>& books() const { return books_; }
    int loadedCount() const { return static_cast<int>(books_.size()); }
    /// Listed books that the limit on open files left out of the last reading of the lists.
    int leftOutCount() const { return leftOut_; }

    /// The book that the file belongs to: the one being loaded, else the loaded book that names
    /// it. Null when none does.
    const Book* bookOwningFile(std::string_view path) const;

    // ---- Where a book's files are

    /// The first place where the file can be read: the network folder if asked, the user's "DATA",
    /// the installation's `folder` or "DATA", then those two roots themselves. When it is nowhere,
    /// its name in the installation. An absolute name is not looked for.
    static std::string getExistingFileName(TextRef name, TextRef extension = {},
                                           TextRef folder = {}, bool inNetwork = false);
    struct ExistingFile {
        std::string path;
        bool readable = false;
    };
    /// The same, and whether the file was found readable there. An absolute name is asked about.
    static ExistingFile findExistingFile(TextRef name, TextRef extension = {}, TextRef folder = {},
                                         bool inNetwork = false);
    static std::string getExistingNetworkFileName(TextRef name, TextRef extension = {},
                                                  TextRef folder = {});

    // ---- The book list (docs/formats/book-list.md)

    /// The name of this station's list.
    static const char* CollectionFile();

    /// Loads the default database, the books of the list, inactive, and then those of the network
    /// list that it names. Books that cannot be loaded are skipped. False when there is no list.
    bool GetLexiconCollection(TextRef list, TextRef networkFolder = {}, bool nested = false);

    /// Creates a missing station list, from the one of the older layout if there is one. False
    /// when the data folder cannot be created.
    static bool createMLFileIfNecessary(TextRef list, const std::string& path);

    /// Appends "<id> <description file>" to the station's list, unless that book is installed. It
    /// is loaded when the list is next read.
    bool AddLexicon(TextRef line);

    /// Deletes the book's line and its files. The book stays loaded, marked as removed.
    bool RemoveLexiconFiles(TextRef shortName);

    /// Both first read the station's list when no book is loaded; -1 when there is still none.
    int getBookCount();
    int getUpdateableBookCount();

    /// Append "<short name> <title>" for each book and answer the vector's size; -1 without books.
    int SetDescriptions(std::vector<std::string>& descriptions, bool shortNamesOnly);
    int SetUpdateableDescriptions(std::vector<std::string>& descriptions);

    // ---- Loading and unloading

    /// Reads one description. True when the book was added; the cursor is then on the first book.
    bool LoadLex(TextRef descriptionFile, int id, bool activated, TextRef networkFolder = {});
    LoadError loadError() const { return loadError_; }

    /// Loads the personal-data book, creating what is missing of it. Acts once until unloaded.
    void LoadDefaultDatabase();
    static int defaultDatabaseId();
    static const char* defaultDatabaseLDFileName();
    static const char* defaultDatabaseName();

    /// Loads the book's update information and adds the update's files to the book. True when the
    /// book has update information afterwards. The second form reloads.
    bool loadUpdateInfo(Book& book, bool addFulltextIndex, bool reload);
    bool loadUpdateInfo(TextRef shortName);

    /// Takes the data and index files from every book, closes its hierarchy and lets go of the
    /// lexica read.
    void closeFiles();
    /// Forgets the books, but neither the network connection nor the kind of search domain.
    bool UnloadLexicons();

    // ---- Which books a search walks

    /// Answers the previous value.
    bool activateAllLexicons(bool all);
    bool activate(Book& book);
    bool ActivateLexicon(TextRef shortName);
    bool DeactivateLexicon(TextRef shortName);
    bool activateBook(int id, bool active);
    /// Only this book counts as active. The empty name stands for the desk.
    bool ActivateOneLexicon(TextRef shortName);
    /// Exactly the table's books are active; those that cannot be are taken off the table.
    bool activateBookTable(BookTable* table);
    void ActivateDefaultDBs() { includeDefaultDatabases_ = true; }
    void DeactivateDefaultDBs() { includeDefaultDatabases_ = false; }

    /// These look at the books' own activation, whatever the search domain is.
    bool isActiveBook(int id);
    bool AnyLexActive() const;
    int activeCount() const { return activeCount_; }

    /// Takes an `IndexType`. Answers the previous type for the two switching requests.
    int ActivateIndexType(int type);
    int activeIndexType() const { return activeIndexType_; }

    /// Walk the cursor over the active books that the mask of `BookKinds` admits:
    ///
    ///     for (bool more = getFirstActiveLexicon(kinds); more; more = getActiveLexicon(kinds))
    ///
    /// `getNextActiveLexicon` stays on the current book if that qualifies.
    bool getFirstActiveLexicon(int kinds = kAllBookKinds);
    bool getActiveLexicon(int kinds = kAllBookKinds);
    bool getNextActiveLexicon(int kinds = kAllBookKinds);

    /// The same over the current book's index files of the active type. The cursor must be on the
    /// same book at every step.
    bool getFirstActiveIndexFile(IndexFileIterator& position);
    bool getActiveIndexFile(IndexFileIterator& position);
    bool getNextActiveIndexFile(IndexFileIterator& position);

    /// The book's first index file of that type.
    bool FindIndexFile(IndexFileIterator& position, int id, int type);

    /// The first key index of a published book, or its first full-text index, opened by the first
    /// search that asks for it and open from then on, so that a keystroke neither opens nor reads
    /// it anew. Null for any other index, and where the book has none or it does not open.
    static const Book::OpenIndex* keptIndex(Book& book, const S_IndexFile& file);
    static keyed_file* keptKeyIndex(Book& book);

    // ---- Data files

    /// The first data file that holds the entry point, or null. Valid until an update is loaded.
    S_DataFile* FindDataFile(std::uint32_t entryPoint, int id);
    static S_DataFile* FindDataFile(std::uint32_t entryPoint, Book& book);
    int getSpecialDataType(std::uint32_t entryPoint, int id);
    bool isInvisibleInHierarchy(std::uint32_t entryPoint, int id);

    /// No book is on a medium that could be missing, so there is never a reason to try again.
    static bool IsLexiconAccessible(TextRef /*shortName*/) { return true; }
    static bool OpenFileError(bool /*mayRetry*/) { return false; }

    /// Whether the name begins with '*', which is removed.
    static bool isCompressedFileSystem(std::string& name);

    static bool IsCompressedFile(const S_DataFile* file) { return file->isCompressed(); }
    static bool IsCompressedFile(int handle) { return handle >= kFirstCompressedHandle; }

    /// Opens are counted, and share one handle and one position. All answer -1 on failure.
    int OpenCompressedFile(S_DataFile* file);
    int ReadCompressedFile(int handle, void* buffer, std::size_t size);
    int WriteCompressedFile(int handle, const void* bytes, std::size_t size);
    int SeekCompressedFile(int handle, std::int64_t offset, int origin);
    int CloseCompressedFile(int handle);
    /// Gives back the descriptors of all compressed files until they are opened again.
    void closeCompressedFiles();

    // ---- About one book. Texts are empty and objects null when it is not loaded.

    std::string getDBName(int id);
    /// A negative id is the current book.
    std::string GetShortLexName(int id);
    std::string GetFileSystemName(int id);
    std::string GetSpecialSearchSpecs(int id);
    std::string getBookspecificURL(TextRef shortName);
    std::string getBookspecificUpdateURL(TextRef shortName);
    /// With -1, the registry's: "<name> @ <short name>" of the first book that has one.
    std::string GetHomeCollection(int id = -1);
    std::string GetRootCollection(int id = -1);

    C_KelvoBaseHierarchy* hierarchy(int id = kCurrentBook);
    AbbreviationTooltip* abbreviationTooltip(int id = kCurrentBook);
    UserbookSorter* getUserbookSorter(int id);
    /// Of the current book; never null. It is read on first use.
    MediaIndex* getMediaIndex();

    /// Also true for a book that is not loaded.
    bool IsRemovedLexicon(int id);
    bool isValidLexID(int id);
    static bool isUserLexicon(int id) { return bookid::isUserBook(id); }
    bool isTesmar3(int id = kCurrentBook);
    bool isInMainBookSection(int id, std::uint32_t entryPoint);
    bool isQR7Media(int id, std::uint32_t entryPoint);

    // ---- About all books

    int commercialBooksInstalled() const;
    /// An administrator's user books are the network ones.
    int userBooksInstalled(bool includeUnnumbered) const;
    int netUserBooksInstalled(bool includeUnnumbered) const;
    bool isUserBookInstalled(int number);
    int networkBookCount() const;
    int booksWithoutHierarchy() const { return booksWithoutHierarchy_; }

    /// Whether a book list has named a network data folder.
    bool networkFolderConnected() const { return networkFolderConnected_; }

    /// The search driver sets their language book by book.
    C_Phonem& phonemRules() { return *phonemRules_; }
    C_Suffix& suffixRules() { return *suffixRules_; }

    /// Shows a built-in text, its "%s" filled with the arguments. True for OK and Yes.
    static bool MyDialogBox(unsigned messageId, unsigned flags, const char* first = nullptr,
                            unsigned captionId = 0, const char* second = nullptr);

protected:
    /// Called before data files go away or change: no handle of theirs may be used afterwards.
    virtual void releaseDataFile() {}

private:
    class DescriptionReader;

    /// Smaller handles are descriptors of the operating system.
    static constexpr int kFirstCompressedHandle = 0x7FFF0000;

    Book* position(int id) { return PositionToLexicon(id) ? &Lexicon() : nullptr; }
    Book* position(TextRef name) { return PositionToLexicon(name) ? &Lexicon() : nullptr; }
    Book* positionOrCurrent(int id) { return id == kCurrentBook ? &Lexicon() : position(id); }
    bool moveCursorTo(const Book* book);
    bool countsAsActive(const Book& book) const;
    bool livesInNetworkFolder(const Book& book) const {
        return networkFolderConnected_ && book.isNetworkBook;
    }

    /// The lists read so far, and the books that the limit on open files left out of them.
    struct ListWalk {
        std::vector<std::string> visited;
        int leftOut = 0;
    };
    bool readBookList(TextRef list, TextRef networkFolder, ListWalk& walk);
    void followNetworkLine(const std::string& list, ListWalk& walk);
    void initLoad();
    void finishLoadLexicon(Book& book, int id);
    void addUpdateFiles(Book& book, bool addFulltextIndex);
    void closeForGood(S_DataFile& file);
    S_DataFile* FindCompressedDataFile(int handle) const;

    /// Tells that a book's file cannot be opened. With the QR7MX database features that is fatal.
    static void reportUnreadable(const std::string& path);
    /// The same, never fatal, for a description in the network folder.
    static void reportUnreadable(const std::string& name, const std::string& networkFolder);
    /// Tells the administrator, once in the life of the newest registry, that a file of a
    /// network dictionary in the own folder is passed over for the one in the installation.
    static void tellOfPassedOverCopy(const std::string& own, const std::string& installed);

    std::unique_ptr<C_Phonem> phonemRules_;
    std::unique_ptr<C_Suffix> suffixRules_;

    std::vector<std::unique_ptr<Book>> books_;
    /// The first book loaded with each id: a keystroke asks for every active book by id.
    std::unordered_map<int, Book*> bookOfId_;
    /// While `LoadLex` reads it, and not yet in `books_`.
    const Book* loading_ = nullptr;
    /// Into `books_`; its size when there is no current book.
    std::size_t cursor_ = 0;

    std::string homeCollection_;
    std::string rootCollection_;
    bool networkFolderConnected_ = false;
    bool toldOfPassedOverCopy_ = false;
    int leftOut_ = 0;
    bool languagesLoaded_ = false;
    bool defaultDatabaseLoaded_ = false;
    int booksWithoutHierarchy_ = 0;
    LoadError loadError_ = LoadError::None;
    int nextCompressedHandle_ = 1;

    bool activateAll_ = true;
    bool includeDefaultDatabases_ = true;
    int singleBookId_ = kNoBook;
    int activeCount_ = 0;
    int nextActivationNumber_ = 1;
    int activeIndexType_ = kKeyIndex;
};
