/*
 * Joins the parts of a file name and leaves its spelling on disk to the path classes;
 * `GetFullFileName` settles null and absolute names before it passes relative ones to
 * `getFullFileName`.
 */
#include "base/files/fullfilename.h"

#include "base/files/pathmanager.h"
#include "base/files/pathutils.h"

std::string getFullFileName(std::string_view base, std::string_view name, TextRef extension,
                            TextRef subdirectory) {
    std::string file(name);
    if (!extension.isNull()) file += '.' + std::string(extension);
    auto path = !subdirectory.isNull() ? PathManager::getCombinedPath(file, base, subdirectory)
                                       : PathManager::getCombinedPath(file, base);
    return path.getPath();
}

std::string GetFullFileName(TextRef base, TextRef name, TextRef extension, TextRef subdirectory) {
    if (base.isNull()) return std::string(name);
    if (name.isNull()) return std::string(base);
    if (isAbsolutePath(name)) {
        // Replaces where the relative branch appends: with "bak", "/d/a.txt" becomes "/d/a.bak",
        // but "a.txt" becomes "a.txt.bak".
        return getCorrectFileName(withExtension(name, extension));
    }
    return getFullFileName(base, name, extension, subdirectory);
}

std::string getCorrectFileName(std::string_view path) {
    return MultiPlatformPath(path).getPath();
}
