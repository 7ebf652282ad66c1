#pragma once

#include <string>
#include <string_view>

#include "storage/text/filecharbuffer.h"

/// The lines of a small file, plain or scrambled, with a cursor in the current line. CR and LF both
/// end a line, and empty lines are left out.
///
///     for (lines.Open(name); !lines.End(); lines.NextLine()) use(lines.line());
class C_FileLineBuffer {
public:
    /// These also read the first line. False for null and for a file that cannot be read.
    bool Open(TextRef fileName, int flags = 0);
    bool OpenReadOnly(TextRef fileName, int /*mode*/ = 0) { return Open(fileName); }
    bool OpenWithBuffer(TextRef text);
    void Close();

    void FirstLine();
    void NextLine();

    /// Whether there is no current line.
    bool End() const { return line_.empty(); }

    /// The whole current line.
    std::string_view line() const { return line_; }

    /// The line from the cursor on, NUL-terminated. The caller may change it.
    char* Pos() { return line_.data() + cursor_; }
    char operator*() const { return line_[cursor_]; }

    /// Put the cursor at `column`, or move it by `distance`; at most to the terminating NUL.
    char operator[](int column);
    char* operator+(int distance);

    /// Counts the terminating NUL too.
    int LineLen() const { return line_.size() + 1; }
    int LinePos() const { return cursor_; }

    /// Counted from 1, without the empty lines.
    int LineNr() const { return lineNumber_; }

    C_FileCharBuffer& getFileCharBuffer() { return characters_; }

    /// Where the current line's end is; without one, its last character.
    int getFileCharBufferPos() const;

    /// What `getFileCharBufferPos` was before this line; 0 for the first.
    int getFileCharBufferLineStartPos() const { return scanStart_; }

private:
    C_FileCharBuffer characters_;
    std::string line_;
    int cursor_ = 0;
    int lineNumber_ = 0;
    int scanStart_ = 0;
    int lineEnd_ = 0;
};
