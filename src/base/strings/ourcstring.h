#pragma once

#include <compare>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// The byte string of the database engine. Copies share their characters until one of them writes.
/// It is made from, compares with and converts to C strings and views; `str()` gives a
/// `std::string`. A null pointer counts as the empty text, and "not found" is -1.
class OurCString {
public:
    OurCString() = default;

    /// A pointer whose value is below 0x10000 is the id of a message text.
    OurCString(const char* text);
    OurCString(const unsigned char* text) { assign(text); }
    OurCString(const char* bytes, int length);
    explicit OurCString(char c, int count = 1);

    template <TextLike Text>
    requires std::is_class_v<Text> OurCString(const Text& text) { assign(text); }

    OurCString(const OurCString& other) { *this = other; }
    OurCString(OurCString&&) noexcept = default;
    OurCString& operator=(const OurCString& other);
    OurCString& operator=(OurCString&& other);

    const char* c_str() const { return buffer_ ? buffer_->room.c_str() : ""; }
    std::string_view view() const { return {c_str(), static_cast<std::size_t>(GetLength())}; }
    std::string str() const { return std::string(view()); }
    operator const char*() const { return c_str(); }
    operator std::string_view() const { return view(); }

    int GetLength() const { return buffer_ ? buffer_->length : 0; }
    int GetAllocLength() const { return buffer_ ? static_cast<int>(buffer_->room.size()) : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    char GetAt(int index) const { return c_str()[index]; }
    char operator[](int index) const { return GetAt(index); }

    int Compare(TextRef other) const;
    int Collate(TextRef other) const { return Compare(other); }

    /// With the reversed sign of `stricmp`: positive when this text sorts first.
    int CompareNoCase(TextRef other) const;
    int CollateNoCase(TextRef other) const;

    template <TextLike Text>
    bool operator==(const Text& other) const {
        return Compare(other) == 0;
    }
    template <TextLike Text>
    std::strong_ordering operator<=>(const Text& other) const {
        return Compare(other) <=> 0;
    }

    int Find(char c, int start = 0) const;
    int Find(TextRef text, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(TextRef characters) const;

    /// Positions and counts are clamped to the text.
    OurCString Left(int count) const { return Mid(0, count); }
    OurCString Right(int count) const;
    OurCString Mid(int first, int count) const;
    OurCString Mid(int first) const { return Mid(first, GetLength()); }

    OurCString& operator+=(TextRef text);
    OurCString& operator+=(char c) { return *this += TextRef(&c, 1); }

    void SetAt(int index, char c);
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();
    void Empty() { assign({}); }
    void FreeExtra();

    /// Formats as printf does in the C locale. The arguments may point into this string.
    void Format(const char* format, ...);

    /// The same with a message text as the format. An unknown id gives the empty string.
    void Format(unsigned id, ...);

    /// Becomes a message text. False, and unchanged, for an unknown id.
    bool LoadString(unsigned id);

    /// The characters, writable, with room for `capacity` and a NUL. Valid until the string
    /// changes. `ReleaseBuffer` then sets the length; -1 means up to the first NUL.
    char* GetBuffer(int capacity);
    void ReleaseBuffer(int length = -1);
    char* GetBufferSetLength(int length);

    /// While the buffer is locked no copy shares it, so the pointer stays this string's alone.
    char* LockBuffer();
    void UnlockBuffer();

private:
    struct Buffer {
        std::string room;
        int length = 0;
        bool locked = false;
    };

    bool isLocked() const { return buffer_ && buffer_->locked; }
    bool ownsRoomFor(int length) const;
    void reallocate(std::string_view text, int capacity);
    void assign(TextRef text);
    void setLength(int length);

    /// Null while the string is empty and has no room.
    std::shared_ptr<Buffer> buffer_;
};

/// Joins an `OurCString` with any text or a character, on either side.
template <class Left, class Right>
requires(std::is_same_v<Left, OurCString> || std::is_same_v<Right, OurCString>) &&
    (TextLike<Left> || std::is_same_v<Left, char>)&&(TextLike<Right> ||
                                                     std::is_same_v<Right, char>)OurCString
    operator+(const Left& left, const Right& right) {
    OurCString sum;
    sum += left;
    sum += right;
    return sum;
}

std::ostream& operator<<(std::ostream& stream, const OurCString& text);

const OurCString& AfxGetEmptyString();
