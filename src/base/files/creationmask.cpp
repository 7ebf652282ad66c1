#include "base/files/creationmask.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

void keepOthersFromWriting() {
    // The mask can only be read by setting it; the second call puts back the first one's result.
    const mode_t mask = umask(S_IWGRP | S_IWOTH);
    umask(mask | S_IWGRP | S_IWOTH);
}

bool openToAllReaders(const std::string& path, unsigned permissions) {
    // Never through a link: another user may have put one in the place of what was just created.
    const mode_t mode = permissions & ACCESSPERMS & ~(S_IWGRP | S_IWOTH);
    if (::fchmodat(AT_FDCWD, path.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0) return true;
    // Where the system cannot change an entry without following it, a link is left alone.
    struct stat status;
    return errno == EOPNOTSUPP && ::lstat(path.c_str(), &status) == 0 && !S_ISLNK(status.st_mode) &&
           ::chmod(path.c_str(), mode) == 0;
}
