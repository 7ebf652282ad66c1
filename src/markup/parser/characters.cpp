/*
 * Translates character codes to a key and a font, and splits marked letters into base and
 * diacritics. `charOfCode` sorts out special, Greek and Cyrillic codes and leaves the rest to
 * `baseCharOfCode`, which takes codes below 256 directly and spreads the others over paged fonts.
 */
#include "markup/parser/characters.h"

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/hooks/utilsfactory.h"

namespace {

constexpr int kCodesPerFont = 256;
constexpr unsigned char kUpperHalf = 0x80;

constexpr int kPrivateLambda = 0x20E;
constexpr int kPrivateHyphen = 0x210;

constexpr bool isGreekCode(int code) {
    return code >= 0x370 && code <= 0x3FF;
}

constexpr long kGreekTonos = 0x384;
/// The Greek font's keys have no upsilon with hook: its key is that of psi.
constexpr int kUpsilonWithHook = 0x3D2;
constexpr long kGreekDialytikaTonos = 0x385;
constexpr int kAcute = 0x301;
constexpr int kDiaeresis = 0x308;

FontChar keyOf(char key, int font) {
    return {static_cast<unsigned char>(key), font};
}

/// The fonts have only an upper half, so each page of codes takes two: n and -n.
FontChar pagedChar(int code) {
    const auto byte = static_cast<unsigned char>(code);
    // The sign keeps the two halves apart: 0x1C1 gives key 0xC1 in font 1, and 0x141 the same key
    // in font -1. Page 0 has no such pair, so codes below 256 must not come here.
    const int font = code / kCodesPerFont;
    if (byte >= 0x7F) return {byte, font};
    return {static_cast<unsigned char>(byte + kUpperHalf), -font};
}

}  // namespace

unsigned char translateWindowsAnsiToStandard(unsigned char byte) {
    switch (byte) {
        case 0x82:
        case 0x91:
        case 0x92: return '\'';
        case 0x83: return 'f';
        case 0x84:
        case 0x93:
        case 0x94: return '"';
        case 0x8B: return '<';
        case 0x9B: return '>';
        case 0x95: return kMiddleDot;
        case 0x96:
        case 0x97: return '-';
        case 0x9A: return 's';
        default: return byte;
    }
}

FontChar diacriticOfCode(int code) {
    // Only the low byte counts: 0x301 gives key 0x81 and 0x308 gives 0x88.
    return {static_cast<unsigned char>(code | kUpperHalf), kDiacriticFont};
}

bool isMarkedGreekCode(int code) {
    long base = code;
    long marks[2] = {};
    return isGreekCode(code) && C_UCS_UTF::Decompose(&base, &marks[0], &marks[1]);
}

std::vector<FontChar> diacriticsOfMark(long mark) {
    if (mark == 0) return {};
    // Taken as they are, 0x384 and 0x385 would give the keys 0x84 and 0x85, which are those of the
    // marks 0x304 and 0x305.
    if (mark == kGreekTonos) return {diacriticOfCode(kAcute)};
    if (mark == kGreekDialytikaTonos) return {diacriticOfCode(kDiaeresis), diacriticOfCode(kAcute)};
    return {diacriticOfCode(static_cast<int>(mark))};
}

FontChar baseCharOfCode(int code) {
    return code < kCodesPerFont ? FontChar{static_cast<unsigned char>(code)} : pagedChar(code);
}

std::optional<FontChar> charOfCode(int code) {
    const auto byte = static_cast<char>(code);
    if (code == kPrivateLambda) return FontChar{'l', kGreekFont};
    if (code == kPrivateHyphen) return FontChar{'-'};
    if (code == bookcode::kHalfBlank) return FontChar{' '};
    // Must precede the Greek test, whose range includes 0x3D2. The result is key 0xD2 in font 3.
    if (code == kUpsilonWithHook) return baseCharOfCode(code);
    if (isGreekCode(code)) return keyOf(C_UCS_UTF::makeGreek(byte), kGreekFont);
    if (!bookcode::isCyrillic(code)) return baseCharOfCode(code);
    if (!utilsFactory()->supportRussianText()) return std::nullopt;
    return keyOf(C_UCS_UTF::makeRussia(byte, true), kCyrillicFont);
}

long baseLetterOf(long code) {
    if (!isComposedCode(static_cast<int>(code))) return code;
    long base = code;
    long marks[2] = {};
    // On failure `code` is returned, so nothing rests on what the call left in `base`.
    return C_UCS_UTF::Decompose(&base, &marks[0], &marks[1]) ? base : code;
}
