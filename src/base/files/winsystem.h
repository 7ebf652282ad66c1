#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The engine's old system interface over POSIX. Descriptors are POSIX descriptors, and failure is
// -1. New code uses `FileDescriptor`.

inline constexpr int OF_READ = 0;
inline constexpr int OF_WRITE = 1;
inline constexpr int OF_READWRITE = 2;

inline constexpr unsigned FILE_ATTRIBUTE_NORMAL = 128;

inline constexpr unsigned DRIVE_REMOVABLE = 2;
inline constexpr unsigned DRIVE_FIXED = 3;
inline constexpr unsigned DRIVE_REMOTE = 4;
inline constexpr unsigned DRIVE_CDROM = 5;

inline constexpr unsigned SEM_FAILCRITICALERRORS = 0x0001;
inline constexpr unsigned SEM_NOOPENFILEERRORBOX = 0x8000;

/// `OpenFile` has nothing to record here.
struct OFSTRUCT {};

/// Opens an existing file: for reading alone with `OF_READ`, otherwise for reading and writing.
int _lopen(const std::string& path, int mode);
int OpenFile(const std::string& path, OFSTRUCT* record, int style);

/// Opens for reading and writing. A missing file is created for its owner alone; an existing one
/// keeps its content.
int _lcreat(const std::string& path, int attributes);
int _lclose(int descriptor);

/// The number of bytes moved.
std::int64_t _lread(int descriptor, void* buffer, std::size_t count);
std::int64_t _hread(int descriptor, void* buffer, std::size_t count);
std::int64_t _lwrite(int descriptor, const void* bytes, std::size_t count);
std::int64_t _hwrite(int descriptor, const void* bytes, std::size_t count);

/// The new offset. `origin` is SEEK_SET, SEEK_CUR or SEEK_END.
std::int64_t _llseek(int descriptor, std::int64_t offset, int origin);
std::int64_t tell(int descriptor);

/// Leaves the offset where it is.
std::int64_t filelength(int descriptor);
int chsize(int descriptor, std::int64_t size);

int mkdir(const std::string& path);
int _mkdir(const std::string& path);

// Every file is normal, every drive fixed, every volume nameless, and no error is recorded.
unsigned GetFileAttributes(std::string_view path);
unsigned GetDriveType(std::string_view root);
int GetVolumeInformation(std::string_view root, char* name, unsigned nameSize, unsigned* serial,
                         unsigned* longestName, unsigned* flags, char* fileSystem,
                         unsigned fileSystemSize);
unsigned SetErrorMode(unsigned mode);
unsigned GetLastError();

/// Decimal whatever the radix, cut to the buffer.
char* itoa(int value, std::span<char> buffer, int radix);
int lstrlen(const char* text);

/// Puts the ASCII letters of the whole text in upper case, whatever the length.
char* AnsiUpperBuff(char* text, unsigned length);
