#pragma once

#include <string>
#include <string_view>

/// The bytes of the books' own encoding, which older names call "UTF" although it is not UTF-8.
/// See docs/formats/encoding.md.
namespace bookcode {

/// Stands before a Latin-1 byte. Every byte below it is a character of its own.
constexpr int kLatin1Lead = 0xA0;
constexpr int kLastTwoByteLead = 0xF5;
constexpr int kLastThreeByteLead = 0xFB;

/// The highest character that has a code.
constexpr int kLastCharacter = 0x4015;

constexpr int kCyrillicBlock = 0x400;

/// Characters to which the books give a meaning of their own.
constexpr int kPrivateDash = 0x25FD;
constexpr int kEnDash = 0x25FE;
constexpr int kHalfBlank = 0x25FF;

/// Whether the byte begins a character of more than one byte.
constexpr bool isLead(unsigned char byte) {
    return byte >= kLatin1Lead;
}

/// The bytes of the character that begins with `first`. No character begins above
/// `kLastThreeByteLead`, and scanners differ in how many bytes they skip there.
constexpr int characterLength(unsigned char first, int undefinedLength = 4) {
    if (!isLead(first)) return 1;
    if (first <= kLastTwoByteLead) return 2;
    return first <= kLastThreeByteLead ? 3 : undefinedLength;
}

/// Bytes joined big-endian.
constexpr long joinBytes(std::string_view bytes) {
    unsigned long value = 0;
    for (unsigned char byte : bytes)
        value = value << 8 | byte;
    return static_cast<long>(value);
}

constexpr bool isCyrillic(long character) {
    return character >= kCyrillicBlock && character <= kCyrillicBlock + 0xFF;
}

/// The character of a two-byte code, or -1.
int decode(unsigned char lead, unsigned char trail);

/// The first character of a non-empty text: its bytes, no more than the text holds, and the
/// character of a two-byte code, else -1.
struct Step {
    std::size_t length;
    int character;
};
Step firstCharacter(std::string_view text);

/// Appends the one or two bytes of a character. False when it has no code.
bool append(std::string& text, long character);

}  // namespace bookcode
