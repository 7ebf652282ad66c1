/*
 * Takes the place of the C library's write-like calls in order to make a chosen one fail. Each
 * replacement asks failsNow, which counts the call while a fault is armed, and then either gives
 * -1 with errno set or goes on to the system's function. The class sets the shared state that
 * failsNow reads.
 */
#include "support/faultydisk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace support {
namespace {

// constinit gives these their values before dynamic initialisation starts, so a write from another
// object's constructor already finds them set.
constinit std::atomic<bool> armed{false};
constinit std::atomic<long> counted{0};
constinit long target = 0;
constinit FaultyDisk::Fault fault = FaultyDisk::Fault::kFull;

/// Counts the call, and answers whether it is to fail. `grows` tells whether it would make a file
/// longer.
bool failsNow(bool grows = true) {
    if (!armed.load()) return false;
    // fetch_add gives the old count, so the first call after `aim` is number 1.
    const long number = counted.fetch_add(1) + 1;
    const bool noRoom = fault == FaultyDisk::Fault::kNoRoom;
    // With target 3, kFull fails call 3 and lets 4 through. kNoRoom fails 3, 4 and later ones as
    // long as they grow a file; an overwrite goes through but is still counted.
    if (noRoom ? number < target || !grows : number != target) return false;
    // SIGKILL cannot be caught, so no handler or destructor runs and no buffer is flushed.
    if (fault == FaultyDisk::Fault::kKill) ::kill(::getpid(), SIGKILL);
    errno = ENOSPC;
    return true;
}

/// A write at the file's position, or at its end for a file opened to append.
constexpr off_t kAtPosition = -1;

/// Writes to pipes and terminals are the test's own output. The call writes `count` bytes from
/// `start`.
bool failsNow(int descriptor, off_t start = kAtPosition, std::size_t count = 0) {
    struct stat status;
    if (!armed.load() || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // An appending write lands at the end wherever the position is, so the file's size is its
    // start.
    if (start == kAtPosition) {
        const int flags = ::fcntl(descriptor, F_GETFL);
        start =
            flags != -1 && (flags & O_APPEND) ? status.st_size : ::lseek(descriptor, 0, SEEK_CUR);
    }
    // In a file of 100 bytes, 10 bytes from 90 end at 100 and do not grow it; 11 bytes do. The
    // comparison is a bool, which selects the overload above.
    return failsNow(start + static_cast<off_t>(count) > status.st_size);
}

std::size_t lengthOf(const iovec* pieces, int count) {
    std::size_t length = 0;
    for (int i = 0; i < count; ++i)
        length += pieces[i].iov_len;
    return length;
}

template <class Function>
Function* next(const char* name) {
    // RTLD_NEXT skips the definitions in this program. Calling the function by its plain name
    // would come straight back here and recurse.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void FaultyDisk::aim(Fault kind, long nth) {
    fault = kind;
    target = nth;
    counted = 0;
    // Armed last: a thread that sees the flag set from a disarmed state also sees the new fault,
    // target and count.
    armed = true;
}

long FaultyDisk::disarm() {
    armed = false;
    return counted.load();
}

bool FaultyDisk::hit() {
    // Still answers after `disarm`, which leaves the count alone.
    return counted.load() >= target;
}

}  // namespace support

using support::failsNow;
using support::kAtPosition;
using support::lengthOf;
using support::next;

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
    // Looked up once, at the first call, and kept for the later ones.
    static auto* const system = next<decltype(write)>("write");
    return failsNow(descriptor, kAtPosition, count) ? -1 : system(descriptor, bytes, count);
}

// The build has 64-bit file offsets, so pwrite is pwrite64 here, and so on. Libraries that were
// built otherwise call the plain names, which are the same calls on a 64-bit system.

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    static auto* const system = next<decltype(pwrite)>("pwrite64");
    return failsNow(descriptor, offset, count) ? -1 : system(descriptor, bytes, count, offset);
}

// The label sets the symbol's name, which lets a function with another C++ name answer calls to
// the plain one.
ssize_t plainPwrite(int descriptor, const void* bytes, size_t count,
                    off_t offset) __asm__("pwrite");
ssize_t plainPwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    return pwrite(descriptor, bytes, count, offset);
}

ssize_t writev(int descriptor, const iovec* pieces, int count) {
    static auto* const system = next<decltype(writev)>("writev");
    // The pieces land one after another, so their total length decides whether the file grows.
    return failsNow(descriptor, kAtPosition, lengthOf(pieces, count))
               ? -1
               : system(descriptor, pieces, count);
}

ssize_t pwritev(int descriptor, const iovec* pieces, int count, off_t offset) {
    static auto* const system = next<decltype(pwritev)>("pwritev64");
    return failsNow(descriptor, offset, lengthOf(pieces, count))
               ? -1
               : system(descriptor, pieces, count, offset);
}

int ftruncate(int descriptor, off_t size) noexcept {
    static auto* const system = next<decltype(ftruncate)>("ftruncate64");
    // The new size is passed as the start with no bytes after it, so lengthening counts as growth
    // and shortening does not.
    return failsNow(descriptor, size, 0) ? -1 : system(descriptor, size);
}

int plainFtruncate(int descriptor, off_t size) noexcept __asm__("ftruncate");
int plainFtruncate(int descriptor, off_t size) noexcept {
    return ftruncate(descriptor, size);
}

int fsync(int descriptor) {
    static auto* const system = next<decltype(fsync)>("fsync");
    // An end of 0 is never beyond the file's size, so kNoRoom lets a sync through, while the other
    // faults can hit it.
    return failsNow(descriptor, 0, 0) ? -1 : system(descriptor);
}

int fdatasync(int descriptor) {
    static auto* const system = next<decltype(fdatasync)>("fdatasync");
    return failsNow(descriptor, 0, 0) ? -1 : system(descriptor);
}

int rename(const char* from, const char* to) noexcept {
    static auto* const system = next<decltype(rename)>("rename");
    // There is no descriptor to check, so a rename counts for whatever kind of file it moves. It
    // does not lengthen one, hence false.
    return failsNow(false) ? -1 : system(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static auto* const system = next<decltype(renameat)>("renameat");
    return failsNow(false) ? -1 : system(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
              unsigned flags) noexcept {
    static auto* const system = next<decltype(renameat2)>("renameat2");
    return failsNow(false) ? -1 : system(fromFolder, from, toFolder, to, flags);
}
}
