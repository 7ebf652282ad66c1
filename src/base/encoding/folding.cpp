// Folding one character to its base letters. Published books were indexed with these very rules.

#include <array>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"

namespace {

// One row of the folding table. `letters` holds one or two letters, since a table entry has room
// for two; a third would be left out.
struct Folding {
    std::string_view letters;
    std::u16string_view characters;
};

// The characters written as numbers are letters of the books' own, not those of Unicode.
// clang-format off
constexpr Folding kFoldings[] = {
    {"A", u"ÀÁÂÃÄÅĀĂĄǍǞǠΆΑ"}, {"a", u"àáâãäåāăąǎǟǡάα"}, {"AE", u"ÆǢ"}, {"ae", u"æǣ\u0211"},
    {"B", u"ƁΒ"}, {"b", u"ƀƂƃƄƅβ"},
    {"C", u"ÇĆĈĊČƆƇ"}, {"c", u"¢©çćĉċčƈ"}, {"CH", u"Χ"}, {"ch", u"χ"},
    {"D", u"ÐĎĐƉƊΔ"}, {"d", u"ðďđƋƌƍδ"}, {"DZ", u"Ǆ"}, {"Dz", u"ǅ"}, {"dz", u"ǆ"},
    {"E", u"ÈÉÊËĒĔĖĘĚƎƏƐΈΉΕΗ"}, {"e", u"èéêëēĕėęěǝέήεη"},
    {"F", u"Ƒ"}, {"f", u"ƒ"},
    {"G", u"ĜĞĠĢƓƔǤǦΓ"}, {"g", u"ĝğġģǥǧγ"},
    {"H", u"ĤĦ"}, {"h", u"ĥħƕ"},
    {"I", u"ÌÍÎÏĨĪĬĮİƗǏΊΙΪ"}, {"i", u"ìíîïĩīĭįıƖǐίι"}, {"IJ", u"Ĳ"}, {"ij", u"ĳ"},
    {"J", u"Ĵ"}, {"j", u"ĵǰ"},
    {"K", u"ĶƘǨΚ"}, {"k", u"ķĸƙǩκϰ"},
    {"L", u"£ĹĻĽĿŁΛ"}, {"l", u"ĺļľŀłƚƛλ"}, {"LJ", u"Ǉ"}, {"Lj", u"ǈ"}, {"lj", u"ǉ"},
    {"M", u"Μ"}, {"m", u"Ɯμ"},
    {"N", u"ÑŃŅŇŊƝΝ"}, {"n", u"ñńņňŉŋƞν"}, {"NJ", u"Ǌ"}, {"Nj", u"ǋ"}, {"nj", u"ǌ"},
    {"O", u"ÒÓÔÕÖØŌŎŐƟƠǑǪǬΌΏΟΩ"}, {"o", u"òóôõöøōŏőơǒǫǭοωόώ"},
    {"OE", u"Œ\u0240\u0241\u0242\u0243"}, {"oe", u"œ\u0217\u0244\u0245\u0246\u0247"},
    {"OI", u"Ƣ"}, {"oi", u"ƣ"},
    {"P", u"ƤΠ"}, {"p", u"ƥπ"}, {"PH", u"Φ"}, {"ph", u"φϕ"}, {"PS", u"Ψ"}, {"ps", u"ψ"},
    {"R", u"ŔŖŘƦΡ"}, {"r", u"®ŕŗřρ"},
    {"S", u"$ŚŜŞŠΣ"}, {"s", u"śŝşšςσ"}, {"ss", u"ß\u0218"},
    {"T", u"ÞŢŤŦƬƮΤ"}, {"t", u"þţťŧƫƭτ"}, {"TH", u"Θ"}, {"th", u"θϑ"},
    {"U", u"ÙÚÛÜŨŪŬŮŰŲƯƱǓǕǗǙǛ"}, {"u", u"ùúûüũūŭůűųưǔǖǘǚǜ"},
    {"V", u"Ʋ"},
    {"W", u"Ŵ\u0207"}, {"w", u"ŵ"},
    {"X", u"Ξ"}, {"x", u"ξ"},
    {"Y", u"¥ÝŶŸƳΎΥΫ"}, {"y", u"ýÿŷƴυ"},
    {"Z", u"ŹŻŽƵΖ"}, {"z", u"źżžƶζ"},
};
// clang-format on

using Letters = std::array<char, 2>;

// Computed at compile time and indexed by the character's code: U'Æ' (0xC6) holds 'A' and 'E',
// U'À' (0xC0) holds 'A' and NUL. A character that is neither ASCII nor in a row keeps two NULs,
// which GetNormChar turns into 0.
constexpr auto kLettersOfCharacter = [] {
    std::array<Letters, bookcode::kCyrillicBlock> table{};
    for (int c = 0; c < 0x80; ++c)
        table[c][0] = static_cast<char>(c);
    // A character listed in two rows takes the later one. One at or beyond kCyrillicBlock would
    // index past the table, which fails the constant evaluation and so the build.
    for (const auto& [letters, characters] : kFoldings) {
        for (char16_t c : characters)
            table[c] = {letters[0], letters.size() > 1 ? letters[1] : '\0'};
    }
    return table;
}();

// Holds for the Latin-1 umlauts too: Ä is 0xC4 and ä is 0xE4.
constexpr int kCaseDistance = 'a' - 'A';

// Windows-1251.
constexpr int kFirstRussianByte = 0xC0;
constexpr int kCapitalIoByte = 0xA8;
constexpr int kSmallIoByte = 0xB8;
constexpr int kRussianLetters = 32;

// Byte 0xE0 becomes 0xE0 - 0xC0 + 0x410 = 0x430, U'а'. Ё and ё lie outside that run and are mapped
// singly. Other values pass unchanged and are then read as Unicode.
long fromCp1251(long byte) {
    if (byte == kCapitalIoByte) return U'Ё';
    if (byte == kSmallIoByte) return U'ё';
    return byte >= kFirstRussianByte && byte <= 0xFF ? byte - kFirstRussianByte + U'А' : byte;
}

// Gives the Windows-1251 byte of the capital, whatever the case flags say: U'я' is 63 places after
// U'А', 63 % 32 = 31, so the result is 0xC0 + 31 = 0xDF. Ё takes the byte of Е.
int foldCyrillic(long character) {
    if (character == U'Ё' || character == U'ё') character = U'Е';
    if (character < U'А' || character > U'я') return 0;
    return kFirstRussianByte + static_cast<int>(character - U'А') % kRussianLetters;
}

/// 0 for any character but a German umlaut or sharp s.
int foldUmlaut(long character, int flags) {
    const int c = static_cast<int>(character);
    switch (character) {
        case U'Ä'_l1:
        case U'Ö'_l1:
        case U'Ü'_l1: return flags & kNormKeepUpper ? c : c + kCaseDistance;
        case U'ä'_l1:
        case U'ö'_l1:
        case U'ü'_l1: return flags & kNormKeepLower ? c : c - kCaseDistance;
        case U'ß'_l1: return c;
        default: return 0;
    }
}

// A letter whose case is not kept changes to the other case, so with neither case flag the cases
// are swapped. NUL, which stands for a missing second letter, gives 0 under any flags.
unsigned char applyFlags(char c, int flags) {
    if (ascii::isUpper(c)) return flags & kNormKeepUpper ? c : ascii::toLower(c);
    if (ascii::isLower(c)) return flags & kNormKeepLower ? c : ascii::toUpper(c);
    return flags & (ascii::isDigit(c) ? kNormKeepDigits : kNormKeepOtherAscii) ? c : 0;
}

}  // namespace

int C_UCS_UTF::GetNormChar(long character, int flags, unsigned char& second, bool cp1251) {
    second = 0;
    if (cp1251) character = fromCp1251(character);
    if (bookcode::isCyrillic(character)) return foldCyrillic(character);
    // Must come before the table, which would fold Ä to A and ß to ss.
    if (flags & kNormKeepUmlauts) {
        if (const int umlaut = foldUmlaut(character, flags)) return umlaut;
    }

    // An invalid code passes for ASCII, and so stands as 0xFF in keys that keep punctuation.
    if (character < 0) return flags & kNormKeepOtherAscii ? character & 0xFF : 0;
    // Negative codes have returned above, so the index below stays in range.
    if (character >= std::ssize(kLettersOfCharacter)) return 0;

    const Letters& letters = kLettersOfCharacter[character];
    second = applyFlags(letters[1], flags);
    return applyFlags(letters[0], flags);
}
