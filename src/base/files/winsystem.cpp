/*
 * Maps old-style file and system calls onto POSIX. Opening goes through `FileDescriptor`, which
 * picks the access mode, and then gives up the bare descriptor that the read, write, seek and size
 * functions take. No state is kept here, so the caller owns each descriptor until `_lclose`. The
 * drive, volume and error queries touch nothing in the system and give fixed answers.
 */
#include "base/files/winsystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/files/filedescriptor.h"
#include "base/files/foldersharing.h"
#include "base/util/ascii.h"

using Mode = FileDescriptor::Mode;

int _lopen(const std::string& path, int mode) {
    // `OF_READ` is 0 and has no bit to test, so reading is what remains when bits 1 and 2 are both
    // clear. `OF_WRITE` alone also opens for reading and writing.
    const bool writes = (mode & (OF_WRITE | OF_READWRITE)) != 0;
    return FileDescriptor::open(path, writes ? Mode::ReadWrite : Mode::Read).release();
}

int OpenFile(const std::string& path, OFSTRUCT*, int style) {
    return _lopen(path, style);
}

int _lcreat(const std::string& path, int) {
    return FileDescriptor::open(path, Mode::OpenOrCreate, FileDescriptor::kOwnerOnly).release();
}

int _lclose(int descriptor) {
    return ::close(descriptor);
}

std::int64_t _lread(int descriptor, void* buffer, std::size_t count) {
    // May return fewer bytes than asked for, and 0 at the end of the file.
    return ::read(descriptor, buffer, count);
}

std::int64_t _hread(int descriptor, void* buffer, std::size_t count) {
    return _lread(descriptor, buffer, count);
}

std::int64_t _lwrite(int descriptor, const void* bytes, std::size_t count) {
    return ::write(descriptor, bytes, count);
}

std::int64_t _hwrite(int descriptor, const void* bytes, std::size_t count) {
    return _lwrite(descriptor, bytes, count);
}

std::int64_t _llseek(int descriptor, std::int64_t offset, int origin) {
    return ::lseek(descriptor, offset, origin);
}

std::int64_t tell(int descriptor) {
    return ::lseek(descriptor, 0, SEEK_CUR);
}

std::int64_t filelength(int descriptor) {
    struct stat status;
    return ::fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

int chsize(int descriptor, std::int64_t size) {
    return ::ftruncate(descriptor, size);
}

int mkdir(const std::string& path) {
    // The second argument selects the POSIX function; with the path alone this would call itself.
    return ::mkdir(path.c_str(), creationPermissions(path, ACCESSPERMS, true));
}

int _mkdir(const std::string& path) {
    return mkdir(path);
}

unsigned GetFileAttributes(std::string_view) {
    return FILE_ATTRIBUTE_NORMAL;
}

unsigned GetDriveType(std::string_view) {
    return DRIVE_FIXED;
}

int GetVolumeInformation(std::string_view, char* name, unsigned nameSize, unsigned*, unsigned*,
                         unsigned*, char*, unsigned) {
    // Of the output arguments only the name is written.
    if (name && nameSize > 0) *name = '\0';
    return 1;
}

unsigned SetErrorMode(unsigned) {
    return 0;
}

unsigned GetLastError() {
    return 0;
}

char* itoa(int value, std::span<char> buffer, int) {
    // The terminator counts towards the size: 12345 in four bytes becomes "123".
    std::snprintf(buffer.data(), buffer.size(), "%d", value);
    return buffer.data();
}

int lstrlen(const char* text) {
    return static_cast<int>(std::strlen(text));
}

char* AnsiUpperBuff(char* text, unsigned) {
    std::transform(text, text + std::strlen(text), text, ascii::toUpper);
    return text;
}
