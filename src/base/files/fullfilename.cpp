#include "base/files/fullfilename.h"

#include "base/files/pathmanager.h"
#include "base/files/pathutils.h"

std::string getFullFileName(std::string_view base, std::string_view name, OptionalText extension,
                            OptionalText subdirectory) {
    std::string file(name);
    if (extension) file += '.' + extension.str();
    auto path = subdirectory ? PathManager::getCombinedPath(file, base, subdirectory.view())
                             : PathManager::getCombinedPath(file, base);
    return path.getPath();
}

std::string GetFullFileName(OptionalText base, OptionalText name, OptionalText extension,
                            OptionalText subdirectory) {
    if (!base) return name.str();
    if (!name) return base.str();
    if (isAbsolutePath(name.view())) {
        return getCorrectFileName(withExtension(name.view(), extension));
    }
    return getFullFileName(base.view(), name.view(), extension, subdirectory);
}

std::string getCorrectFileName(std::string_view path) {
    return MultiPlatformPath(path).getPath();
}
