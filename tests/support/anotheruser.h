#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace support {

/// Only root may act as another user, so the tests that need one skip elsewhere; CI runs as root.
bool mayActAsAnotherUser();

/// A child process that acts as another user (the unprivileged "nobody", without groups) and lives
/// until this is destroyed, so that whatever it holds stays held meanwhile. The sandbox is opened
/// for that user to pass through, not to read.
class AnotherUser {
public:
    static constexpr uid_t kId = 65534;

    /// `act` gives 0 or an `errno`; it runs in the child and may only make system calls.
    explicit AnotherUser(const std::function<int()>& act);
    AnotherUser(const AnotherUser&) = delete;
    AnotherUser& operator=(const AnotherUser&) = delete;
    ~AnotherUser();

    /// What `act` gave; EPERM when the child could not become the other user.
    int result() const { return result_; }

private:
    pid_t child_ = -1;
    int release_ = -1;
    int result_ = EPERM;
};

/// The `errno` of another user's `open` of `path` with these flags, 0 when it opens.
int openAsAnotherUser(const std::string& path, int flags);

}  // namespace support
