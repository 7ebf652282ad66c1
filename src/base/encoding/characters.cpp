// The codes and classes of single characters.

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/hooks/utilsfactory.h"

namespace {

constexpr int kFirstPairCharacter = 0x100;
constexpr int kFirstLead = 0xA1;
constexpr int kFirstTrail = 0x21;
constexpr int kFirstPairCode = kFirstLead << 8 | kFirstTrail;
constexpr int kLastPairCode = bookcode::kLastTwoByteLead << 8 | 0xFF;
// 94 trail bytes from 0x21 to 0x7E and 96 from 0xA0 to 0xFF.
constexpr int kTrailsPerLead = 190;

// The trail bytes leave out 0x7F to 0x9F.
constexpr int kTrailsBelowGap = 94;
constexpr int kTrailGap = 0x21;

constexpr int kNoBreakSpace = 0xA0;

// Offsets count from trail byte 0x21. Trail 0xA0 has offset 127, which less the gap of 33 is
// column 94, right after column 93 of trail 0x7E.
int pairCharacter(int row, int trailOffset) {
    const int column = trailOffset > kTrailsBelowGap ? trailOffset - kTrailGap : trailOffset;
    return kFirstPairCharacter + row * kTrailsPerLead + column;
}

bool isDivider(long character) {
    if (character == bookcode::kHalfBlank) {
        // Whether this blank divides words is up to the installed factory; without one it does
        // not.
        return utilsFactory() && utilsFactory()->ucsHalfBlankIsWordDivider();
    }
    return (character >= 0 && character <= ' ') || character == '-' || character == '/' ||
           character == '\\' || character == '~' || character == kNoBreakSpace;
}

}  // namespace

int C_UCS_UTF::UTF2UCS(long code) {
    if (code < 0 || code > kLastPairCode) return -1;
    // Covers single bytes and Latin-1 pairs alike, as the low byte is the character in both:
    // 0xA0E9 gives 0xE9.
    if (code < kFirstLead << 8) return code & 0xFF;
    const int offset = static_cast<int>(code) - kFirstPairCode;
    return pairCharacter(offset >> 8 & 0xFF, offset & 0xFF);
}

int C_UCS_UTF::UCS2UTF(long character) {
    if (character < 0 || character > bookcode::kLastCharacter) return -1;
    const int value = static_cast<int>(character);
    if (value < bookcode::kLatin1Lead) return value;
    if (value < kFirstPairCharacter) return bookcode::kLatin1Lead << 8 | value;

    // The inverse of pairCharacter. For 0x400, 768 characters past the first pair, the row is 4
    // and the column 8, which gives 0xA529. The highest character, 0x4015, lands on row 84 and
    // column 189, which is exactly kLastPairCode.
    const int row = (value - kFirstPairCharacter) / kTrailsPerLead;
    const int column = (value - kFirstPairCharacter) % kTrailsPerLead;
    return kFirstPairCode + (row << 8) + (column < kTrailsBelowGap ? column : column + kTrailGap);
}

int C_UCS_UTF::getUnicodeCharacterFromUTFString(std::string_view text, unsigned& position) {
    if (position >= text.size()) return 0;
    const unsigned char first = text[position];
    const std::size_t length = bookcode::characterLength(first);
    const std::string_view bytes = TextRef(text.substr(position, length)).untilNul();
    // The position moves on before the checks, so a character cut short gives 0 and a longer code
    // gives -1, both with their bytes already passed.
    position += bytes.size();

    if (bytes.size() < length) return 0;
    if (length > 2) return -1;
    const unsigned char last = bytes.back();
    // Below the first pair lead, the last byte is the character itself, whether it stands alone or
    // follows the Latin-1 lead.
    return first < kFirstLead ? last : pairCharacter(first - kFirstLead, last - kFirstTrail);
}

int C_UCS_UTF::GetCharAttr(long character) {
    // The ranges are tested before the dividers, and whatever is in none of them counts as a word
    // character, digits and most punctuation included.
    if (character >= 0x2B0 && character <= 0x2FF) return kModifierLetterClass;
    if (character >= 0x300 && character <= 0x36F) return kCombiningMarkClass;
    return isDivider(character) ? kDividerClass : kWordCharacterClass;
}

int C_UCS_UTF::GetCharAttr(long value, E_CharType type) {
    return GetCharAttr(type == kCharBook ? UTF2UCS(value) : value);
}
