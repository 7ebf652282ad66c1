// Where the registry looks for a book's files.

#include <unistd.h>

#include <optional>

#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/registry/lexdescription.h"
#include "config/network/identificationserver.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr char kDataFolder[] = "DATA";

std::optional<std::string> ifReadable(std::string path) {
    // Not by opening it, which would wait for ever on a pipe. Most names asked for are not there,
    // which the folder's kept listing tells without a question to the file system, as it tells
    // whether the name is a folder.
    using folderNames::Kind;
    const Kind kind = folderNames::kindOf(path);
    if (kind == Kind::kMissing || ::access(path.c_str(), R_OK) != 0) return std::nullopt;
    const bool isFolder = kind == Kind::kUnknown ? isDirectory(path) : kind == Kind::kFolder;
    if (isFolder) return std::nullopt;
    return path;
}

std::optional<std::string> inClientFolder(TextRef name, TextRef extension) {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures() || !identifyServer.isNetworkClient())
        return std::nullopt;
    return ifReadable(getFullNetworkClientFileName(name, extension, "data"));
}

TextRef orDataFolder(TextRef folder) {
    return folder.empty() ? TextRef(kDataFolder) : folder;
}

}  // namespace

std::string C_LexDescription::getExistingFileName(TextRef name, TextRef extension, TextRef folder,
                                                  bool inNetwork) {
    if (isAbsolutePath(name)) return GetFullFileName("", name, extension);
    if (inNetwork) {
        if (auto path = ifReadable(getExistingNetworkFileName(name, extension, folder)))
            return *path;
    }
    if (auto path = inClientFolder(name, extension)) return *path;
    if (auto path = ifReadable(GetFullWriteFileName(name, extension, kDataFolder))) return *path;

    std::string installed = GetFullReadFileName(name, extension, orDataFolder(folder));
    if (ifReadable(installed)) return installed;
    if (auto path = ifReadable(GetFullReadFileName(name, extension))) return *path;
    return ifReadable(GetFullWriteFileName(name, extension)).value_or(installed);
}

std::string C_LexDescription::getExistingNetworkFileName(TextRef name, TextRef extension,
                                                         TextRef folder) {
    if (isAbsolutePath(name)) return GetFullFileName("", name, extension);
    if (auto path = inClientFolder(name, extension)) return *path;

    std::string shared = GetFullNetworkFileName(name, extension, orDataFolder(folder));
    if (ifReadable(shared)) return shared;
    return ifReadable(GetFullNetworkFileName(name, extension)).value_or(shared);
}
