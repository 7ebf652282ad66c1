#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/hooks/updateservices.h"
#include "objects/access/dbadmininterface.h"
#include "objects/access/localprot.h"
#include "protocol/collections/collectiontype.h"
#include "search/fields/searchfieldlist.h"

class AbbreviationTooltip;
class C_FileSystem;
class HighLevelDataBase;
class keyed_file;
class ObjectListSorter;
class RStringArray;
struct LDBDataFD;
struct LDBListFD;
struct LexiconSingleFileDescription;
enum eSearchRangeType : int;

/// Presents the book database as objects: the hyper root with its special collections, the books
/// with their chapters and entries, and the user's own objects.
///
/// The object factory makes the one instance when the root is first asked for. An id is a number or
/// a name, then "@" and a book's short name; its case never matters (docs/formats/object-ids.md).
/// Static operations that need books answer "none" while there is no instance.
class LocalDatabaseProt : public LocalProt, public DBAdminInterface {
public:
    using CollectionType = ::CollectionType;
    using enum ::CollectionType;

    /// Keeps an update from starting while it lives.
    class DatabaseLock {
    public:
        explicit DatabaseLock(LocalDatabaseProt& protocol) : protocol_(protocol) {
            ++protocol_.useCount_;
        }
        DatabaseLock(const DatabaseLock&) = delete;
        DatabaseLock& operator=(const DatabaseLock&) = delete;
        ~DatabaseLock() { --protocol_.useCount_; }

    private:
        LocalDatabaseProt& protocol_;
    };

    /// The line that marks the records which are made up from a book, not stored.
    static constexpr std::string_view KelvoBaseAttribute = "KelvoBaseType=";

    /// The book database; null while there is no instance.
    static inline HighLevelDataBase* LocalDB = nullptr;

    /// The newest instance, or null.
    static LocalDatabaseProt* GetProtocol() { return pProtocol; }

    // ---- The connection (connection.cpp)

    /// Takes "hglocal://" and a book list, or the description of one book. A failure shows in the
    /// error code.
    explicit LocalDatabaseProt(std::string_view connectString);
    ~LocalDatabaseProt() override;

    /// Loads the books anew.
    bool connectToDatabase(std::string_view connectString = {});
    /// Loads one more description.
    bool connectToLDB(std::string_view descriptionName);
    bool useConnection(std::string_view id) override;

    /// Creates a database with its root record, and connects to it.
    static bool Create(std::string_view title, std::string_view copyright, std::string_view name,
                       std::string_view shortName);

    bool startInstall();
    /// Leaves install mode even when the books cannot be loaded again, which answers false.
    bool endInstall();
    bool startInstallMode() override { return startInstall(); }
    bool endInstallMode() override { return endInstall(); }
    bool closeAllFileHandles() override;

    /// Nothing is opened, searched or read while an update is in progress.
    bool isUpdateCurrentlyPossibleAndLock();
    void startUpdate() { updateInProgress_ = true; }
    void endUpdate() { updateInProgress_ = false; }

    /// Local books have no passwords.
    static bool validatePassword(std::string_view, std::string_view) { return false; }
    static RString enCrypt(std::string_view text) { return text; }
    virtual void OnGuiLanguageChanged() {}

    // ---- The hyper root and the special collections (collections/)

    static bool isHyperRoot(std::uint32_t id) { return id == 0; }
    static bool isHyperRoot(const ObjectPtr& object);
    /// Only for the forms without a database name.
    bool isHyperRoot(std::string_view id) override;
    bool isHyperRootChild(std::uint32_t id) const;
    bool isHyperRootChild(std::string_view name) const;

    /// The first of the collections when none matches.
    const PredefinedCollection& hyperRootChild(CollectionType type) const;
    const PredefinedCollection& hyperRootChild(std::uint32_t id) const;
    const PredefinedCollection& hyperRootChild(std::string_view name) const;

    /// In either form an id for `makeObjectById`.
    RString hyperRootChildName(CollectionType type, bool withDatabaseName) const;
    RString idOf(SpecialCollection collection) override;

    /// The special collection that the object is or belongs to; `NONE` without an object.
    static CollectionType kelvoDocType(const ObjectPtr& object);
    /// Whether the object is a special collection itself.
    bool isSpecialCollection(const ObjectPtr& object) const;

    /// A title that stands for a message text.
    static RString langRes(unsigned messageId);

    Object makeHyperRoot();
    Object makeHyperRootChild(const PredefinedCollection& child);
    bool getHyperRootChildren(LDBListFD& list) const;
    bool getChildrenOfHyperRootChild(const ObjectPtr& object, const PredefinedCollection& child,
                                     LDBListFD& list);

    // ---- Ids (records/objectids.cpp, records/lookup.cpp)

    RString getObjectInfo(std::string_view id) override;
    /// On a client, the objects of the network user books, which the administrator writes.
    bool mayChangeElsewhere(const ObjectPtr& object) override;

    /// Null when the id names no installed book.
    static HitPtr GetResultID(std::string_view id);
    HitPtr hitOfId(std::string_view id) override { return GetResultID(id); }
    /// Prepares the reading of a record's "Path=". False for a path of an unknown kind.
    static bool GetResultID(std::string_view book, std::string_view path, LDBDataFD& descriptor);
    /// The first stored object with that "Name=".
    static HitPtr GetFirstCollID(std::string_view nameId);

    /// In upper case; empty when there is none.
    static RString getDBName(std::string_view id) { return databaseNameOf(id); }
    static RString getDBName(const ObjectPtr& object);
    /// Without `fromStart` the text is a whole attribute line.
    static RString stripDBName(std::string_view id, bool fromStart);

    /// -1 for a book that is not installed. Moves the registry's cursor.
    static int getLexId(std::string_view shortName);
    static int getLexId(const ObjectPtr& object);

    /// Sets type, book and entry point of `key`, which may be null. False for an unknown book.
    static bool OID2RecordData(std::string_view id, S_key_data* key);

    /// Adds the database's name to the ids in a stored record.
    static void globalizeObject(std::string& record, std::string_view database, bool dropParents);

    /// The form that an id has inside an index key, and back.
    static RString encodeGlobalOID(std::string_view id);
    static RString decodeGlobalOID(std::string_view id);

    /// Removes blanks only.
    static RString trimLine(std::string_view text, bool leading, bool trailing);

    // ---- Records (records/)

    /// The record of a hit's object; empty when there is none. A stored object gives its newest
    /// version. Without `keepPlainEntry`, a media link gives an anchor's record.
    Object GetObject(HitPtr& hit, bool dropParents, bool keepPlainEntry);
    Object recordOfHit(HitPtr& hit) override { return GetObject(hit, true, false); }

    /// What the titles of one book's listed entries depend on, found once for a run of its rows.
    struct ListedBook {
        int id = -1;
        /// Null where the record alone can tell the titles of the book's entries.
        const LexiconSingleFileDescription* description = nullptr;
        bool keepsStoredTitles = false;
    };

    /// The title that the record of an entry would give, from the title that its book's table of
    /// contents stores for it; empty where only the record can tell. `book` holds what is known of
    /// the book of the previous row, and is found again when the hit lies in another.
    std::string titleOfListedEntry(const S_result& hit, std::string_view storedTitle,
                                   ListedBook& book) const;

    /// The record that is stored at the hit's entry point, however long it is.
    static Object GetObjectFromDatabase(const S_result& hit, std::string_view database,
                                        bool dropParents);

    /// The number in the object's id; 0 when that names no book.
    static std::uint32_t getEntryPoint(const ObjectPtr& object);
    /// The entry that an alias leads to; any other object itself.
    static ObjectPtr getRealObject(const ObjectPtr& object);
    static HitPtr getResultIDOfRealEntry(const ObjectPtr& object);
    static bool isKelvoBaseObject(const ObjectPtr& object);

    // ---- Lists and data (opening.cpp, data/)

    std::unique_ptr<BaseFD> open(const ObjectPtr& object, OpenMode mode,
                                 std::string_view argument) override;
    bool close(std::unique_ptr<BaseFD> descriptor) override;

    /// Only the first hits of a list get their objects at once.
    bool getList(BaseFD& descriptor, long maximum, ObjectList& list) override;
    void receiveObjects(LDBListFD& descriptor, ObjectList& list, bool filterAnchors,
                        long maximum) const;

    /// In a text, carriage returns arrive as line feeds. A text of no stated size leaves the
    /// buffer's last byte to a terminator.
    long getData(BaseFD& descriptor, std::span<char> buffer) override;
    long putData(BaseFD& descriptor, std::string_view data) override;
    long getDataSize(const ObjectPtr& object) override;

    // ---- Searching (query/)

    /// `text` is the query, and optionally the byte 0x01 and the options' string form. False only
    /// for a search in the current entry, which is the user interface's to do.
    bool KeyQuery(std::string_view text, LDBListFD& list);

    /// False, for a range that is not a set of installed books.
    static bool setSearchRange(eSearchRangeType range, const COptionsSearch& options);
    static bool activateBook(int bookId, bool active);
    static bool activateDesk();

    /// The entry with that headword, unless there are several.
    static ObjectPtr findEntry(int bookId, std::string_view title);

    /// Removes the hits of erased objects. `list` may be null.
    static bool postProcessResults(C_result_list* list);
    /// Replaces the hit of a stored object by one with the data of its relocation key, if any.
    static bool postProcessResult(HitPtr& hit);

    static bool isPossibleIncrementalSearch() { return true; }
    static bool isvalidSearchChar(char c);
    /// The last word of a text of several.
    static bool getShortSmartSearchText(std::string_view text, std::string& tail);

    /// Normalises the query from `start` on like a stored key, and drops the options.
    static void LocalNormalize(std::string& text, std::size_t start);
    /// Puts the field's name before each word of a field search.
    static void PrepareSearchString(std::string& text);

    /// Normalises `value` and adds its words to `keys`. Answers the value if it has several words.
    static std::string createKeyStrings(std::string_view attribute, std::string& value,
                                        RStringArray& keys);

    // ---- Files of the books and of the program (files/)

    /// A file of the object's book or, without an object, of the program. The name may be outside
    /// input: nothing is read that lies outside the data folders.
    static std::optional<std::string> readFromFileSystem(const ObjectPtr& object,
                                                         std::string_view name,
                                                         C_FileSystem* fileSystem = nullptr);
    static std::optional<std::string> readFromFileSystem(std::string_view name) {
        return readFromFileSystem({}, name);
    }
    /// A loose file, under the same condition.
    static std::optional<std::string> readFileNormal(std::string_view name);

    /// A file system that fails to open is there all the same, and holds nothing.
    static bool openApplicationFileSystem(std::string_view baseName, bool compressed);
    static bool closeApplicationFileSystem();
    static C_FileSystem* applicationFileSystem();
    static bool openThumbFileSystem(std::string_view baseName, bool compressed);
    static bool closeThumbFileSystem();
    static C_FileSystem* thumbFileSystem();
    static bool isCompressedFileSystem(std::string& name);

    /// False, leaving the picture alone, when the user interface cannot convert it.
    static bool convertJPGToBMP(std::string& picture);

    // ---- Relations and anchors (relations/)

    /// Lists what the keys "%RP", "%RC", "%AS" or "%AD" of the object point to.
    static bool SearchRelationship(const ObjectPtr& object, std::string_view prefix,
                                   LDBListFD& list);

    /// An object that has no parent is given all special collections. Both are false for an object
    /// of a book that is not installed.
    bool getParents(const ObjectPtr& object, LDBListFD& list);
    bool getChildren(const ObjectPtr& object, LDBListFD& list);
    static bool getDestinationsForSource(const ObjectPtr& object, LDBListFD& list);
    static bool getSourcesForDestination(const ObjectPtr& object, LDBListFD& list);

    int getChildCnt(const ObjectPtr& object) override;
    bool hasChildren(const ObjectPtr& object) override;
    static bool isValidParent(const ObjectPtr& parent, const ObjectPtr& child);

    /// `NONE` counts the source anchors of every kind. Erased ones do not count.
    static int getAnchorCnt(const ObjectPtr& object, CollectionType type);
    /// The source anchors, then the destination anchors, of the kinds in the mask; `NONE` is all.
    static ObjectList getNewAnchorList(const ObjectPtr& object, CollectionType mask);
    /// The ids of the annotations whose key begins with the prefix and ends with the suffix.
    static std::vector<std::uint32_t> setAnchorList(keyed_file& index, std::string_view prefix,
                                                    std::string_view suffix);

    // ---- Book order (relations/navigation.cpp)

    /// At the end of a user book the result is the empty handle.
    ObjectPtr getPrev(const ObjectPtr& object, const ObjectList* list = nullptr) override;
    ObjectPtr getNext(const ObjectPtr& object, const ObjectList* list = nullptr) override;

    /// An offset is an entry point; in a user book, a place in the alphabetical order.
    ObjectPtr getObjectByOffset(const ObjectPtr& object, long offset);
    static long getMaxOffset(const ObjectPtr& object);

    /// The preface and the like of the object's book, or the empty handle.
    static ObjectPtr getAddition(const ObjectPtr& object);
    bool hasAddition(const ObjectPtr& object) const;
    bool isCopyrightedObject(const ObjectPtr& object) const;
    /// Whether a search started on the object is restricted to it.
    bool isContextSensitiveSearchObject(const ObjectPtr& object) const;

    // ---- The user's own objects (userdata/, docs/formats/user-objects.md)
    //
    // A change that answers false has left the object as it was. Only stored objects can be
    // changed: not the entries of published books, nor roots and special collections.

    /// Stores a document in its parent's database, or without a parent in the personal one; or an
    /// annotation of the parent. The object takes its new id.
    bool insert(const ObjectPtr& object, const ObjectPtr& parent) override;
    /// Also erases the object's annotations, and the text of a remark.
    bool erase(const ObjectPtr& object) override;
    /// `oldLine` is a whole line or just a name. An empty `newLine` removes it.
    bool modifyObjAttribute(const ObjectPtr& object, std::string_view oldLine,
                            std::string_view newLine) override;

    /// Adds a parent; nothing is duplicated. A folder cannot go below itself.
    bool copyTo(const ObjectPtr& object, const ObjectPtr& to) override;
    bool moveTo(const ObjectPtr& object, const ObjectPtr& from, const ObjectPtr& to) override;
    /// Unlinking a stored object from its last parent erases it.
    bool unlinkFrom(const ObjectPtr& object, const ObjectPtr& parent) override;

    /// Gives the descriptor its writer, for data of the length that `hexId` wrote. The object keeps
    /// its old data until all of the new has been written and the descriptor is closed.
    bool InitializePutData(const ObjectPtr& object, std::string_view length, LDBDataFD& descriptor);
    /// The words take the place of the old ones when the descriptor is closed.
    bool indexFulltext(BaseFD& descriptor, const ObjectPtr& object, std::string_view text) override;
    /// The same for a bare title. Answers the number of its words.
    static int indexFullText(BaseFD& descriptor, std::string_view title);

    /// What the user of this station may do.
    bool isModifyable(const ObjectPtr& object) const;
    bool isPossibleParentOrSiblingOfNewObject(const ObjectPtr& object) const;

    // ---- User books, and adding and removing books (administration/userbooks.cpp)
    //
    // A number is 0 to 9, and means a network user book to the administrator. New books are there
    // after `endInstall`.

    static bool createUserBook(TextRef title, TextRef copyright, int number,
                               bool isDefaultDatabase);
    /// Both the base name of the book's files and its short name.
    static std::string newUserbookName(int number);
    /// The two steps that register the imported files of a user book.
    static bool createLDFile(TextRef baseName, TextRef shortName, TextRef title, TextRef copyright);
    static bool addUserBookToDB(int number, TextRef baseName);

    bool isUserBook(int bookId) override;
    /// Whether the key index of the user's database that takes the catalogue's new members has no
    /// block left, so that what needs new keys cannot be stored any more.
    static bool isKeyIndexFull(const ObjectPtr& catalog);
    static bool isNetUserBook(int bookId);
    static bool isUserBookInstalled(int number);
    static bool userBooksInstalled();

    /// Takes a short name, or the id of any object of the book.
    static ObjectPtr getUserBookRoot(std::string_view name);
    /// Their roots, in the registry's order.
    static ObjectList getUserBooks();

    bool addBook(int bookId, std::string_view descriptionFileName) override;
    /// Deletes the book's files, and erases the annotations that are in it or point into it.
    bool removeBook(int bookId) override;
    bool removeBook(std::string_view shortName);

    // ---- About the books (administration/bookinfos.cpp)
    //
    // Most of these move the registry's cursor.

    /// Lists every book but the personal database. Titles begin with a blank.
    void setBookObjects();
    const BookObjects& getBookObjects() override;

    static bool PositionToLexicon(TextRef shortName);
    static bool PositionToLexicon(const ObjectPtr& object);

    static bool commercialBooksInstalled();
    /// Appends them and answers the vector's size; -1 without books.
    static int getInstalledBooksShortLexNames(std::vector<std::string>& names);

    static std::string getExistingFileName(TextRef name, TextRef extension = {},
                                           TextRef folder = {}, bool inNetwork = false);
    /// The file that is named after a book, also when that is a network user book.
    static std::string existingBookFilename(TextRef shortName, TextRef extension);

    static std::string getBookspecificURL(std::string_view shortName);
    static std::string getBookspecificURL(const ObjectPtr& object);
    static std::string getBookspecificUpdateURL(std::string_view shortName);
    static std::string getBookspecificUpdateURL(const ObjectPtr& object);
    static std::string getCopyright(const ObjectPtr& object);
    /// Null when the object's book has none.
    static AbbreviationTooltip* abbreviationTooltip(const ObjectPtr& object);

    /// Of the current book, and of the object's.
    static std::string getThemeTitle(int theme);
    static std::string getThemeTitle(const ObjectPtr& object, int theme);
    /// Of the default book.
    static SearchFieldList::Range getWissenSearchFields();
    static void saveThemeStatistics();
    /// Replaces both lists. What several books share is there once for each.
    static void getAllFieldsForActiveDatabases(std::vector<SearchField>& fields,
                                               std::vector<SearchField>& values);

    /// Null for a book without an order file.
    static ObjectListSorter* alphabeticallyListSorter(TextRef shortName);
    static ObjectListSorter* themeListSorter(TextRef shortName);

    /// Of the current book; the argument when that has no such media entry.
    static int findVirtualMediaEntrpt(int entryPoint);
    /// 0 for an unknown map.
    static int getMapNumber(const char* mapName);

    /// Moves the nest id at the end of a title into a line of the record.
    static void extractNestId(std::string& title, std::string& record);

    // ---- Updates (administration/updates.cpp)
    //
    // To install a package: `unpackUpdateFiles`, `getUpdateBookName`, `isUpdateOlder`, and then
    // `installUpdate` between `startInstall` and `endInstall`. Failures are shown to the user.

    /// The books that name an update address. The first loads the book list if need be, and gives
    /// -1 without books.
    static int getUpdateableBookCount();
    static int updateableBookCnt();
    /// Empty for an index out of range. The title begins with a blank.
    static std::string getUpdatableBookTitle(int index);
    static std::string getUpdatableBookShortName(int index);

    /// Empty for a book without an update. Null stands for the default book.
    static std::optional<UpdateServices::Date> getLastUpdateDate(TextRef shortName = {});
    /// Of the default book; the count is -1 without an update.
    static bool isUpdatePresent();
    static int getUpdateMonthsCnt();
    bool bookUpdatesExist() override;
    static std::string getCurrentVentoraUpdatePath();

    /// `info` receives the update's date. No installed file is replaced.
    static bool unpackUpdateFiles(const std::string& packagePath, const std::string& targetFolder,
                                  std::string& firstMemberName, std::string& info);
    /// Empty when the name is not that of an update container.
    static std::string getUpdateBookName(std::string_view memberName);
    /// True when the *installed* update is older, so that the one of this date may be installed.
    static bool isUpdateOlder(TextRef date, TextRef shortName);
    static bool installUpdate(TextRef info, TextRef shortName);

private:
    void initHyperRootChildren();

    static inline LocalDatabaseProt* pProtocol = nullptr;

    /// Shared by all instances.
    std::shared_ptr<HighLevelDataBase> database_;

    std::vector<PredefinedCollection> hyperRootChildren_;
    int useCount_ = 0;
    bool updateInProgress_ = false;
    bool installMode_ = false;
};
