#pragma once

#include <algorithm>
#include <string_view>

/// A cursor over the source text of a document. It never leaves the text, which it does not own.
class SourceReader {
public:
    /// What `peek` and `get` answer in place of a byte at the end of the text.
    static constexpr int kEnd = -1;

    SourceReader() = default;
    explicit SourceReader(std::string_view text, int position = 0) : text_(text) { seek(position); }

    std::string_view text() const { return text_; }
    std::string_view rest() const { return text_.substr(position_); }
    int size() const { return static_cast<int>(text_.size()); }
    int position() const { return position_; }
    bool atEnd() const { return position_ == size(); }

    void seek(int position) { position_ = std::clamp(position, 0, size()); }
    void skip(int count = 1) { seek(position_ + count); }

    int peek() const { return atEnd() ? kEnd : static_cast<unsigned char>(text_[position_]); }
    int get() { return atEnd() ? kEnd : static_cast<unsigned char>(text_[position_++]); }

    /// Moves behind `expected` if that comes next.
    bool accept(std::string_view expected) {
        if (!rest().starts_with(expected)) return false;
        skip(static_cast<int>(expected.size()));
        return true;
    }

    /// The next `count` bytes, or as many as are left.
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest().substr(0, count);
        position_ += static_cast<int>(taken.size());
        return taken;
    }

    std::string_view takeUntil(std::string_view stops) { return take(rest().find_first_of(stops)); }
    std::string_view takeWhile(std::string_view bytes) {
        return take(rest().find_first_not_of(bytes));
    }

private:
    std::string_view text_;
    int position_ = 0;
};
