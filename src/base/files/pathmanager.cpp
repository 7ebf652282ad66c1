/*
 * Builds paths by chaining `cloneAndAdd` from a base or from one application path that the whole
 * process shares.
 */
#include "base/files/pathmanager.h"

#include "base/files/pathutils.h"

namespace {

MultiPlatformPath& appPath() {
    static MultiPlatformPath path;
    return path;
}

}  // namespace

void PathManager::setAppPath(std::string_view path) {
    appPath().setPath(path);
}

MultiPlatformPath PathManager::getAppPath(std::string_view name) {
    return appPath().cloneAndAdd(name);
}

MultiPlatformPath PathManager::getCombinedPath(std::string_view name, std::string_view base,
                                               std::string_view subdirectory) {
    // `cloneAndAdd` tests for a leading '/' before any '\' is converted, so "\x" is joined to the
    // base.
    return MultiPlatformPath(base).cloneAndAdd(subdirectory).cloneAndAdd(name);
}

MultiPlatformPath PathManager::getCombinedPath(std::string_view name, std::string_view base) {
    std::string fixedName(name);
    // Converted before that test, "\x" becomes "/x" and replaces the base.
    fixDelimiters(fixedName);
    return MultiPlatformPath(base).cloneAndAdd(fixedName);
}
