#include "base/files/creationmask.h"

#include <sys/stat.h>

void keepOthersFromWriting() {
    // The mask can only be read by setting it; the second call puts back the first one's result.
    const mode_t mask = umask(S_IWGRP | S_IWOTH);
    umask(mask | S_IWGRP | S_IWOTH);
}

bool openToAllReaders(const std::string& path, unsigned permissions) {
    return ::chmod(path.c_str(), permissions & ACCESSPERMS & ~(S_IWGRP | S_IWOTH)) == 0;
}
