// Where the registry looks for a book's files.

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/userprompts.h"
#include "base/messages/appstrings.h"
#include "base/messages/pathtexts.h"
#include "base/util/latin1.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/userbook/userbookfiles.h"
#include "config/network/identificationserver.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr char kDataFolder[] = "DATA";

using folderNames::Kind;

/// Not by opening it, which would wait for ever on a pipe. Most names asked for are not there,
/// which the folder's kept listing tells without a question to the file system, as it tells
/// whether the name is a folder.
bool isReadable(const std::string& path, Kind kind) {
    if (kind == Kind::kMissing || ::access(path.c_str(), R_OK) != 0) return false;
    return kind == Kind::kUnknown ? !isDirectory(path) : kind != Kind::kFolder;
}

std::optional<std::string> ifReadable(std::string path) {
    if (!isReadable(path, folderNames::kindOf(path))) return std::nullopt;
    return path;
}

struct Spelt {
    std::string path;
    bool readable = false;
};

/// The name in the spelling of the disk, and whether it can be read. Where the folders are kept,
/// one question to their listings gives both.
Spelt spelt(std::string path) {
    fixDelimiters(path);
    Kind kind = Kind::kUnknown;
    if (std::optional<folderNames::Match> matched = folderNames::matchWithKind(path, kind)) {
        const bool readable = isReadable(matched->path, kind);
        return {std::move(matched->path), readable};
    }
    std::string spelling = getCorrectFileName(path);
    const bool readable = isReadable(spelling, folderNames::kindOf(spelling));
    return {std::move(spelling), readable};
}

std::optional<std::string> inClientFolder(TextRef name, TextRef extension) {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures() || !identifyServer.isNetworkClient())
        return std::nullopt;
    return ifReadable(getFullNetworkClientFileName(name, extension, "data"));
}

/// Earlier versions wrote the network's dictionaries into the administrator's own folder.
constexpr const char* kPassedOverCopy =
    "Die Datei %s in Ihrem eigenen Verzeichnis ist eine ältere Kopie eines Benutzerwörterbuchs "
    "der Netzwerkinstallation und wird nicht verwendet. Gelesen und geschrieben wird die Datei "
    "der Netzwerkinstallation, %s."_l1;

TextRef orDataFolder(TextRef folder) {
    return folder.empty() ? TextRef(kDataFolder) : folder;
}

}  // namespace

std::string C_LexDescription::getExistingFileName(TextRef name, TextRef extension, TextRef folder,
                                                  bool inNetwork) {
    if (isAbsolutePath(name)) return GetFullFileName("", name, extension);
    return findExistingFile(name, extension, folder, inNetwork).path;
}

C_LexDescription::ExistingFile C_LexDescription::findExistingFile(TextRef name, TextRef extension,
                                                                  TextRef folder, bool inNetwork) {
    // The places are looked at as the folders were at the start: nothing is written meanwhile.
    const folderNames::AskOnce oneLook;
    if (isAbsolutePath(name)) {
        std::string path = GetFullFileName("", name, extension);
        const bool readable = ifReadable(path).has_value();
        return {std::move(path), readable};
    }
    if (inNetwork) {
        if (auto path = ifReadable(getExistingNetworkFileName(name, extension, folder)))
            return {std::move(*path), true};
    }
    if (auto path = inClientFolder(name, extension)) return {std::move(*path), true};
    // The administrator writes the network's dictionaries into the installation. A copy left in
    // the own folder by an earlier version is found after them, and hides none of their files:
    // the administrator is told that it is passed over.
    const bool shared = userbook::isSharedBook(name);
    Spelt written = spelt(writeFileNameAsWritten(name, extension, kDataFolder));
    if (written.readable && !shared) return {std::move(written.path), true};

    Spelt installed = spelt(readFileNameAsWritten(name, extension, orDataFolder(folder)));
    if (installed.readable) {
        if (written.readable) tellOfPassedOverCopy(written.path, installed.path);
        return {std::move(installed.path), true};
    }
    if (written.readable) return {std::move(written.path), true};
    if (Spelt read = spelt(readFileNameAsWritten(name, extension)); read.readable)
        return {std::move(read.path), true};
    written = spelt(writeFileNameAsWritten(name, extension));
    if (written.readable) return {std::move(written.path), true};
    return {std::move(installed.path), false};
}

void C_LexDescription::tellOfPassedOverCopy(const std::string& own, const std::string& installed) {
    C_LexDescription* registry = current();
    std::error_code unknown;
    if (!registry || registry->toldOfPassedOverCopy_ ||
        std::filesystem::equivalent(own, installed, unknown)) {
        return;
    }
    registry->toldOfPassedOverCopy_ = true;
    const std::string caption =
        loadString(static_cast<int>(databaseFactory()->getIDS_MSG_CAPTION()));
    UserPrompts::current().tellUtf8Later(formatWithPaths(kPassedOverCopy, own, installed), caption,
                                         UserPrompts::Icon::Information);
}

std::string C_LexDescription::getExistingNetworkFileName(TextRef name, TextRef extension,
                                                         TextRef folder) {
    if (isAbsolutePath(name)) return GetFullFileName("", name, extension);
    const folderNames::AskOnce oneLook;
    if (auto path = inClientFolder(name, extension)) return *path;

    std::string shared = GetFullNetworkFileName(name, extension, orDataFolder(folder));
    if (ifReadable(shared)) return shared;
    return ifReadable(GetFullNetworkFileName(name, extension)).value_or(shared);
}
