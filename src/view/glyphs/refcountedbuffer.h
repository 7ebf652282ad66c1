#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "view/refcounted.h"

/// The characters of all words of a page. Glyphs point into it, so it never grows or moves.
class RefCountedBuffer : public RefCounted {
public:
    /// Has room for a tenth more than `size`.
    explicit RefCountedBuffer(std::size_t size);

    /// The text, which always ends in a zero byte.
    const char* buffer() const { return characters_.get(); }
    const char* nextFreeChar() const { return characters_.get() + used_; }

    std::size_t capacity() const { return capacity_; }
    bool hasRoomFor(std::string_view text) const { return text.size() <= capacity_ - used_; }

    /// Appends the text and tells where it now stands. Null, with nothing appended, when it does
    /// not fit.
    const char* insertChar(std::string_view text);

private:
    std::size_t capacity_;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> characters_;
};
