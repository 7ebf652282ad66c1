#include "personal/backup/backup.h"

#include <cerrno>

#include "base/files/fileutils.h"
#include "bookdb/userbook/userbookfiles.h"
#include "config/network/identificationserver.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectcache.h"
#include "personal/backup/backupfile.h"
#include "personal/userbooks/newuserbooklogic.h"
#include "protocol/localdatabaseprot.h"

namespace {

using namespace std::string_view_literals;
using Records = std::vector<backupfile::Record>;

std::vector<std::string> baseNamesOfStation() {
    std::vector<std::string> names;
    for (int number = 0; number < NewUserBookLogic::maximumUserBooks(); ++number)
        names.push_back(LocalDatabaseProt::newUserbookName(number));
    names.emplace_back(backupfile::kStationDatabase);
    if (identifyServer.isNetworkAdmin()) names.emplace_back(backupfile::kAdministratorDatabase);
    return names;
}

/// Where the user's folder lacks a file, the engine reads and writes one that it finds in the
/// installation.
std::string fileInUse(std::string_view baseName, std::string_view extension) {
    const std::string own = personalFilePath(baseName, extension);
    if (fileExists(own) || errno != ENOENT) return own;
    // Such a description of the personal database is not the user's, and may not be restorable.
    if (extension == "ld" && baseName.ends_with(backupfile::kStationDatabase)) return own;
    const std::string found = LocalDatabaseProt::existingBookFilename(baseName, extension);
    return fileExists(found) ? found : own;
}

/// A file that does not exist is left out; one that cannot be read is a failure.
bool backupFile(std::string_view baseName, std::string_view extension, FileReplacement& backup) {
    const std::string path = fileInUse(baseName, extension);
    if (!fileExists(path)) return errno == ENOENT;

    const FileDescriptor file = FileDescriptor::open(path);
    const std::int64_t size = file.size();
    return size >= 0 && backup.write(backupfile::recordHead(baseName, extension, size)) &&
           copyRange(file, {0, size}, backup);
}

/// The words of the replaced entries would lead to the wrong ones.
bool emptyStaleFulltextIndexes(const Records& records) {
    bool emptied = true;
    for (const auto& [baseName, extension, content] : records) {
        const std::string index = personalFilePath(baseName, "fi");
        if (extension == "pco" && !backupfile::contains(records, baseName, "fi"))
            emptied &= userbook::InitKI(index);
    }
    return emptied;
}

/// Those of the other network role stay unknown to this station. A station's dictionary is loaded
/// from the user's folder also without its line, which a data directory that the user may not
/// write cannot take: that is no failure of the restore. An administrator's is loaded by its line
/// alone.
bool registerUserBooks(const Records& records) {
    bool registered = true;
    for (int number = 0; number < NewUserBookLogic::maximumUserBooks(); ++number) {
        const std::string name = LocalDatabaseProt::newUserbookName(number);
        if (backupfile::contains(records, name, "ld"))
            registered &= LocalDatabaseProt::addUserBookToDB(number, name);
    }
    return registered || !identifyServer.isNetworkAdmin();
}

/// The clients read the administrator's dictionaries too, also a full-text index made anew.
bool publishRestored(const Records& records) {
    bool published = true;
    for (const auto& [baseName, extension, content] : records) {
        for (const std::string_view restored : {std::string_view(extension), "fi"sv}) {
            const std::string path = personalFilePath(baseName, restored);
            if (fileExists(path)) published &= userbook::publish(baseName, path);
        }
    }
    return published;
}

}  // namespace

bool Backup::backupPersonalData(TextRef path) {
    // It holds every note, wherever the user puts it.
    FileReplacement backup{std::string(path), FileDescriptor::kOwnerOnly};
    if (!backup.write(backupfile::kHeader)) return false;
    for (const std::string& baseName : baseNamesOfStation()) {
        for (const std::string_view extension : backupfile::kExtensions) {
            if (!backupFile(baseName, extension, backup)) return false;
        }
    }
    return backup.commit();
}

bool Backup::makeSafetyCopy() {
    for (int number = 1;; ++number) {
        const std::string path = personalFilePath("datensicherung" + std::to_string(number), "qlb");
        if (!fileExists(path))
            return createParentDirectoryIfNecessary(path) && backupPersonalData(path);
    }
}

bool Backup::isRestorable(TextRef path) {
    return backupfile::readRecords(FileDescriptor::open(std::string(path))).has_value();
}

bool Backup::mayBeIncomplete(TextRef path) {
    const auto records = backupfile::readRecords(FileDescriptor::open(std::string(path)));
    return records && backupfile::mayBeCutBetweenBooks(*records);
}

bool Backup::restorePersonalData(TextRef path) {
    const FileDescriptor file = FileDescriptor::open(std::string(path));
    const auto records = backupfile::readRecords(file);
    if (!records) return false;

    FileSetReplacement files;
    for (const auto& [baseName, extension, content] : *records) {
        if (!files.add(personalFilePath(baseName, extension), file, content)) return false;
    }
    // The user is told that nothing was restored: so where the book list takes no line, or an
    // index cannot be emptied, every file is put back.
    return files.commit([&records = *records] {
        return registerUserBooks(records) && emptyStaleFulltextIndexes(records) &&
               publishRestored(records);
    });
}

bool Backup::restoreAndReload(TextRef path) {
    LocalDatabaseProt& protocol = *LocalDatabaseProt::GetProtocol();
    const bool restored = protocol.startInstall() && restorePersonalData(path);
    const bool reloaded = protocol.endInstall();

    // An id is a place in a file, so it may now stand for an object of another kind, or for none.
    ObjPtrUStringTree& cache = HGObject::cachedObjects();
    cache.invalidate(UpdateAction::ALL_CHANGED);
    cache.evictIf([&protocol](const ObjectPtr& object) { return protocol.isModifyable(object); });
    return restored && reloaded;
}
