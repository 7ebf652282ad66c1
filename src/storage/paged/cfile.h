#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// A paged compressed file, used like a stdio stream: NAME.bof holds the pages, NAME.idx says where
// they start (docs/formats/paged-file.md). The stream can be read anywhere but grows only at its
// end. Once a page could not be loaded or stored, the handle reads and writes nothing any more.

class CFILE;

/// Flushes and closes. Whoever has written calls `cfclose`, to learn whether that worked.
struct CFileCloser {
    void operator()(CFILE* file) const;
};
using CFilePtr = std::unique_ptr<CFILE, CFileCloser>;

/// Opens the pair `name`, which may end in ".bof" or ".idx" and is matched ignoring case. Modes:
/// "r" reads; "w" creates or empties; "a" starts at the end; "w", "a" and "+" read and write; "b"
/// is ignored. Null on failure, with errno EINVAL for another mode and ENOMEM for an empty name.
CFilePtr cfopen(std::string_view name, std::string_view mode);

/// Flushes and closes. 0, or -1 for null or when data was lost; the handle is gone either way.
int cfclose(CFilePtr file);

/// The number of bytes, not items, that were copied.
std::size_t cfread(void* buffer, std::size_t size, std::size_t count, CFILE* file);

/// The number of bytes, not items, that were accepted; 0 anywhere but at the end of the stream.
std::size_t cfwrite(const void* buffer, std::size_t size, std::size_t count, CFILE* file);

/// `origin` is SEEK_SET, SEEK_CUR or SEEK_END. 0, or -1 on failure and for a place outside the
/// stream. A seek within the page in memory costs nothing.
int cfseek(CFILE* file, std::int64_t offset, int origin);
std::int32_t cftell(const CFILE* file);

/// The length of the uncompressed stream.
std::int32_t cflength(const CFILE* file);

/// Whether a read or a seek has reached the end of the stream.
bool cfeof(const CFILE* file);

/// Whether a page could not be loaded or stored.
bool cferror(const CFILE* file);

/// 0, or -1 when the page in memory could not be stored.
int cfflush(CFILE* file);

/// Gives the two descriptors back and keeps the position. 0, or -1 when flushing failed.
int cftmpclose(CFILE* file);

/// Undoes `cftmpclose`. When that fails, `file` is closed and the result is null.
CFILE* cftmpopen(CFilePtr& file);

/// Sets the scramble code, right after opening. A code whose top byte is 0 means no scrambling.
void cfSetEncryption(CFILE* file, std::uint32_t code);
