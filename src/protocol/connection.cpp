// Construction, connecting to the books, install mode and the update lock.

#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/registry/bookdamage.h"
#include "bookdb/tables/booktableslist.h"
#include "bookdb/update/install/stagedfiles.h"
#include "facade/localdatabasecallback.h"
#include "objects/core/objectfactory.h"
#include "protocol/hookservices.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::string_view kUrlPrefix = "hglocal://";
constexpr int kSingleBookId = 33;
constexpr int kFirstAddedBookId = 11;

/// The book database, published for as long as it lives.
struct PublishedDatabase : HighLevelDataBase {
    // Runs after the base and the members are built, so a database that is still being built is
    // not found through `LocalDB`.
    PublishedDatabase() { LocalDatabaseProt::LocalDB = this; }
    ~PublishedDatabase() override { LocalDatabaseProt::LocalDB = nullptr; }

    LocalBookServices bookServices;
    LocalUpdateServices updateServices;
    BookDamage damage{*this};
};

std::shared_ptr<HighLevelDataBase> sharedDatabase() {
    // The callers own the database: the weak pointer finds it while one of them lives, and the
    // first call after the last owner has gone builds a new one.
    static std::weak_ptr<HighLevelDataBase> existing;
    std::shared_ptr<HighLevelDataBase> database = existing.lock();
    if (!database) existing = database = std::make_shared<PublishedDatabase>();
    return database;
}

/// A path with a drive letter does not survive being split as a URL.
bool namesDrivePath(std::string_view connectString) {
    constexpr std::size_t kColon = kUrlPrefix.size() + 1;
    return ascii::startsWithIgnoringCase(connectString, kUrlPrefix) &&
           connectString.size() > kColon && connectString[kColon] == ':';
}

bool loadSingleBook(HighLevelDataBase& database, std::string_view host,
                    std::string_view connectString) {
    if (!namesDrivePath(connectString)) return database.LoadLex(host, kSingleBookId, true);

    const std::string_view path = connectString.substr(kUrlPrefix.size());
    // Here "c:/books/x.ld" becomes the description "x.ld" and the folder "c:/books"; a path with
    // no delimiter is passed whole.
    const std::size_t delimiter = lastDelimiterPosition(path);
    if (delimiter == path.npos) return database.LoadLex(path, kSingleBookId, true);
    return database.LoadLex(path.substr(delimiter + 1), kSingleBookId, true,
                            path.substr(0, delimiter));
}

// Runs at each successful connect of the multimedia edition, and so before `endInstall` loads the
// saved tables again.
void setMultimediaDeskDefaults() {
    DeskTable& desk = *BookTablesList::bookTablesList()->getDesk();
    for (const char* name : {DatabaseFactory::defaultDBName(), "userbk0", "nuserbk0"}) {
        desk.activateBook(name, true);
    }
    for (const char* name : {"WEX", "tz5neu", "vq"}) {
        desk.activateBook(name, false);
    }
}

}  // namespace

// The instance is published and both data folders are recovered before the books load, so the load
// meets the folders as recovery leaves them.
LocalDatabaseProt::LocalDatabaseProt(std::string_view connectString)
    : LocalProt(connectString), database_(sharedDatabase()) {
    initHyperRootChildren();
    pProtocol = this;
    StagedFiles::recover(getFullAppFileName("data"));
    StagedFiles::recover(GetFullWriteFileName("data"));
    connectToDatabase(connectString);
}

LocalDatabaseProt::~LocalDatabaseProt() {
    // A newer instance may have taken the pointer, which must then stay.
    if (pProtocol == this) pProtocol = nullptr;
}

bool LocalDatabaseProt::connectToDatabase(std::string_view connectString) {
    // The ending decides the kind: the host "books.ml" becomes "BOOKS.ML" and loads a list, one
    // with another ending loads a single book.
    const std::string listName = ascii::uppered(host);
    const bool isBookList = listName.ends_with(".ML");
    // The old books go before the new ones load, so a failed load does not leave the earlier set
    // in place.
    database_->UnloadLexicons();
    const bool loaded = isBookList ? database_->GetLexiconCollection(listName)
                                   : loadSingleBook(*database_, host, connectString);
    if (!loaded) {
        setErrorCode(databaseFactory()->getIDS_ERRNOTCONNECT());
        return false;
    }
    // The user's own dictionaries come after the list's books, also those that it does not name.
    if (isBookList) database_->loadUnlistedUserBooks();

    setBookObjects();
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) setMultimediaDeskDefaults();
    return true;
}

bool LocalDatabaseProt::connectToLDB(std::string_view descriptionName) {
    // Shared by all instances and raised even when the load fails: the calls use 11, 12, 13 and so
    // on, and the counter gives no number twice.
    static int nextBookId = kFirstAddedBookId;
    return database_->LoadLex(descriptionName, nextBookId++, true);
}

bool LocalDatabaseProt::useConnection(std::string_view id) {
    if (isHyperRoot(id)) return true;
    if (ascii::startsWithIgnoringCase(id, "0x") && id.find('@') != id.npos) return true;
    // A name may hold blanks when a database follows: "abc def @xy" is taken, "abc def" is not.
    // The search from index 1 lets a leading blank pass.
    return id.find(" @") != id.npos || id.find(' ', 1) == id.npos;
}

bool LocalDatabaseProt::Create(std::string_view title, std::string_view copyright,
                               std::string_view name, std::string_view shortName) {
    // Held until the end, since without an instance nothing else may own the database until a
    // protocol has been made.
    const std::shared_ptr<HighLevelDataBase> database = sharedDatabase();
    if (!database->Create(title, copyright, name, shortName)) return false;

    const std::string description = std::string(shortName) + ".ld";
    // A living instance takes the new description beside its books; without one, a protocol is
    // made from a connect string that names just this description.
    if (pProtocol && !pProtocol->connectToLDB(description)) return false;
    const ProtPtr protocol =
        pProtocol ? pProtocol : makeProtocolById(std::string(kUrlPrefix) + description);
    if (!protocol) return false;

    const ObjectPtr parent =
        new HGObject("ObjectID=0x00000000@" + std::string(shortName) + "\n", protocol);
    const ObjectPtr root = makeObject(
        "\nType=Document\nDocumentType=collection\nAuthor=Quorvel\nTitle=" + std::string(title) +
            "\nName=" + std::string(name) + "\n",
        protocol);
    return protocol->insert(root, parent);
}

bool LocalDatabaseProt::startInstall() {
    // Saved while the books are still loaded, for `endInstall` to read back.
    BookTablesList::bookTablesList()->save();
    installMode_ = true;
    database_->CloseDB();

    if (LocalDatabaseCallback* callback = LocalDatabaseCallback::instance()) {
        if (callback->getFulltextSearchDisplay()) callback->destroyFulltextSearchDisplay();
        callback->closeAllOpenViews();
    }
    return true;
}

bool LocalDatabaseProt::endInstall() {
    if (!installMode_) return false;
    const bool connected = connectToDatabase();
    // Tables that were read without their books would be saved without them, too.
    if (connected) BookTablesList::bookTablesList()->load();
    installMode_ = false;
    return connected;
}

bool LocalDatabaseProt::closeAllFileHandles() {
    database_->closeFiles();
    return true;
}

// Test and lock are one step: success sets the flag, so a second call fails until `endUpdate`
// clears it. A living `DatabaseLock`, as in `getData`, also makes it fail.
bool LocalDatabaseProt::isUpdateCurrentlyPossibleAndLock() {
    if (useCount_ != 0 || updateInProgress_) return false;
    updateInProgress_ = true;
    return true;
}
