#include "protocol/hookservices.h"

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"
#include "config/options/optionssearch.h"
#include "facade/localdatabasecallback.h"
#include "protocol/localdatabaseprot.h"

namespace {

const UpdateInfo* updateOfDefaultBook() {
    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    database.PositionToLexicon(DatabaseFactory::defaultDBName());
    return database.Lexicon().updateInfo.get();
}

}  // namespace

std::string LocalBookServices::existingFileName(const char* baseName, const char* extension) {
    return C_LexDescription::getExistingFileName(baseName, extension);
}

std::string LocalBookServices::fileSystemName(const ObjectPtr& object) {
    const int bookId = LocalDatabaseProt::getLexId(object);
    return bookId < 0 ? std::string() : LocalDatabaseProt::LocalDB->GetFileSystemName(bookId);
}

std::optional<std::string> LocalBookServices::readBookFile(const ObjectPtr& object,
                                                           const char* name) {
    return LocalDatabaseProt::readFromFileSystem(object, TextRef(name));
}

std::optional<std::string> LocalBookServices::readFileOfShownEntry(const char* name) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    const ObjectPtr entry = callback ? callback->getCurrentTextobject() : ObjectPtr();
    return entry ? readBookFile(entry, name) : std::nullopt;
}

std::optional<std::string> LocalBookServices::readApplicationFile(const char* name) {
    return LocalDatabaseProt::readFromFileSystem(TextRef(name));
}

bool LocalBookServices::searchOnlyCurrentBook(const COptionsSearch& options) {
    return LocalDatabaseProt::setSearchRange(kRangeCurrentBook, options);
}

std::optional<UpdateServices::Date> LocalUpdateServices::lastUpdateDate() {
    const UpdateInfo* update = updateOfDefaultBook();
    return update ? std::optional(update->getLastUpdateDate()) : std::nullopt;
}

bool LocalUpdateServices::isUpdatePresent() {
    return updateOfDefaultBook() != nullptr;
}
