/*
 * Turns a name into a path only if the name stays inside its folder or begins with one of the data
 * folders. The name is tested before the lookup and the kind of file after it, so a refused name
 * and a directory both come back empty.
 */
#include "protocol/files/datafolders.h"

#include <sys/stat.h>

#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/safenames.h"
#include "base/util/ascii.h"
#include "bookdb/registry/lexdescription.h"
#include "storage/files/datafilenames.h"

namespace {

/// Ignores case, as the lookup of data files does.
bool liesInside(std::string_view path, std::string folder) {
    if (folder.empty()) return false;
    // With the delimiter added, the folder "/data" does not match "/database/x".
    appendDelimiter(folder);
    return ascii::startsWithIgnoringCase(path, folder) &&
           staysInsideFolder(path.substr(folder.size()));
}

bool liesInDataFolder(std::string_view path, std::string_view bookFolder) {
    for (const std::string& folder : {getApplicationPath(), getWritePath(), szNetworkPath(),
                                      szNetworkClientPath(), std::string(bookFolder)}) {
        if (liesInside(path, folder)) return true;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    // `stat` follows symbolic links, so a link to a regular file passes and one to a directory
    // does not.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::optional<std::string> findDataFile(std::string_view name, std::string_view bookFolder) {
    if (!staysInsideFolder(name) && !liesInDataFolder(name, bookFolder)) return std::nullopt;
    std::string path = C_LexDescription::getExistingFileName(name);
    return isRegularFile(path) ? std::optional(std::move(path)) : std::nullopt;
}
