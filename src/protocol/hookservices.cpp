/*
 * Passes the calls of the hooks on to the static operations of the protocol, to the book
 * descriptions and to the update functions, keeping no state of its own. Files are read through
 * `readFromFileSystem`, where an object selects its book and no object means the program's own
 * files. What depends on the user interface asks the callback, which may be missing.
 */
#include "protocol/hookservices.h"

#include "bookdb/highleveldatabase.h"
#include "bookdb/update/install/editionupdate.h"
#include "bookdb/update/install/updatepaths.h"
#include "config/options/optionssearch.h"
#include "facade/localdatabasecallback.h"
#include "protocol/localdatabaseprot.h"

std::string LocalBookServices::existingFileName(const char* baseName, const char* extension) {
    return C_LexDescription::getExistingFileName(baseName, extension);
}

std::string LocalBookServices::fileSystemName(const ObjectPtr& object) {
    const int bookId = LocalDatabaseProt::getLexId(object);
    // A book that is not installed has the number -1, and is answered without touching `LocalDB`.
    return bookId < 0 ? std::string() : LocalDatabaseProt::LocalDB->GetFileSystemName(bookId);
}

std::optional<std::string> LocalBookServices::readBookFile(const ObjectPtr& object,
                                                           const char* name) {
    return LocalDatabaseProt::readFromFileSystem(object, TextRef(name));
}

std::optional<std::string> LocalBookServices::readFileOfShownEntry(const char* name) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    const ObjectPtr entry = callback ? callback->getCurrentTextobject() : ObjectPtr();
    // Without this test, an empty entry would be taken for a request for one of the program's own
    // files.
    return entry ? readBookFile(entry, name) : std::nullopt;
}

std::optional<std::string> LocalBookServices::readApplicationFile(const char* name) {
    return LocalDatabaseProt::readFromFileSystem(TextRef(name));
}

bool LocalBookServices::searchOnlyCurrentBook(const COptionsSearch& options) {
    return LocalDatabaseProt::setSearchRange(kRangeCurrentBook, options);
}

std::optional<UpdateServices::Date> LocalUpdateServices::lastUpdateDate() {
    // Called without a short name, which stands for the default book.
    return LocalDatabaseProt::getLastUpdateDate();
}

bool LocalUpdateServices::isUpdatePresent() {
    return LocalDatabaseProt::isUpdatePresent();
}

bool LocalUpdateServices::isVentoraUpdated() {
    return updates::isVentoraUpdated();
}

bool LocalUpdateServices::installUpdateFromPackedFileSystem(const char* path, bool reload) {
    // A null path answers false before the installer is called.
    return path && updates::installUpdateFromPackedFileSystem(path, reload);
}

bool LocalUpdateServices::updateInstalledDuringProgramExecution() {
    return updates::updateInstalledDuringProgramExecution();
}

bool LocalUpdateServices::wasMediaNotInstalled(const char* root) {
    return updates::wasMediaNotInstalled(root);
}

void LocalUpdateServices::forgetThatMediaWasNotInstalled(const char* root) {
    updates::forgetThatMediaWasNotInstalled(root);
}
