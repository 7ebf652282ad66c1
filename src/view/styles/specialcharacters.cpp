/*
 * Turns bytes in a draw style back into Unicode. The draw style gives a font number, and
 * characterInFont picks the route: the byte itself for the base font, a rule of their own for
 * Greek and Cyrillic, and for other fonts a code built from font and byte, which realCharacter
 * looks up among the private codes.
 */
#include "view/styles/specialcharacters.h"

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "markup/style/fonts.h"

namespace {

constexpr int kCodesPerFont = 0x100;
constexpr int kUpperHalf = 0x80;
constexpr int kGreekBlock = kGreekFont * kCodesPerFont;
constexpr unsigned char kGreekFontArrow = 0xAD;

// Both ends belong to the range, and all codes in it come out as the same character: 0x240 to
// 0x243 are all Œ.
struct PrivateCodes {
    char16_t first;
    char16_t last;
    char16_t meaning;
};

constexpr PrivateCodes kPrivateCodes[] = {
    {0x207, 0x207, u'W'},
    {0x20E, 0x20E, u'λ'},
    {0x210, 0x210, u'-'},
    {0x211, 0x211, u'æ'},
    {0x217, 0x217, u'œ'},
    {0x218, 0x218, u'ß'},
    {0x240, 0x243, u'Œ'},
    {0x244, 0x247, u'œ'},
    {bookcode::kPrivateDash, bookcode::kPrivateDash, u'—'},
    {bookcode::kEnDash, bookcode::kEnDash, u'–'},
    {bookcode::kHalfBlank, bookcode::kHalfBlank, u' '},
};

/// Windows-1251 from 0x80 up to its run of Russian letters.
constexpr std::u16string_view kWindows1251 =
    u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\uFFFD™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї";
// The table must cover exactly 0x80 to 0xBF, because cyrillicOf takes 0xC0 as the first letter
// after it.
static_assert(kWindows1251.size() == 0x40);

char16_t cyrillicOf(unsigned char byte) {
    if (byte < kUpperHalf) return byte;
    const std::size_t index = byte - kUpperHalf;
    // From 0xC0 the letters follow Unicode's order: 0xC1 has index 0x41, one past the table's 0x40
    // entries, and gives А + 1, which is Б.
    return index < kWindows1251.size() ? kWindows1251[index] : u'А' + (index - kWindows1251.size());
}

char16_t greekOf(unsigned char byte) {
    // The arrow has to be tested first, as its code also lies in the upper half.
    if (byte == kGreekFontArrow) return u'↑';
    if (byte >= kUpperHalf) return kGreekBlock + byte;
    const unsigned char lowByte = C_UCS_UTF::invertMakeGreek(static_cast<char>(byte));
    // A blank from the conversion means that the byte has no Greek letter, so it stands for
    // itself.
    return lowByte == ' ' ? byte : kGreekBlock + lowByte;
}

char16_t characterInFont(int font, unsigned char byte) {
    if (font == kBaseFont || byte == ' ' || byte == '-') return byte;
    if (font == kGreekFont) return greekOf(byte);
    if (font == kCyrillicFont) return cyrillicOf(byte);
    // A negative font covers the upper half of the bytes: font 2 with byte 0x18 and font -2 with
    // byte 0x98 both give 0x218, which the table turns into ß.
    return realCharacter(font > 0 ? font * kCodesPerFont + byte
                                  : -font * kCodesPerFont + byte - kUpperHalf);
}

}  // namespace

bool isSpecialDrawStyle(int drawStyle) {
    return fontOfDrawStyle(drawStyle) != kBaseFont;
}

char16_t unicodeOf(int drawStyle, unsigned char byte) {
    return characterInFont(fontOfDrawStyle(drawStyle), byte);
}

std::u16string unicodeOf(int drawStyle, std::string_view bytes) {
    const int font = fontOfDrawStyle(drawStyle);
    std::u16string text;
    text.reserve(bytes.size());
    // The bytes are read as unsigned, since a plain char from 0x80 up may be negative and would
    // give a wrong code.
    for (const unsigned char byte : bytes) {
        text += characterInFont(font, byte);
    }
    return text;
}

char16_t realCharacter(char16_t code) {
    for (const auto& [first, last, meaning] : kPrivateCodes) {
        if (code >= first && code <= last) return meaning;
    }
    return code;
}
