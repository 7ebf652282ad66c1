/*
 * Cuts the text of a character buffer into lines and copies them out one at a time. Opening,
 * closing and going back to the first line all reset the scan and then read a line, so the state
 * always matches the text.
 */
#include "storage/text/filelinebuffer.h"

#include <algorithm>

namespace {
constexpr std::string_view kLineEnds = "\r\n";
}

bool C_FileLineBuffer::Open(TextRef fileName, int flags) {
    const bool opened = characters_.Open(fileName, flags);
    FirstLine();
    return opened;
}

bool C_FileLineBuffer::OpenWithBuffer(TextRef text) {
    const bool opened = characters_.OpenWithBuffer(text);
    FirstLine();
    return opened;
}

void C_FileLineBuffer::Close() {
    characters_.Close();
    FirstLine();
}

void C_FileLineBuffer::FirstLine() {
    lineEnd_ = 0;
    lineNumber_ = 0;
    NextLine();
}

void C_FileLineBuffer::NextLine() {
    const std::string_view text = characters_.text();
    // Taken before `lineEnd_` moves on, since it records where the previous line ended.
    scanStart_ = getFileCharBufferPos();
    // Skips the old line's end and empty lines together: in "a\r\n\r\nb" the scan goes from 1
    // straight to 5.
    const std::size_t start = std::min(text.find_first_not_of(kLineEnds, lineEnd_), text.size());
    // A NUL where a line would start is padding: the text ends there.
    const bool ended = start == text.size() || text[start] == '\0';
    // At the end this stays at the text's size, so further calls find no line either.
    lineEnd_ = ended ? text.size() : std::min(text.find_first_of(kLineEnds, start), text.size());
    line_ = ended ? std::string_view() : text.substr(start, lineEnd_ - start);
    cursor_ = 0;
    if (!ended) ++lineNumber_;
    characters_.setFilePos(lineEnd_);
}

char C_FileLineBuffer::operator[](int column) {
    cursor_ = std::clamp<int>(column, 0, line_.size());
    return **this;
}

char* C_FileLineBuffer::operator+(int distance) {
    (*this)[cursor_ + distance];
    return Pos();
}

int C_FileLineBuffer::getFileCharBufferPos() const {
    return std::max(0, std::min(lineEnd_, characters_.Size() - 1));
}
