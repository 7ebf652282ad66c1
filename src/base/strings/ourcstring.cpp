/*
 * Implements a string whose copies share one counted buffer until a write. Writers go through
 * `GetBuffer`, `assign` or `operator+=`, which ask `ownsRoomFor` whether the buffer is this
 * string's alone and large enough, and otherwise call `reallocate` for a fresh one. `setLength`
 * then records the length and puts the NUL after it. A locked buffer is copied by assignment
 * instead of being shared.
 */
#include "base/strings/ourcstring.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "base/messages/appstrings.h"
#include "base/strings/printf.h"
#include "base/strings/stringutils.h"
#include "base/util/ascii.h"

namespace {

constexpr std::uintptr_t kLowestAddress = 0x10000;

int toIndex(std::size_t position) {
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

}  // namespace

// Null and an unknown id both leave the string empty.
OurCString::OurCString(const char* text) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    if (address >= kLowestAddress) {
        assign(text);
    } else if (text) {
        LoadString(static_cast<unsigned>(address));
    }
}

OurCString::OurCString(const char* bytes, int length) {
    if (length > 0) assign(TextRef(bytes, length));
}

OurCString::OurCString(char c, int count) {
    if (count > 0) std::fill_n(GetBufferSetLength(count), count, c);
}

OurCString& OurCString::operator=(const OurCString& other) {
    if (isLocked() || other.isLocked()) {
        // Sharing would let writes through a locked pointer show up in the other string.
        assign(other.view());
    } else {
        buffer_ = other.buffer_;
    }
    return *this;
}

OurCString& OurCString::operator=(OurCString&& other) {
    // `other` is an lvalue here, so this picks the copying assignment and the source keeps its
    // text.
    if (isLocked() || other.isLocked()) return *this = other;
    buffer_ = std::move(other.buffer_);
    return *this;
}

int OurCString::Compare(TextRef other) const {
    // Goes through the C string, so this text counts only up to its first NUL, also for `==` and
    // `<=>`.
    return std::string_view(c_str()).compare(other.untilNul());
}

int OurCString::CompareNoCase(TextRef other) const {
    return stricmp(view(), other);
}

int OurCString::CollateNoCase(TextRef other) const {
    return _stricoll(view(), other);
}

int OurCString::Find(char c, int start) const {
    // A negative start turns into a huge position, and the result is -1.
    return toIndex(view().find(c, start));
}

int OurCString::Find(TextRef text, int start) const {
    return toIndex(view().find(text, start));
}

int OurCString::ReverseFind(char c) const {
    return toIndex(view().rfind(c));
}

int OurCString::FindOneOf(TextRef characters) const {
    return toIndex(view().find_first_of(characters));
}

OurCString OurCString::Right(int count) const {
    return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

OurCString OurCString::Mid(int first, int count) const {
    // `first` is clamped before `count`, whose upper bound depends on it. In "abcde", `Mid(3, 9)`
    // gives "de". Only the whole text can have the full length, and it is returned as a sharing
    // copy.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return count == GetLength() ? *this : OurCString(c_str() + first, count);
}

OurCString& OurCString::operator+=(TextRef text) {
    if (text.empty()) return *this;
    const int oldLength = GetLength();
    const int length = oldLength + static_cast<int>(text.size());

    std::shared_ptr<Buffer> source;  // `text` may lie in the buffer that is being replaced.
    if (!ownsRoomFor(length)) {
        source = buffer_;
        // Room at least doubles, so repeated appends seldom copy: adding 1 character to a full 10
        // makes room for 20.
        reallocate(view(), std::max(length, 2 * oldLength));
    }
    std::memmove(buffer_->room.data() + oldLength, text.data(), text.size());
    setLength(length);
    return *this;
}

void OurCString::SetAt(int index, char c) {
    // `GetBuffer(0)` is called for its side effect of giving this string a buffer of its own. The
    // index is not checked and must lie within the text.
    GetBuffer(0)[index] = c;
}

void OurCString::MakeUpper() {
    strupr(GetBuffer(0));
}

void OurCString::MakeLower() {
    strlwr(GetBuffer(0));
}

void OurCString::MakeReverse() {
    strrev(GetBuffer(0));
}

void OurCString::TrimLeft() {
    // The trimmed view lies in this string's own buffer, which `assign` allows for.
    assign(ascii::trimmedLeft(view()));
}

void OurCString::TrimRight() {
    assign(ascii::trimmedRight(view()));
}

void OurCString::FreeExtra() {
    if (GetAllocLength() > GetLength()) reallocate(view(), GetLength());
}

void OurCString::Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // The result is complete before `assign` touches the characters that the arguments may point
    // to.
    assign(formattedList(format, arguments));
    va_end(arguments);
}

void OurCString::Format(unsigned id, ...) {
    OurCString format;
    format.LoadString(id);

    std::va_list arguments;
    va_start(arguments, id);
    assign(formattedList(format, arguments));
    va_end(arguments);
}

bool OurCString::LoadString(unsigned id) {
    const char* text = findMessageText(static_cast<int>(id));
    if (!text) return false;
    assign(text);
    return true;
}

char* OurCString::GetBuffer(int capacity) {
    // Asking for less than the length never cuts the text. Afterwards `buffer_` is not null, even
    // for an empty string.
    if (!ownsRoomFor(capacity)) reallocate(view(), std::max(capacity, GetLength()));
    return buffer_->room.data();
}

void OurCString::ReleaseBuffer(int length) {
    const char* characters = GetBuffer(length);
    // The count for -1 stops at the end of the room if there is no NUL before it.
    setLength(length < 0 ? static_cast<int>(strnlen(characters, GetAllocLength())) : length);
}

char* OurCString::GetBufferSetLength(int length) {
    // Characters past the old length are whatever the room held, so the caller must fill them.
    ReleaseBuffer(std::max(length, 0));
    return buffer_->room.data();
}

char* OurCString::LockBuffer() {
    // This comes first because it ends any sharing and makes sure there is a buffer to mark.
    char* characters = GetBuffer(0);
    buffer_->locked = true;
    return characters;
}

void OurCString::UnlockBuffer() {
    if (buffer_) buffer_->locked = false;
}

bool OurCString::ownsRoomFor(int length) const {
    // A null buffer has a use count of 0, so an empty string without room is sent to `reallocate`
    // even for length 0.
    return buffer_.use_count() == 1 && length <= GetAllocLength();
}

void OurCString::reallocate(std::string_view text, int capacity) {
    auto fresh = std::make_shared<Buffer>();
    fresh->room.resize(capacity);
    // Copied before `buffer_` is replaced, since `text` may lie in the old buffer. Text beyond
    // `capacity` is dropped.
    fresh->length = static_cast<int>(text.copy(fresh->room.data(), capacity));
    buffer_ = std::move(fresh);
}

void OurCString::assign(TextRef text) {
    const int length = static_cast<int>(text.size());
    // A locked string keeps its buffer when emptied, so that the pointer handed out stays valid.
    if (length == 0 && !isLocked()) {
        buffer_.reset();
    } else if (ownsRoomFor(length)) {
        // A move, not a copy, because the text may overlap its destination.
        std::char_traits<char>::move(buffer_->room.data(), text.data(), length);
        setLength(length);
    } else {
        reallocate(text, length);
    }
}

// The buffer must be unshared and `length` within its room; at exactly the room's size the NUL
// lands on the terminator of `room`.
void OurCString::setLength(int length) {
    buffer_->length = length;
    buffer_->room[length] = '\0';
}

std::ostream& operator<<(std::ostream& stream, const OurCString& text) {
    return stream << text.view();
}

const OurCString& AfxGetEmptyString() {
    static const OurCString empty;
    return empty;
}
