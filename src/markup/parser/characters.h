#pragma once

#include <optional>
#include <vector>

#include "markup/style/fonts.h"

// From the bytes of the entry markup to the characters that are shown.

constexpr unsigned char kNoBreakSpace = 0xA0;
constexpr unsigned char kMiddleDot = 0xB7;

/// A byte of one of the books' fonts.
struct FontChar {
    unsigned char byte;
    int font = kBaseFont;

    bool operator==(const FontChar&) const = default;
};

/// The Latin-1 stand-in for a typographic quote, dash or bullet; any other byte as it is.
unsigned char translateWindowsAnsiToStandard(unsigned char byte);

/// A letter with marks, drawn as an overlay of its parts.
constexpr bool isComposedCode(int code) {
    return code >= 0x100 && code <= 0x1FF;
}

/// The letter without its marks, for a letter with marks; else the code itself.
long baseLetterOf(long code);

/// A mark that is drawn over the character before it.
constexpr bool isDiacriticCode(int code) {
    return code >= 0x300 && code <= 0x36F;
}

FontChar diacriticOfCode(int code);

/// A Greek letter with tonos or dialytika. The Greek font has no such letters, so it is drawn like
/// a composed letter.
bool isMarkedGreekCode(int code);

/// The diacritics that draw a mark of a letter's decomposition; none for 0. The diacritic font
/// lacks the spacing tonos and the dialytika with tonos, so these take the combining marks they
/// stand for.
std::vector<FontChar> diacriticsOfMark(long mark);

/// The base of a composed letter.
FontChar baseCharOfCode(int code);

/// For a code that is neither composed nor a diacritic. Empty when the edition does not show it.
std::optional<FontChar> charOfCode(int code);
