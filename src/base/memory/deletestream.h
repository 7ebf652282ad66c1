#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The stream that entry text is parsed from. It reads its own copy of the text, followed by one
/// NUL that belongs to the stream. Everything from the text's first NUL on reads as NUL.
class deletestream {
public:
    enum Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

    deletestream(const char* text, unsigned length);
    explicit deletestream(std::string_view text);

    /// The next byte as a *signed* value, or -1 at the end. The byte 0xFF is -1 too: ask `eof`.
    int get() { return eof() ? -1 : static_cast<signed char>(bytes_[position_++]); }

    /// Steps back one byte, unless at the start. The argument is not stored.
    void putback(char) {
        if (position_ != 0) --position_;
    }

    /// Copies `count` bytes, or those that are left, and returns how many.
    unsigned read(char* target, unsigned count);

    bool good() const { return position_ < bytes_.size(); }
    bool eof() const { return !good(); }

    /// From `kEnd` a positive offset counts backwards, starting behind the final NUL. Any position
    /// outside the stream is its end.
    void seekg(long offset, int origin = kBegin);
    long tellg() const { return static_cast<std::int32_t>(position_); }

    /// The whole text, without the final NUL.
    std::string_view text() const { return {bytes_.data(), bytes_.size() - 1}; }

    /// Reads the decimal digits that follow, without sign or white space; 0 when there are none.
    deletestream& operator>>(int& value);

private:
    std::string bytes_;
    std::uint32_t position_ = 0;
};
