/*
 * Reads and raises the process's limit on open descriptors, and counts those in use through
 * /proc/self/fd.
 */
#include "base/files/openfilelimit.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cerrno>
#include <limits>

bool raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur == limit.rlim_max) return true;
    // A process may raise its soft limit up to the hard one without privileges.
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

int openFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(limit.rlim_cur);
}

int openFileCount() {
    DIR* folder = opendir("/proc/self/fd");
    // With no descriptor left for the folder, every one is taken.
    if (!folder) return errno == EMFILE ? openFileLimit() : -1;
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        // Skips "." and "..". With descriptors 0, 1 and 2 open, the folder's own makes four
        // entries, and the result is 3.
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(folder);
    // Less the one that read the folder.
    return count - 1;
}
