/*
 * Runs a callback in a forked child that has given up root and hands its result back over one
 * pipe, while a second pipe keeps the child alive. The constructor returns once the result is in;
 * the destructor closes the second pipe and reaps the child.
 */
#include "support/anotheruser.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/sandbox.h"

namespace support {

bool mayActAsAnotherUser() {
    return ::geteuid() == 0;
}

AnotherUser::AnotherUser(const std::function<int()>& act) {
    // The sandbox is made for its owner alone.
    ::chmod(sandboxPath().c_str(), S_IRWXU | S_IXGRP | S_IXOTH);
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        int result = EPERM;
        // Groups and group id go first: after setuid the process no longer has the right to change
        // them.
        if (::setgroups(0, nullptr) == 0 && ::setgid(kId) == 0 && ::setuid(kId) == 0)
            result = act();
        if (::write(ready[1], &result, sizeof result) != sizeof result) ::_exit(1);
        char ignored;
        // Nothing is written to this pipe, so the read blocks until the parent closes its end and
        // then gives 0.
        while (::read(release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    if (child_ > 0 && ::read(ready[0], &result_, sizeof result_) != sizeof result_) result_ = EPERM;
    ::close(ready[0]);
}

AnotherUser::~AnotherUser() {
    if (release_ != -1) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
}

int openAsAnotherUser(const std::string& path, int flags) {
    const AnotherUser user([&] {
        // O_NONBLOCK lets a pipe without a writer be opened for reading at once.
        const int file = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
        if (file == -1) return errno;
        ::close(file);
        return 0;
    });
    return user.result();
}

}  // namespace support
