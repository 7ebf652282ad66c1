#include "base/files/filelock.h"

#include <sys/file.h>

#include <cerrno>

FileLock::FileLock(const std::string& path)
    : file_(FileDescriptor::open(path, FileDescriptor::Mode::OpenOrCreate,
                                 FileDescriptor::kOwnerOnly)) {
    if (!file_) return;
    while (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        heldElsewhere_ = errno == EWOULDBLOCK;
        file_.close();
        return;
    }
}
