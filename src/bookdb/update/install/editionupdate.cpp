/*
 * Installs an update for a whole edition from a single container.
 * installUpdateFromPackedFileSystem unpacks a package into the temporary folder and hands that
 * folder to installUpdate, which can also be called directly for a container that is already in
 * place. Control then passes through the date check and the mount to installMembers, which unpacks
 * the ventora files and the book files. Each group's update path is switched only after its files
 * are complete, so a group that fails does not become the current one. Two flags carry state from
 * one call to another for as long as the program runs.
 */
#include "bookdb/update/install/editionupdate.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/files/fileutils.h"
#include "base/files/freespace.h"
#include "base/files/fullfilename.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/messages/pathtexts.h"
#include "base/messages/resstring.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/install/bookupdate.h"
#include "bookdb/update/install/containerunpacker.h"
#include "bookdb/update/install/updatepackage.h"
#include "bookdb/update/install/updatepaths.h"
#include "bookdb/update/updateinfo.h"
#include "objects/core/hgobject.h"
#include "objects/core/objectcache.h"
#include "storage/files/datafilenames.h"
#include "storage/packed/filesystem.h"

namespace updates {
namespace {

// The placeholder takes the full path of the container's bof file, the one whose mount has failed.
constexpr const char* kWrongContainer =
    "Diese Version des ZMD kann mit der von Ihnen ausgewählten Datei \"%s\" nicht aktualisiert "
    "werden. Die Aktualisierungsdatei muss sowohl zu Ihrer Ausgabe (Standardversion oder "
    "Premiumversion) passen als auch zu der Auflage (Programmversion bzw. Jahreszahl; ältere "
    "Versionen des ZMD können nicht mit Dateien aktualisiert werden, die zu einer neueren Version "
    "gehören). Bitte überprüfen Sie, ob Sie die richtige Datei heruntergeladen haben und eine "
    "aktuelle Version des ZMD besitzen."_l1;

constexpr char kMediaFolder[] = "data/update";

// Used up by the next installFromContainer, whether that installs anything or not, so that one
// request lets one update past the date check.
bool skipNextDateCheck = false;
// Set after a package has been installed and not cleared again; a direct call of installUpdate
// leaves it as it is.
bool installedInThisRun = false;

std::string containerName() {
    return std::string(TextRef(databaseFactory()->packedUpdateFileNameBody()));
}

// Leaves the registry positioned on the default book, so a caller that needs another position must
// set it again. Null when there is no registry or no book is loaded.
const LexiconSingleFileDescription* defaultBook() {
    C_LexDescription* registry = C_LexDescription::current();
    if (!registry || registry->loadedCount() == 0) return nullptr;
    registry->PositionToLexicon(DatabaseFactory::defaultDBName());
    return &registry->Lexicon();
}

// Where there is nothing to compare, for want of a book, its update info or a date that can be
// parsed, the update is let through.
bool isLaterThanInstalled(TextRef info) {
    const auto* book = defaultBook();
    const std::optional<UpdateInfo::Date> offered = UpdateInfo::parseDate(info);
    if (!book || !book->updateInfo || !offered) return true;
    const UpdateInfo::Date installed = book->updateInfo->getLastUpdateDate();
    // Year decides before month and month before day, and an equal date is refused: with 5 March
    // installed, 5 March is turned down and 1 April of the same year passes.
    return std::tie(offered->year, offered->month, offered->day) >
           std::tie(installed.year, installed.month, installed.day);
}

// The edition's list ends at its first null entry; a null list gives no members.
Members regularFiles() {
    Members members;
    for (auto* name = databaseFactory()->updateFileNames(); name && *name; ++name)
        members.emplace_back(*name);
    return members;
}

Members mainBookFiles() {
    Members members;
    if (const auto* book = defaultBook()) {
        for (const char* suffix : kRequiredSuffixes)
            members.push_back(book->shortName + suffix);
    }
    return members;
}

// Merges only if the edition allows it and each member is installed already. With two members of
// which one is missing from the folder, both are simply unpacked.
bool installOrMerge(ContainerUnpacker& unpacker, const Members& members,
                    const std::string& folder) {
    const auto isInstalled = [&folder](const std::string& member) {
        return fileExists(updatesPath(member, {}, folder));
    };
    if (!databaseFactory()->supportIncrementalUpdate() ||
        !std::ranges::all_of(members, isInstalled)) {
        return unpacker.unpackFiles(members, folder);
    }

    // Moving the old files aside first frees their names for the new ones, and the merge then
    // reads both. If unpacking or merging fails, the old files go back over whatever has been
    // written.
    if (!saveOldUpdateFiles(members, folder)) return false;
    if (unpacker.unpackFiles(members, folder) && mergeUpdateFiles(members, folder)) return true;
    restoreOldUpdateFiles(members, folder);
    return false;
}

bool installBookFiles(ContainerUnpacker& unpacker) {
    const Members regular = regularFiles();
    Members mainBook = mainBookFiles();
    const int present = unpacker.existingPackedFiles(mainBook);
    // The main book comes whole or not at all: a container with only some of its files is refused
    // before any book file is touched.
    if (present > 0 && present < std::ssize(mainBook)) return false;

    // Merging a file a second time would double it.
    std::erase_if(mainBook, [&](const std::string& member) {
        // Without main book files in the container all their names are dropped, so that their
        // absence does not fail the update. Otherwise only names that the regular list has too are
        // dropped, whatever their case.
        return present == 0 || std::ranges::any_of(regular, [&member](const std::string& other) {
                   return ascii::equalsIgnoringCase(member, other);
               });
    });

    const std::string folder = getNewRegularUpdatePath();
    if (!installOrMerge(unpacker, regular, folder) || !installOrMerge(unpacker, mainBook, folder))
        return false;
    // Reached only when both lists are installed.
    setNewRegularUpdatePath();
    return true;
}

bool installVentoraFiles(ContainerUnpacker& unpacker, const std::string& folder) {
    if (!unpacker.unpackFiles({"ventora.bof", "ventora.idx", "ventora.fsi"}, folder)) return false;
    rememberThatVentoraIsUpdated();
    setNewVentoraUpdatePath();
    return true;
}

bool installMembers(C_FileSystem& container) {
    ContainerUnpacker unpacker(container);
    // One name that leads out of the folder refuses the whole container, before anything is
    // written.
    if (!std::ranges::all_of(unpacker.memberNames(), staysInsideFolder)) return false;
    if (HighLevelDataBase* database = HighLevelDataBase::current()) database->initUpdate();

    // Either of the two is an update by itself.
    const std::string ventoraFolder = getNewVentoraUpdatePath();
    // The result is kept so that the book files are tried whatever came of the ventora files;
    // joining the two calls with a short circuit could skip the second.
    const bool ventora = installVentoraFiles(unpacker, ventoraFolder);
    if (!installBookFiles(unpacker) && !ventora) return false;

    // The results from here on are not looked at: a container that lacks these members still
    // counts as installed. The remaining files come last, since they are what the other steps have
    // left.
    unpacker.unpackFile("search.ini", kDataFolder);
    unpacker.unpackFile("laufleiste.txt", kDataFolder);
    unpacker.installUpdateMaps(ventoraFolder);
    unpacker.unpackRemainingFiles(kMediaFolder);
    return true;
}

bool installFromContainer(TextRef info, TextRef sourceFolder, std::string& error) {
    if (!std::exchange(skipNextDateCheck, false) && !isLaterThanInstalled(info)) {
        error = utf8FromLatin1(ResString(databaseFactory()->getIDS_UPDATE_OLD()).getString());
        return false;
    }

    const auto path = [sourceFolder](const char* extension) {
        return sourceFolder.empty() ? updatesPath(containerName(), extension)
                                    : GetFullFileName(sourceFolder, containerName(), extension);
    };
    C_FileSystem container;
    if (!container.Mount(path("bof"), path("fsi"), true)) {
        error = formatWithPaths(kWrongContainer, path("bof"));
        return false;
    }
    // A failure in there leaves the error text empty, so installUpdate has no detail to pass on.
    return installMembers(container);
}

void reloadDefaultBook() {
    if (const auto* book = defaultBook())
        C_LexDescription::current()->loadUpdateInfo(book->shortName);
    // Comes after the reload, so that objects fetched again are made with the new update info.
    HGObject::cachedObjects().invalidate(HGObject::ALL_CHANGED);
}

}  // namespace

bool installUpdateFromPackedFileSystem(const std::string& packagePath, bool reload) {
    DatabaseFactory& edition = *databaseFactory();
    const std::string folder = edition.getUpdateTempPath();
    const auto package = unpackPackage(packagePath, folder, containerName());
    if (!package) return false;

    const bool installed =
        checkIfEnoughFreeSpace(packagePath, getWritePath(),
                               edition.getIDS_UPDATE_NOT_ENOUGH_SPACE_FREE()) &&
        installUpdate(package->info ? TextRef(*package->info) : TextRef(), reload, folder);
    // installUpdate deletes the container in the data folder; the copy unpacked into the temporary
    // folder has to be deleted here, after a failure too.
    deleteContainer(folder, containerName());
    if (!installed) return false;

    if (reload) reloadDefaultBook();
    installedInThisRun = true;
    return true;
}

bool installUpdate(TextRef info, bool reload, TextRef sourceFolder) {
    const DatabaseFactory& edition = *databaseFactory();
    if (!edition.supportQR7MXDatabaseFeatures()) return false;

    std::string error;
    const bool installed = installFromContainer(info, sourceFolder, error);
    if (!installed) showUpdateError(edition.getIDS_UPDATE_ERROR(), error);
    if (installed && reload) edition.showUpdateSuccess();

    deleteContainer(GetFullWriteFileName(kDataFolder), containerName());
    edition.registerLastUpdateDate();
    return installed;
}

void dontCheckNextUpdateForNewerVersion() {
    skipNextDateCheck = true;
}

bool updateInstalledDuringProgramExecution() {
    return installedInThisRun;
}

}  // namespace updates
