/*
 * Reads a file whole, descrambles it if it begins with the marker, and keeps a cursor within its
 * text.
 */
#include "storage/text/filecharbuffer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/files/wholefile.h"

namespace {
constexpr std::size_t kBlockSize = 1024;
constexpr std::size_t kHeaderSize = 2;
}  // namespace

void C_FileCharBuffer::toggleScramble(std::string& file) {
    // Not only the first block begins with two clear bytes: every one does.
    for (std::size_t offset = kHeaderSize; offset < file.size(); ++offset) {
        // XOR undoes itself, so one loop serves both ways. The key at offset 1 is skipped too and
        // stays constant throughout.
        if (offset % kBlockSize >= kHeaderSize) file[offset] ^= file[1];
    }
}

bool C_FileCharBuffer::Open(TextRef fileName, int /*flags*/) {
    static_assert(kTableFileLimit <= std::numeric_limits<int>::max(), "positions are ints");
    Close();
    std::optional<std::string> bytes = readWholeFile(std::string(fileName), kTableFileLimit);
    // The old text is gone by now, so a failure leaves the buffer empty.
    if (!bytes) return false;
    if (bytes->starts_with(kScrambleMarker)) {
        toggleScramble(*bytes);
        bytes->erase(0, kHeaderSize);
    }
    text_ = std::move(*bytes);
    fromFile_ = true;
    return true;
}

bool C_FileCharBuffer::OpenWithBuffer(TextRef text) {
    Close();
    text_ = text;
    return !text.isNull();
}

bool C_FileCharBuffer::Close() {
    text_ = std::string();
    position_ = 0;
    return std::exchange(fromFile_, false);
}

const char* C_FileCharBuffer::setFilePos(int position) {
    // An empty text makes the inner result -1, so the lower bound has to be applied last.
    position_ = std::max(0, std::min(position, Size() - 1));
    return text_.c_str() + position_;
}
