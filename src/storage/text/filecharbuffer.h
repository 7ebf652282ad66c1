#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// The characters of a small file, with a cursor. A scrambled file (docs/formats/scrambled-text.md)
/// reads as its plain text. The file is read whole when it is opened.
class C_FileCharBuffer {
public:
    /// The first byte of a scrambled file; its second is the key.
    static constexpr char kScrambleMarker = 0x01;

    /// Scrambles a whole file, marker and key included, or undoes that.
    static void toggleScramble(std::string& file);

    /// Reads a regular file of at most `kTableFileLimit` bytes; `flags` are not used. Closes what
    /// was open before.
    bool Open(TextRef fileName, int flags = 0);

    /// Takes a copy of the text, which is never descrambled.
    bool OpenWithBuffer(TextRef text);

    /// True when a file was open.
    bool Close();

    /// Moves the cursor, but not beyond the first or the last character. An empty text reads as
    /// NUL.
    const char* setFilePos(int position);
    char operator[](int position) { return *setFilePos(position); }
    char operator++() { return *setFilePos(position_ + 1); }
    char operator*() const { return text_[position_]; }

    int FilePos() const { return position_; }
    int Size() const { return text_.size(); }

    /// Whether the cursor is on the last character, not behind it.
    bool End() const { return position_ >= Size() - 1; }

    std::string_view text() const { return text_; }

private:
    std::string text_;
    int position_ = 0;
    bool fromFile_ = false;
};
