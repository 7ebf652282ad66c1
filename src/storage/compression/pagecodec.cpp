/*
 * Writes pages to a descriptor as compressed streams and reads them back through one buffer shared
 * by the whole process. `decompress` sizes and fills that buffer itself; before
 * `decompress_buffer`, the caller has to do so through `cfbuffer_init` and `cfbuffer`. Calls that
 * use the buffer must not overlap.
 */
#include "storage/compression/pagecodec.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

/// Far more than any page needs, so that a damaged length cannot ask for gigabytes.
constexpr int kLongestStream = 8 * kPageSize;

std::vector<unsigned char>& streamBuffer() {
    static auto* const buffer = new std::vector<unsigned char>;  // Outlives every static handle.
    return *buffer;
}

}  // namespace

int ___compress(int descriptor, std::string_view page) {
    if (page.size() > kPageSize) return -1;
    const std::string stream = deflatePage(page);
    const ssize_t written = write(descriptor, stream.data(), stream.size());
    // A short write counts as failure, though part of the stream may have been written.
    return written == std::ssize(stream) ? written : -1;
}

int decompress(int descriptor, PageBuffer page, int streamLength) {
    if (streamLength <= 0) return streamLength == 0 ? 0 : -1;
    const std::size_t wanted = std::min(streamLength, kLongestStream);
    if (streamBuffer().size() < wanted) cfbuffer_init(wanted);
    const ssize_t received = read(descriptor, cfbuffer(), wanted);
    return received > 0 ? decompress_buffer(page, received) : -1;
}

int decompress_buffer(PageBuffer page, int streamLength) {
    if (streamLength < 0 || streamLength > std::ssize(streamBuffer())) return -1;
    return inflatePage(std::string_view(reinterpret_cast<const char*>(cfbuffer()), streamLength),
                       page);
}

unsigned char* cfbuffer() {
    return streamBuffer().empty() ? nullptr : streamBuffer().data();
}

unsigned char* cfbuffer_init(std::size_t size) {
    // Replaces the buffer, so its content is lost and pointers from earlier `cfbuffer` calls no
    // longer hold.
    streamBuffer() = std::vector<unsigned char>(std::max(size, kPageSize));
    return cfbuffer();
}

int cfterminate() {
    streamBuffer() = std::vector<unsigned char>();
    return 0;
}
