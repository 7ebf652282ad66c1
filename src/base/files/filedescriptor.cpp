#include "base/files/filedescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "base/files/foldernames.h"
#include "base/files/foldersharing.h"

namespace {

int openFlags(FileDescriptor::Mode mode) {
    using enum FileDescriptor::Mode;
    switch (mode) {
        case Read: return O_RDONLY;
        case ReadWrite: return O_RDWR;
        case OpenOrCreate: return O_RDWR | O_CREAT;
        case Truncate: return O_RDWR | O_CREAT | O_TRUNC;
        case CreateNew: return O_RDWR | O_CREAT | O_EXCL;
        case Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

/// Repeats `step(done)`, a read or write of what is left, until `count` bytes have been moved or
/// a step moves none.
template <typename Step>
std::optional<std::size_t> transfer(int descriptor, std::size_t count, Step step) {
    if (descriptor == -1) return std::nullopt;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t moved = step(done);
        if (moved == 0) break;
        if (moved > 0) {
            done += static_cast<std::size_t>(moved);
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
    return done;
}

/// What is read must end. A device may be written to, as the user may name the null device, but
/// not in a shared folder, where another user may have put it; a pipe opened for writing too would
/// wait for ever on its own reading end.
bool mayOpen(const struct stat& status, FileDescriptor::Mode mode, FolderSharing sharing) {
    return S_ISREG(status.st_mode) || (mode != FileDescriptor::Mode::Read &&
                                       sharing != FolderSharing::Shared && S_ISCHR(status.st_mode));
}

}  // namespace

FileDescriptor FileDescriptor::open(const std::string& path, Mode mode, unsigned permissions) {
    // Names looked for and not there are many; a kept listing tells them without a system call.
    const bool mustExist = mode == Mode::Read || mode == Mode::ReadWrite;
    if (mustExist && folderNames::kindOf(path) == folderNames::Kind::kMissing) {
        errno = ENOENT;
        return {};
    }
    // Without O_NONBLOCK, opening a named pipe would wait for a writer, perhaps for ever.
    int openingFlags = openFlags(mode) | O_NONBLOCK | O_CLOEXEC;
    const FolderSharing sharing = mode == Mode::Read ? FolderSharing::Unknown : sharingOf(path);
    if (sharing == FolderSharing::Shared) openingFlags |= O_NOFOLLOW;
    // Only a file that is created takes permissions; reading needs no look at the folders.
    const unsigned created =
        (openingFlags & O_CREAT) != 0 ? creationPermissions(sharing, permissions) : 0;
    FileDescriptor file(::open(path.c_str(), openingFlags, created));
    struct stat status;
    if (!file || ::fstat(file.get(), &status) != 0) return {};
    if (!mayOpen(status, mode, sharing)) {
        file.close();
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return {};
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags == -1 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return {};
    return file;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    const int descriptor = other.release();
    close();
    descriptor_ = descriptor;
    return *this;
}

int FileDescriptor::release() {
    return std::exchange(descriptor_, -1);
}

bool FileDescriptor::close() {
    return isOpen() && ::close(release()) == 0;
}

std::optional<std::size_t> FileDescriptor::readUpTo(void* buffer, std::size_t count) const {
    return transfer(descriptor_, count, [&](std::size_t done) {
        return ::read(descriptor_, static_cast<char*>(buffer) + done, count - done);
    });
}

bool FileDescriptor::read(void* buffer, std::size_t count) const {
    return readUpTo(buffer, count) == count;
}

bool FileDescriptor::write(const void* bytes, std::size_t count) const {
    const auto step = [&](std::size_t done) {
        return ::write(descriptor_, static_cast<const char*>(bytes) + done, count - done);
    };
    return transfer(descriptor_, count, step) == count;
}

bool FileDescriptor::write(std::string_view bytes) const {
    return write(bytes.data(), bytes.size());
}

std::optional<std::size_t> FileDescriptor::readUpToAt(std::int64_t offset, void* buffer,
                                                      std::size_t count) const {
    return transfer(descriptor_, count, [&](std::size_t done) {
        return ::pread(descriptor_, static_cast<char*>(buffer) + done, count - done,
                       offset + static_cast<off_t>(done));
    });
}

bool FileDescriptor::readAt(std::int64_t offset, void* buffer, std::size_t count) const {
    return readUpToAt(offset, buffer, count) == count;
}

bool FileDescriptor::writeAt(std::int64_t offset, const void* bytes, std::size_t count) const {
    const auto step = [&](std::size_t done) {
        return ::pwrite(descriptor_, static_cast<const char*>(bytes) + done, count - done,
                        offset + static_cast<off_t>(done));
    };
    return transfer(descriptor_, count, step) == count;
}

bool FileDescriptor::writeAt(std::int64_t offset, std::string_view bytes) const {
    return writeAt(offset, bytes.data(), bytes.size());
}

std::optional<std::string> FileDescriptor::readToEnd(std::size_t limit) const {
    // The size is only a hint: pipes have none, and a file may grow. Asking for one byte more
    // finds the end without a second round, and a small file is read into a small string.
    constexpr std::int64_t kSmallestChunk = 4096;
    const std::int64_t left = size() - position();
    if (left > 0 && static_cast<std::uint64_t>(left) > limit) return std::nullopt;
    auto chunk =
        std::min(static_cast<std::size_t>(left > 0 ? left + 1 : kSmallestChunk), limit + 1);
    std::string bytes;
    while (true) {
        const std::size_t filled = bytes.size();
        const std::size_t wanted = std::min(chunk, limit + 1 - filled);
        bytes.resize(filled + wanted);
        const auto count = readUpTo(bytes.data() + filled, wanted);
        if (!count) return std::nullopt;
        bytes.resize(filled + *count);
        if (bytes.size() > limit) return std::nullopt;
        if (*count < wanted) return bytes;
        // It grew: on in steps no smaller than for a file without a size.
        chunk = std::max(chunk, static_cast<std::size_t>(kSmallestChunk));
    }
}

std::int64_t FileDescriptor::size() const {
    struct stat status;
    return ::fstat(descriptor_, &status) == 0 ? status.st_size : -1;
}

std::int64_t FileDescriptor::position() const {
    return ::lseek(descriptor_, 0, SEEK_CUR);
}

bool FileDescriptor::seek(std::int64_t offset) const {
    return ::lseek(descriptor_, offset, SEEK_SET) != -1;
}

bool FileDescriptor::resize(std::int64_t size) const {
    return ::ftruncate(descriptor_, size) == 0;
}

bool FileDescriptor::sync() const {
    // EINVAL: this kind of file has nothing to synchronize.
    return ::fsync(descriptor_) == 0 || errno == EINVAL;
}
