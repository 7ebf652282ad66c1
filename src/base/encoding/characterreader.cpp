// Reading a buffer character by character.

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"

namespace {

// Gives the character in the form the caller wants, or -1 where that form cannot hold it: 0x100
// does not fit Latin-1.
int valueAs(E_CharType type, int character) {
    switch (type) {
        case kCharLatin1: return character <= 0xFF ? character : -1;
        case kCharUcs2: return character <= 0xFFFF ? character : -1;
        case kCharUcs4: return character;
        case kCharBook: return C_UCS_UTF::UCS2UTF(character);
    }
    return -1;
}

// The size of a joined code tells its length, since lead bytes are never zero: 0x41 took one byte,
// 0xA0E9 two.
int codeLength(long code) {
    if (code <= 0xFF) return 1;
    if (code <= 0xFFFF) return 2;
    return code <= 0xFFFFFF ? 3 : 5;
}

}  // namespace

// Keeps the pointer without copying the bytes, so the buffer must outlive the reading. The members
// are set even when the result is false; a null buffer then makes the readers return -1.
bool C_UCS_UTF::SetBuffer(const unsigned char* buffer, long length, E_CharType type) {
    start_ = buffer;
    length_ = length;
    position_ = 0;
    type_ = type;
    return buffer && length > 0;
}

bool C_UCS_UTF::ResetBuffer() {
    const bool hadBuffer = start_ != nullptr;
    *this = {};
    return hadBuffer;
}

int C_UCS_UTF::GetPosition() const {
    return start_ ? static_cast<int>(position_) : -1;
}

int C_UCS_UTF::SetPosition(long position) {
    // A refused position leaves the current one as it was. The end of the buffer itself is refused
    // too.
    if (!start_ || position < 0 || position >= length_) return -1;
    position_ = position;
    return GetPosition();
}

int C_UCS_UTF::GetUCS() {
    if (!start_) return -1;
    if (type_ == kCharBook) return 0;
    const int width = fixedWidth(type_);
    return position_ + width < length_ ? takeBytes(width) : -1;
}

int C_UCS_UTF::GetUTF() {
    if (!start_ || position_ >= length_) return -1;
    const unsigned char first = start_[position_];
    // Bytes above this lead begin no character, so reading stops here without moving.
    if (first > bookcode::kLastThreeByteLead) return -1;
    const int length = bookcode::characterLength(first);
    return position_ + length <= length_ ? takeBytes(length) : -1;
}

int C_UCS_UTF::GetChar(E_CharType wanted, int* characterClass) {
    // Returns the code unconverted, which also lets three-byte codes through; UTF2UCS has no
    // character for those and gives -1.
    if (type_ == kCharBook && wanted == kCharBook && !characterClass) return GetUTF();
    const int character = type_ == kCharBook ? UTF2UCS(GetUTF()) : GetUCS();
    if (character < 0) return character;
    // Set before the conversion, so the caller learns the class even if the wanted form cannot
    // hold the character.
    if (characterClass) *characterClass = GetCharAttr(character);
    return valueAs(wanted, character);
}

bool C_UCS_UTF::UngetChar(long value, E_CharType type) {
    if (!start_ || value < 0) return false;
    // Only the width of the value counts; it is not compared with the buffer. In a book buffer the
    // character 0xE9 has the code 0xA0E9 and steps back two bytes.
    const int step = type_ == kCharBook ? codeLength(type == kCharBook ? value : UCS2UTF(value))
                                        : fixedWidth(type_);
    if (step > position_) return false;
    position_ -= step;
    return true;
}

// Stores each character as two bytes, high byte first. `size` is the room in bytes on entry and
// the bytes used on return, so a room of 5 holds two characters. A longer word is continued by the
// next call.
bool C_UCS_UTF::GetWord(unsigned char* word, int* size) {
    if (!start_ || *size < 2) return false;
    int stored = 0;
    for (bool inWord = true; inWord && stored + 2 <= *size;) {
        const long before = position_;
        int characterClass = 0;
        const int character = GetChar(kCharUcs2, &characterClass);
        if (character < 0) break;

        inWord = characterClass & kWordCharacterBit;
        // A divider after some letters is left for the next call, while one at the start is
        // returned alone. Reading "ab c" from a book buffer gives "ab", then " ", then "c".
        if (!inWord && stored > 0) {
            position_ = before;
            break;
        }
        word[stored++] = static_cast<unsigned char>(character >> 8);
        word[stored++] = static_cast<unsigned char>(character);
    }
    *size = stored;
    return stored > 0;
}

// Checks no bounds: the callers make sure that `count` bytes remain.
int C_UCS_UTF::takeBytes(int count) {
    const std::string_view bytes(reinterpret_cast<const char*>(start_ + position_), count);
    position_ += count;
    return static_cast<int>(bookcode::joinBytes(bytes));
}
