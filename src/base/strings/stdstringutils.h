#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"

// Functions over standard strings. An output argument may be the input itself.

/// What trimming removes.
inline constexpr char whiteSpace[] = "\t\n\v\f\r ";

inline bool isEmptyString(const char* text) {
    return !text || !*text;
}

/// 0 for an empty text.
char getLastChar(std::string_view text);

/// Whether every byte is a lower-case letter that has a capital in Latin-1.
bool isLowerLatin1(std::string_view text);

/// The first occurrence, ignoring ASCII case, or `npos`.
std::size_t findCaseInsensitive(std::string_view text, std::string_view pattern);

/// The leading run of ASCII letters, digits and underscores.
std::string getSgmlId(std::string_view text);

void makeUpper(std::string& text);
void makeLower(std::string& text);
void makeUpperLatin1(std::string& text);
void makeLowerLatin1(std::string& text);

/// Formats as printf does in the C locale. Always true.
bool formatString(std::string& text, const char* format, ...);

/// A null pointer gives the empty string.
void safeStringAssign(std::string& text, const char* source);
std::string fromConstCharPointer(const char* text);
std::string fromConstUnsignedCharPointer(const unsigned char* text);

/// Replaces every occurrence, from left to right; what was inserted is not searched again.
void replace(std::string& text, std::string_view from, std::string_view to);

void trimLeft(std::string& text);
void trimRight(std::string& text);
void trim(std::string& text);

/// Removes the last `count` bytes, or all there are.
void shorten(std::string& text, unsigned count);

std::string intToString(int value);

/// Accepts a decimal number with an optional minus sign and white space, and clamps it to the range
/// of `int`. Anything else gives false and -1.
bool stringToInt(std::string_view text, int& value);

/// The first or last `count` bytes. *Empty* when the text is shorter than that.
std::string partLeft(std::string_view text, unsigned count);
std::string partRight(std::string_view text, unsigned count);

/// At most `count` bytes from `first`. Negative numbers count as 0.
std::string partMid(std::string_view text, int first, int count);
std::string partMid(std::string_view text, int first);

/// The text before the first `c`. Without one, the first gives the whole text, the second nothing.
std::string truncateAtCharacter(std::string_view text, char c);
std::string substrUntilCharacter(std::string_view text, char c);

/// Splits at the first separator. Without one, `left` is the whole text.
void splitAtCharacter(std::string_view text, char c, std::string& left, std::string& right);
void splitAtSeparator(std::string_view text, TextRef separator, std::string& left,
                      std::string& right);

/// Empty fields are kept, but an empty text has no fields. With an empty separator the text is the
/// only field.
void splitIntoFields(std::string_view text, TextRef separator, std::vector<std::string>& fields);
std::string joinFields(const std::vector<std::string>& fields, TextRef separator);
