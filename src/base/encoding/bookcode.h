#pragma once

#include <string>

/// The bytes of the books' own encoding, which older names call "UTF" although it is not UTF-8.
/// See docs/formats/encoding.md.
namespace bookcode {

/// Stands before a Latin-1 byte. Every byte below it is a character of its own.
constexpr int kLatin1Lead = 0xA0;
constexpr int kLastTwoByteLead = 0xF5;
constexpr int kLastThreeByteLead = 0xFB;

/// The highest character that has a code.
constexpr int kLastCharacter = 0x4015;

/// Characters to which the books give a meaning of their own.
constexpr int kPrivateDash = 0x25FD;
constexpr int kEnDash = 0x25FE;
constexpr int kHalfBlank = 0x25FF;

/// Whether the byte begins a character of more than one byte.
constexpr bool isLead(unsigned char byte) {
    return byte >= kLatin1Lead;
}

constexpr bool isCyrillic(long character) {
    return character >= 0x400 && character <= 0x4FF;
}

/// The character of a two-byte code, or -1.
int decode(unsigned char lead, unsigned char trail);

/// Appends the one or two bytes of a character. False when it has no code.
bool append(std::string& text, long character);

}  // namespace bookcode
