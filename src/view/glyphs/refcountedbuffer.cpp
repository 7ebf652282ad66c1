/*
 * Hands out pieces of one zero-filled block, a byte longer than its capacity so that the text
 * stays terminated.
 */
#include "view/glyphs/refcountedbuffer.h"

RefCountedBuffer::RefCountedBuffer(std::size_t size)
    : capacity_(size * 11 / 10 + 4), characters_(std::make_unique<char[]>(capacity_ + 1)) {}

const char* RefCountedBuffer::insertChar(std::string_view text) {
    if (!hasRoomFor(text)) return nullptr;
    char* start = characters_.get() + used_;
    used_ += text.copy(start, text.size());
    return start;
}
