#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

// Helpers for C strings. Case and white space are ASCII only. Those that work in place return
// their argument.

char* strupr(char* text);
char* strlwr(char* text);
char* strrev(char* text);

/// Compares ignoring case, with the sign *reversed*: positive when `a` sorts first.
int stricmp(TextRef a, TextRef b);
int _stricoll(TextRef a, TextRef b);

/// Compares at most `count` bytes ignoring case, with the usual sign.
int strnicmp(TextRef a, TextRef b, unsigned count);

/// A copy that the caller releases with `free`. Null for null.
char* ourStringDup(const char* text);

/// Copies at most `count` bytes and terminates them: `target` must hold `count` + 1.
char* saveStrcpy(char* target, const char* source, unsigned count);

/// Removes every carriage return, or puts one before every line feed.
std::string crlf2lf(TextRef text);
std::string lf2crlf(TextRef text);

/// The text without `c`. With `twoByteCodes` the second byte of a character of the books' encoding
/// is never taken for `c`; without it only a `c` below 0xA0 is removed.
std::string removeChar(TextRef text, unsigned char c, bool twoByteCodes);

char* trimSpaces(char* text, int front, int back);

/// Ends the text at its first carriage return or line feed.
void removeCRLF(char* text);

/// Whether the character has a meaning in the query language.
bool isSpecialSearchStringCharacter(char c);

/// The value of two hexadecimal digits, which the caller has checked.
int htoi(const char* digits);

/// Decodes "+" and "%XX". An encoded NUL ends the result.
std::string urldecode(TextRef text);
