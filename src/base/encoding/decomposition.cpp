// Precomposed letters as a base and marks.

#include <array>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"

namespace {

/// The characters that carry the same marks, and the base of each.
struct Family {
    std::u16string_view characters;
    std::u16string_view bases;
    char16_t firstMark;
    char16_t secondMark = 0;
};

// Unicode's canonical decompositions, adapted to the books' fonts: strokes and hooks are marks too,
// the Greek tonos is the spacing one, and the ligature oe has bases of the books' own.
// clang-format off
constexpr Family kFamilies[] = {
    {u"Œœ", u"\u0240\u0244", 0},
    {u"ÀÈÌÒÙàèìòù", u"AEIOUaeiou", 0x300},
    {u"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź", u"AEIOUYaeiouyCcLlNnRrSsZz", 0x301},
    {u"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷ", u"AEIOUaeiouCcGgHhJjSsWwYy", 0x302},
    {u"ÃÑÕãñõĨĩŨũ", u"ANOanoIiUu", 0x303},
    {u"ĀāĒēĪīŌōŪūǢǣ", u"AaEeIiOoUuAa", 0x304},
    {u"ĂăĔĕĞğĬĭŎŏŬŭ", u"AaEeGgIiOoUu", 0x306},
    {u"ĊċĖėĠġİŻż", u"CcEeGgIZz", 0x307},
    {u"Ǡǡ", u"Aa", 0x307, 0x304},
    {u"ÄËÏÖÜäëïöüÿŸΪΫϊϋϔ", u"AEIOUaeiouyYΙΥιυϒ", 0x308},
    {u"Ǜǜ", u"Uu", 0x308, 0x300},
    {u"Ǘǘ", u"Uu", 0x308, 0x301},
    {u"ǕǖǞǟ", u"UuAa", 0x308, 0x304},
    {u"Ǚǚ", u"Uu", 0x308, 0x30C},
    {u"ÅåŮů", u"AaUu", 0x30A},
    {u"ŐőŰű", u"OoUu", 0x30B},
    {u"ČčĎďĚěĽľŇňŘřŠšŤťŽžǍǎǏǐǑǒǓǔǦǧǨǩǮǯǰ", u"CcDdEeLlNnRrSsTtZzAaIiOoUuGgKkƷʒj", 0x30C},
    {u"ƠơƯư", u"OoUu", 0x31B},
    {u"ƫ", u"t", 0x321},
    {u"Ʈ", u"T", 0x322},
    {u"ÇçĢģĶķĻļŅņŖŗŞşŢţ", u"CcGgKkLlNnRrSsTt", 0x327},
    {u"ĄąĘęĮįŲųǪǫ", u"AaEeIiUuOo", 0x328},
    {u"Ǭǭ", u"Oo", 0x328, 0x304},
    {u"ĐđĦħŦŧƀƗƚƛƟǤǥ", u"DdHhTtbIlλOGg", 0x335},
    {u"Łł", u"Ll", 0x337},
    {u"Øø", u"Oo", 0x338},
    {u"ΆΈΉΊΌΎΏάέήίόύώϓ", u"ΑΕΗΙΟΥΩαεηιουωϒ", 0x384},
    {u"ΐΰ", u"ιυ", 0x385},
};
// clang-format on

struct Parts {
    char16_t base = 0;
    char16_t firstMark = 0;
    char16_t secondMark = 0;
};

constexpr auto kPartsOfCharacter = [] {
    std::array<Parts, bookcode::kCyrillicBlock> table{};
    for (const Family& family : kFamilies) {
        for (std::size_t i = 0; i < family.characters.size(); ++i) {
            table[family.characters[i]] = {family.bases[i], family.firstMark, family.secondMark};
        }
    }
    return table;
}();

bool isCovered(long character) {
    return (character >= 0xC0 && character <= 0x200) || (character >= 0x386 && character <= 0x3D4);
}

}  // namespace

bool C_UCS_UTF::Decompose(long* character, long* firstMark, long* secondMark) {
    if (!isCovered(*character)) return false;
    const Parts& parts = kPartsOfCharacter[*character];
    *firstMark = parts.firstMark;
    *secondMark = parts.secondMark;
    if (parts.base == 0) return false;
    *character = parts.base;
    return true;
}
