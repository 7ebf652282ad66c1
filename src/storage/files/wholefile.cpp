/*
 * Reads, replaces and copies files, leaving most of the descriptor handling to `FileDescriptor`
 * and the base library; `createFile` alone hands a raw descriptor over to its caller. The text and
 * binary variants do the same, with no conversion of line ends here.
 */
#include "storage/files/wholefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/files/wholefile.h"

namespace {

constexpr std::size_t kCopyChunkSize = 4096;
constexpr unsigned kCopyPermissions = 0755;

bool isSameFile(const FileDescriptor& file, const std::string& path) {
    // Device and inode tell whether two paths lead to one file, also through links or another
    // spelling. A target that does not exist yet fails `stat` and counts as different.
    struct stat first;
    struct stat second;
    return fstat(file.get(), &first) == 0 && stat(path.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

std::int64_t FileLength(int descriptor) {
    // On a pipe both seeks fail and the result is -1.
    const std::int64_t length = lseek(descriptor, 0, SEEK_END);
    return lseek(descriptor, 0, SEEK_SET) == 0 ? length : -1;
}

bool createFile(const std::string& path, int* descriptor) {
    if (!descriptor) return false;
    *descriptor = FileDescriptor::open(path, FileDescriptor::Mode::Truncate).release();
    return fileIsOpened(*descriptor);
}

std::optional<std::string> readFile(const std::string& path) {
    return fileSize(path) > 0 ? readWholeFile(path, kTableFileLimit) : std::nullopt;
}

std::optional<std::string> readBinaryFile(const std::string& path) {
    return readFile(path);
}

std::optional<std::string> readTextFile(const std::string& path) {
    return readFile(path);
}

bool writeFile(const std::string& path, std::string_view bytes) {
    return replaceWholeFile(path, bytes, FileDescriptor::kOwnerOnly);
}

bool writeBinaryFile(const std::string& path, std::string_view bytes) {
    return writeFile(path, bytes);
}

bool writeTextFile(const std::string& path, std::string_view text) {
    return writeFile(path, text);
}

bool copyFile(const std::string& source, const std::string& target,
              CopyProgressIndicator* progress) {
    // The source is opened first, so a missing one leaves the target as it was.
    const FileDescriptor from = FileDescriptor::open(source);
    // Emptying the target must not destroy the source.
    if (!from || isSameFile(from, target)) return false;
    FileDescriptor to =
        FileDescriptor::open(target, FileDescriptor::Mode::Truncate, kCopyPermissions);
    if (!to) return false;

    char chunk[kCopyChunkSize];
    // An empty result is a failed read, a size of 0 the end of the file. Stopping or failing
    // midway leaves the part already written in the target.
    while (const std::optional<std::size_t> size = from.readUpTo(chunk, sizeof chunk)) {
        // Closing can still report a write error, so its result decides.
        if (*size == 0) return to.close();
        if (progress && progress->shouldStop()) return false;
        if (!to.write(chunk, *size)) return false;
        if (progress) progress->chunkWritten(*size);
    }
    return false;
}
