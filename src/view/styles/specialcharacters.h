#pragma once

#include <string>
#include <string_view>

// A canvas gets a character outside Latin-1 as one byte in a draw style that stands for a font (see
// markup/style/fonts.h). No such fonts exist, so these functions lead back to Unicode.

/// Whether the draw style stands for such a font. Its text is best set in the family of draw
/// style 1, all the more as the style table may not have the number.
bool isSpecialDrawStyle(int drawStyle);

/// The character that a byte shows in a draw style. A diacritic comes as a combining mark.
char16_t unicodeOf(int drawStyle, unsigned char byte);
std::u16string unicodeOf(int drawStyle, std::string_view bytes);

/// What the books mean by a code point: for all but their few private ones, that very character.
char16_t realCharacter(char16_t code);
