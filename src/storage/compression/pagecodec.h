#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Compresses and decompresses one page of a data file. The stream is deflate with static codes of
// our own (docs/formats/page-stream.md).

constexpr std::size_t kPageSize = 8192;
using PageBuffer = std::span<unsigned char, kPageSize>;

/// The stream for a page of at most `kPageSize` bytes.
std::string deflatePage(std::string_view page);

/// The number of bytes produced; -1 when the stream is damaged or holds more than a page. An empty
/// stream is an empty page. The rest of `page` is overwritten with bytes of no meaning.
int inflatePage(std::string_view stream, PageBuffer page);

/// Writes the stream for a page at the descriptor's position. Its length, or -1.
int ___compress(int descriptor, std::string_view page);

/// Inflates the stream of `streamLength` bytes at the descriptor's position, as `inflatePage` does.
int decompress(int descriptor, PageBuffer page, int streamLength);

/// The same for a stream that the caller has put at the start of `cfbuffer`.
int decompress_buffer(PageBuffer page, int streamLength);

/// The buffer that `decompress` reads into; null while there is none. Not for use across threads.
unsigned char* cfbuffer();

/// Replaces that buffer by one of `size` bytes, at least `kPageSize`.
unsigned char* cfbuffer_init(std::size_t size);

/// Releases that buffer until it is needed again. Returns 0.
int cfterminate();
