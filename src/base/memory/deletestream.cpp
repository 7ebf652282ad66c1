/*
 * Reads a private copy of a text through one unsigned 32-bit position. The end check asks only
 * whether that position is below the size, so a seek that wraps past either side reads as the end.
 */
#include "base/memory/deletestream.h"

#include <cstring>

#include "base/util/ascii.h"

deletestream::deletestream(const char* text, unsigned length)
    : bytes_(std::size_t{length} + 1, '\0') {
    if (text) std::memcpy(bytes_.data(), text, strnlen(text, length));
}

deletestream::deletestream(std::string_view text)
    : deletestream(text.data(), static_cast<unsigned>(text.size())) {}

unsigned deletestream::read(char* target, unsigned count) {
    // `copy` throws for a position beyond the size, which a seek can leave behind.
    if (eof()) return 0;
    const auto copied = static_cast<unsigned>(bytes_.copy(target, count, position_));
    position_ += copied;
    return copied;
}

void deletestream::seekg(long offset, int origin) {
    const auto distance = static_cast<std::uint32_t>(offset);
    switch (origin) {
        case kBegin: position_ = distance; break;
        // A negative offset works by wrapping: from 5, -2 adds 4294967294 and gives 3.
        case kCurrent: position_ += distance; break;
        case kEnd: position_ = static_cast<std::uint32_t>(bytes_.size()) - distance; break;
        default: break;
    }
}

deletestream& deletestream::operator>>(int& value) {
    // Unsigned, so that too many digits wrap round: "4294967297" gives 1.
    std::uint32_t number = 0;
    while (good() && ascii::isDigit(bytes_[position_]))
        number = number * 10 + (get() - '0');
    value = static_cast<int>(number);
    return *this;
}
