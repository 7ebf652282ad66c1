// How one book gets into the registry.

#include <algorithm>
#include <utility>

#include "base/files/fileutils.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/hooks/damagereports.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/pathtexts.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookdb/registry/descriptionreader.h"
#include "bookdb/userbook/userbookfiles.h"
#include "config/network/identificationserver.h"
#include "search/language/phonem.h"
#include "search/language/suffix.h"
#include "storage/files/datafilenames.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

constexpr std::uint32_t kTesmar3MainSize = 900000;
constexpr int kNoUserBookNumber = -1;

bool loadsAsNetworkBook(bool inNetwork) {
    if (isMultimediaEdition()) return identifyServer.isNetworkVersion();
    return inNetwork || identifyServer.isNetworkAdmin();
}

/// Named after the book, or else after its first index.
std::string hierarchyPath(const LexiconSingleFileDescription& book, bool inNetwork) {
    const std::string name = book.shortName + ".HIC";
    C_LexDescription::ExistingFile found;
    if (inNetwork)
        found.path = C_LexDescription::getExistingNetworkFileName(name);
    else
        found = C_LexDescription::findExistingFile(name);
    if (found.readable || fileExists(found.path) || book.indexFiles.empty()) return found.path;
    return getCorrectFileName(withExtension(book.indexFiles.front().name, ".hic"));
}

/// A user book lies in the folder of the user who made it, while the book list that names it is
/// shared by every user of the data directory: most of them have no such book.
bool isMissingUserBook(int id, const std::string& path) {
    return bookid::isLocalUserBook(id) && !fileExists(path);
}

constexpr const char* kPersonalKeysLost =
    "Das Stichwortverzeichnis Ihrer persönlichen Daten (%s) fehlte oder war leer und wurde neu "
    "angelegt. Ihre bisherigen Notizen stehen noch in den Dateien, werden aber nicht mehr "
    "gezeigt. Stellen Sie Ihre persönlichen Daten über den Menüpunkt Datei/Persönliche Daten "
    "wiederherstellen aus einer Sicherung wieder her."_l1;

void reportLostKeys(std::string_view baseName) {
    const std::string file = std::string(baseName) + ".ki";
    const std::string caption =
        loadString(static_cast<int>(databaseFactory()->getIDS_ERR_CAPTION()));
    UserPrompts::current().tellUtf8Later(formatWithPaths(kPersonalKeysLost, file), caption,
                                         UserPrompts::Icon::Warning);
}

/// The user's own books cannot be installed again. Damage to their records is told at the start,
/// and not left to show as notes and entries that come up empty.
void reportDamagedRecords(const C_LexDescription::Book& book) {
    for (const S_DataFile& file : book.dataFiles) {
        if (!userbook::isSoundDataFile(file.name)) DamageReports::current().fileDamaged(file.name);
    }
}

}  // namespace

int C_LexDescription::defaultDatabaseId() {
    return identifyServer.isNetworkAdmin() ? bookid::kAdministratorDatabase
                                           : bookid::kStationDatabase;
}

const char* C_LexDescription::defaultDatabaseLDFileName() {
    const char* ofEdition = databaseFactory()->userbookLDFileName();
    if (isMultimediaEdition() && ofEdition) return ofEdition;
    return identifyServer.isNetworkAdmin() ? "nkelvo.ld" : "kelvo.ld";
}

const char* C_LexDescription::defaultDatabaseName() {
    return identifyServer.isNetworkAdmin() && !isMultimediaEdition() ? "N" : "P";
}

void C_LexDescription::LoadDefaultDatabase() {
    if (std::exchange(defaultDatabaseLoaded_, true)) return;

    const bool inClientFolder = isMultimediaEdition() && identifyServer.isNetworkClient();
    const std::string folder = inClientFolder ? getFullNetworkClientFileName("") : "";
    // Without its indexes no note could be taken. The notes that a lost key index led to stay in
    // the records, and the user is told that they are no longer shown.
    if (!inClientFolder) {
        const std::string_view fileName = defaultDatabaseLDFileName();
        const std::string_view baseName = fileName.substr(0, fileName.find('.'));
        const bool keysLost = userbook::keysLostBesideRecords(baseName);
        if (userbook::createLostIndexes(baseName) && keysLost) reportLostKeys(baseName);
    }
    if (LoadLex(defaultDatabaseLDFileName(), defaultDatabaseId(), true, folder)) return;

    createUserBook(isMultimediaEdition() ? "ZMD - Interne Datenbank" : "Kelvo - Interne Datenbank",
                   "", kNoUserBookNumber, true);
    LoadLex(defaultDatabaseLDFileName(), defaultDatabaseId(), true);
}

void C_LexDescription::initLoad() {
    if (!std::exchange(languagesLoaded_, true)) {
        for (const E_Language language : {eGerman, eAmericanEnglish}) {
            phonemRules_->SetLanguage(language);
            suffixRules_->SetLanguage(language);
        }
    }
    LoadDefaultDatabase();
    loadError_ = LoadError::None;
}

bool C_LexDescription::LoadLex(TextRef descriptionFile, int id, bool activated,
                               TextRef networkFolder) {
    initLoad();
    if (LexiconAlreadyExists(id)) return false;

    const bool inNetwork = !networkFolder.empty();
    const std::string path = inNetwork ? getExistingNetworkFileName(descriptionFile)
                                       : getExistingFileName(descriptionFile);
    const auto text = readWholeFile(path, kTextFileLimit);
    if (!text) {
        loadError_ = LoadError::NotReadable;
        if (inNetwork)
            reportUnreadable(std::string(descriptionFile), std::string(networkFolder));
        else if (!bookid::isDefaultDatabase(id) && !isMissingUserBook(id, path))
            reportUnreadable(path);
        return false;
    }
    if (LexiconAlreadyExists(path)) return false;

    auto book = std::make_unique<Book>();
    book->descriptionPath = path;
    book->descriptionFile = ascii::uppered(path);
    book->isNetworkBook = loadsAsNetworkBook(inNetwork);
    // What is found damaged from here on belongs to this book.
    loading_ = book.get();
    loadError_ = DescriptionReader(*this, *book, id, inNetwork).read(*text);
    // The default database is made anew when its description is gone.
    if (loadError_ == LoadError::NoEndLine && !bookid::isDefaultDatabase(id))
        DamageReports::current().fileDamaged(path);
    if (loadError_ == LoadError::None && !bookid::isPersonal(id)) finishLoadLexicon(*book, id);
    loading_ = nullptr;
    if (loadError_ != LoadError::None) return false;

    // Before it has its id, so that a default database too counts as an activation.
    if (activated) activate(*book);
    book->id = static_cast<std::uint16_t>(id);
    bookOfId_.emplace(book->id, book.get());
    books_.push_back(std::move(book));
    // Once it is known under its id, which tells the user's own books from the others.
    if (bookid::isDefaultDatabase(id) || bookid::isUserBook(id))
        reportDamagedRecords(*books_.back());
    return resetLexiconList();
}

void C_LexDescription::finishLoadLexicon(Book& book, int id) {
    const std::string path = hierarchyPath(book, livesInNetworkFolder(book));
    book.hierarchy = C_KelvoBaseHierarchy::openHierarchy(path);
    if (!book.hierarchy) {
        // A network user book has none. Any other book has no headwords without it: whether it is
        // missing or cannot be opened, the user is told.
        const bool hasNone = bookid::isUserBook(id);
        book.hierarchyUnreadable = !hasNone || fileExists(path);
        if (isMultimediaEdition())
            reportUnreadable(path);
        else if (!hasNone)
            DamageReports::current().fileDamaged(path);
        ++booksWithoutHierarchy_;
        return;
    }

    if (book.hierarchy->isTesmar3()) book.mainSize = kTesmar3MainSize;
    book.hierarchy->setLastIncrementalEntrpt(book.mainStart + book.mainSize);
    const bool hasFulltextIndex =
        std::ranges::count(book.indexFiles, kFulltextIndex, &S_IndexFile::type) > 0;
    loadUpdateInfo(book, hasFulltextIndex, false);
}
