/*
 * Turns markup into plain characters in two forms, both driven by one table of entity names,
 * Latin-1 bytes and ASCII foldings. The public functions loop over a shrinking view of the input,
 * and on each turn `takeCharacter` removes a whole entity or a single byte from its front. An
 * entity becomes its byte before any folding is looked up, so "&uuml;" and a raw 0xFC give the
 * same index form. The input is read once: "&amp;lt;" becomes "&lt;" and is not decoded further.
 */
#include "base/strings/sgmlentities.h"

#include <algorithm>
#include <array>

#include "base/util/ascii.h"

namespace sgml {
namespace {

// An empty `folding` drops the character from index values. Rows must stay in byte order of
// `name`, capitals before small letters, because `takeEntity` searches by halves.
struct Entity {
    std::string_view name;
    unsigned char character;
    std::string_view folding;
};

/// Sorted by name.
constexpr Entity kEntities[] = {
    {"AElig", 0xC6, "ae"}, {"Aacute", 0xC1, "a"}, {"Acirc", 0xC2, "a"},  {"Agrave", 0xC0, "a"},
    {"Aring", 0xC5, "a"},  {"Atilde", 0xC3, "a"}, {"Auml", 0xC4, "ae"},  {"Ccedil", 0xC7, "c"},
    {"Dstrok", 0xD0, "d"}, {"Eacute", 0xC9, "e"}, {"Ecirc", 0xCA, "e"},  {"Egrave", 0xC8, "e"},
    {"Euml", 0xCB, "e"},   {"Iacute", 0xCD, "i"}, {"Icirc", 0xCE, "i"},  {"Igrave", 0xCC, "i"},
    {"Iuml", 0xCF, "i"},   {"Ntilde", 0xD1, "n"}, {"Oacute", 0xD3, "o"}, {"Ocirc", 0xD4, "o"},
    {"Ograve", 0xD2, "o"}, {"Oslash", 0xD8, "o"}, {"Otilde", 0xD5, "o"}, {"Ouml", 0xD6, "oe"},
    {"THORN", 0xDE, ""},   {"Uacute", 0xDA, "u"}, {"Ucirc", 0xDB, "u"},  {"Ugrave", 0xD9, "u"},
    {"Uuml", 0xDC, "ue"},  {"Yacute", 0xDD, "y"}, {"aacute", 0xE1, "a"}, {"acirc", 0xE2, "a"},
    {"acute", 0xB4, ""},   {"aelig", 0xE6, "ae"}, {"agrave", 0xE0, "a"}, {"amp", 0x26, "&"},
    {"aring", 0xE5, "a"},  {"atilde", 0xE3, "a"}, {"auml", 0xE4, "ae"},  {"brkbar", 0xA6, ""},
    {"ccedil", 0xE7, "c"}, {"cedil", 0xB8, ""},   {"cent", 0xA2, ""},    {"copy", 0xA9, ""},
    {"curren", 0xA4, ""},  {"deg", 0xB0, ""},     {"divide", 0xF7, ""},  {"eacute", 0xE9, "e"},
    {"ecirc", 0xEA, "e"},  {"egrave", 0xE8, "e"}, {"eth", 0xF0, ""},     {"euml", 0xEB, "e"},
    {"frac12", 0xBD, ""},  {"frac14", 0xBC, ""},  {"frac34", 0xBE, ""},  {"gt", 0x3E, ">"},
    {"hibar", 0xAF, ""},   {"iacute", 0xED, "i"}, {"icirc", 0xEE, "i"},  {"iexcl", 0xA1, ""},
    {"igrave", 0xEC, "i"}, {"iquest", 0xBF, ""},  {"iuml", 0xEF, "i"},   {"laquo", 0xAB, ""},
    {"lt", 0x3C, "<"},     {"micro", 0xB5, ""},   {"middot", 0xB7, ""},  {"nbsp", 0xA0, " "},
    {"not", 0xAC, ""},     {"ntilde", 0xF1, "n"}, {"oacute", 0xF3, "o"}, {"ocirc", 0xF4, "o"},
    {"ograve", 0xF2, "o"}, {"ordf", 0xAA, ""},    {"ordm", 0xBA, ""},    {"oslash", 0xF8, "o"},
    {"otilde", 0xF5, "o"}, {"ouml", 0xF6, "oe"},  {"para", 0xB6, ""},    {"plusmn", 0xB1, ""},
    {"pound", 0xA3, ""},   {"quot", 0x22, "\""},  {"raquo", 0xBB, ""},   {"reg", 0xAE, ""},
    {"sect", 0xA7, ""},    {"shy", 0xAD, ""},     {"sup1", 0xB9, ""},    {"sup2", 0xB2, ""},
    {"sup3", 0xB3, ""},    {"szlig", 0xDF, "ss"}, {"thorn", 0xFE, ""},   {"times", 0xD7, ""},
    {"uacute", 0xFA, "u"}, {"ucirc", 0xFB, "u"},  {"ugrave", 0xF9, "u"}, {"uml", 0xA8, ""},
    {"uuml", 0xFC, "ue"},  {"yacute", 0xFD, "y"}, {"yen", 0xA5, ""},     {"yuml", 0xFF, "y"},
};

// Bounds the search for the semicolon; a longer name added to the table would not be found unless
// this grows too.
constexpr std::size_t kLongestName = 6;

// Indexed by byte and built at compile time, so raw Latin-1 bytes fold without a search. A byte
// without a row folds to nothing.
constexpr auto kFoldingOfByte = [] {
    std::array<std::string_view, 256> foldings;
    foldings.fill("");
    for (const Entity& entity : kEntities)
        foldings[entity.character] = entity.folding;
    return foldings;
}();

/// Takes the entity that the text begins with, if any.
const Entity* takeEntity(std::string_view& text) {
    if (!text.starts_with('&')) return nullptr;
    // One byte more than the longest name leaves room for the semicolon. For "&szlig;e" `length`
    // is 5, and the 7 bytes removed below include "&" and ";".
    const std::size_t length = text.substr(1, kLongestName + 1).find(';');
    if (length == text.npos) return nullptr;

    const std::string_view name = text.substr(1, length);
    const Entity* entity = std::partition_point(std::begin(kEntities), std::end(kEntities),
                                                [&](const Entity& row) { return row.name < name; });
    if (entity == std::end(kEntities) || entity->name != name) return nullptr;
    text.remove_prefix(length + 2);
    return entity;
}

unsigned char takeCharacter(std::string_view& text) {
    if (const Entity* entity = takeEntity(text)) return entity->character;
    // Unsigned, because the value becomes an array index and must not turn negative from 0x80 up.
    // `text` must not be empty here.
    const unsigned char character = text.front();
    text.remove_prefix(1);
    return character;
}

}  // namespace

std::string toLatin1(std::string_view text) {
    std::string result;
    while (!text.empty())
        result += static_cast<char>(takeCharacter(text));
    return result;
}

std::string toLowerAscii(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const unsigned char character = takeCharacter(text);
        // Printable ASCII does not consult the folding, so "&amp;" yields "&" here, while 0xC4
        // goes to the table and yields "ae".
        if (character >= ' ' && character <= '~') {
            result += ascii::toLower(static_cast<char>(character));
        } else {
            result += kFoldingOfByte[character];
        }
    }
    return result;
}

}  // namespace sgml
