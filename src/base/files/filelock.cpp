/*
 * Opens or creates the file and asks for its exclusive lock without waiting; the lock goes when
 * the descriptor is closed.
 */
#include "base/files/filelock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileLock::FileLock(const std::string& path, unsigned permissions)
    : file_(FileDescriptor::open(path, FileDescriptor::Mode::OpenOrCreate, permissions)) {
    if (!file_) return;
    struct stat status;
    if (::fstat(file_.get(), &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & ACCESSPERMS) != permissions)
        ::fchmod(file_.get(), permissions);
    while (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Read before close(), which may change errno.
        heldElsewhere_ = errno == EWOULDBLOCK;
        file_.close();
        return;
    }
}
