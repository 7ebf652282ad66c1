/*
 * Splits rich text into its smallest pieces and writes such pieces back. The readers work on a
 * `std::string_view` that the caller owns and shorten it from the front, so the view itself is the
 * reading position and no other state is kept. Loops over tags and entities end because a reader
 * that meets '<' or '&' consumes at least that character, even if it then reports failure. In the
 * other direction, text is escaped and characters beyond Latin-1 become decimal entities, which
 * `referencedCharacter` can read again.
 */
#include "personal/editor/richtextsyntax.h"

#include <algorithm>
#include <charconv>

#include <QString>

#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "personal/editor/storabletext.h"

namespace {

constexpr std::size_t kLongestTagName = 255;
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";

// The names are compared with their case, since "auml" and "Auml" differ. A text may be longer
// than one character: "raquo" becomes ">>".
constexpr struct {
    std::string_view name;
    const char* text;
} kEntities[] = {{"lt", "<"},      {"gt", ">"},      {"amp", "&"},     {"quot", "\""},
                 {"raquo", ">>"},  {"laquo", "<<"},  {"nbsp", " "},    {"ndash", "-"},
                 {"auml", "ä"_l1}, {"ouml", "ö"_l1}, {"uuml", "ü"_l1}, {"Auml", "Ä"_l1},
                 {"Ouml", "Ö"_l1}, {"Uuml", "Ü"_l1}, {"szlig", "ß"_l1}};

bool skip(std::string_view& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
}

// A count beyond the end takes all that is left. Callers rely on this when they pass the `npos` of
// a failed `find`.
std::string_view take(std::string_view& text, std::size_t count) {
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

std::size_t nameLength(std::string_view text) {
    return std::find_if_not(text.begin(), text.end(), ascii::isAlnum) - text.begin();
}

}  // namespace

void skipws(std::string_view& text) {
    while ((text = ascii::trimmedLeft(text)).starts_with(kCommentStart)) {
        // The search begins behind the opening mark, so the dashes of "<!-->" do not close it. A
        // comment without an end swallows the rest of the text.
        take(text, text.find(kCommentEnd, kCommentStart.size()));
        take(text, kCommentEnd.size());
    }
}

// For `<SPAN style="x">` the name is "span" and the attributes are `style="x"`. The attributes
// point into the caller's text, so that has to outlive the tag. The first '>' ends the tag, even
// inside quotes.
std::optional<QtRichTag> readQtRichTag(std::string_view& text) {
    skipws(text);
    if (!skip(text, '<')) return std::nullopt;

    QtRichTag tag;
    tag.opens = !skip(text, '/');
    tag.name = ascii::lowered(take(text, std::min(nameLength(text), kLongestTagName)));
    skipws(text);
    tag.attributes = take(text, text.find('>'));
    // The '>' is skipped before the name is tested, so something like "<!DOCTYPE html>" is
    // consumed whole although it yields no tag.
    if (!skip(text, '>') || tag.name.empty()) return std::nullopt;
    return tag;
}

bool readQtRichEntity(std::string_view& text, std::string_view& name) {
    name = {};
    skipws(text);
    if (!skip(text, '&')) return false;

    const std::size_t sign = text.starts_with('#') ? 1 : 0;
    name = take(text, sign + nameLength(text.substr(sign)));
    return skip(text, ';') && !name.empty();
}

// `name` must be in lower case, as the names read from the text are. In "a</b>c" the tag "b" ends
// at offset 5: six characters less the one that remains.
std::optional<std::size_t> findQtRichEditTag(std::string_view text, std::string_view name) {
    for (std::string_view rest = text; !rest.empty();) {
        take(rest, rest.find('<'));
        const auto tag = readQtRichTag(rest);
        if (tag && tag->name == name) return text.size() - rest.size();
    }
    return std::nullopt;
}

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

/// The character of a decimal entity such as "#233"; empty for another name, and for a number that
/// is no character.
std::optional<char32_t> referencedCharacter(std::string_view name) {
    if (!skip(name, '#')) return std::nullopt;
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The number has to fill the whole name, so "#12a" and the hexadecimal "#x41" are refused. A
    // number too large for 32 bits is reported through `error`.
    const bool isNumber = error == std::errc() && end == name.data() + name.size();
    const bool isSurrogate = code >= kFirstSurrogate && code <= kLastSurrogate;
    if (!isNumber || code == 0 || code > kLastCharacter || isSurrogate) return std::nullopt;
    return code;
}

}  // namespace

std::u32string referencedCharacters(std::string_view text) {
    std::u32string characters;
    while (text.find('&') != text.npos) {
        take(text, text.find('&'));
        std::string_view name;
        readQtRichEntity(text, name);
        if (const auto character = referencedCharacter(name)) characters += *character;
    }
    return characters;
}

std::u32string entityText(std::string_view name) {
    if (name.empty()) return {};
    // A character beyond the books' encoding is spelt as if typed: a ligature as its letters.
    if (name.starts_with('#')) {
        const auto character = referencedCharacter(name);
        // "#64257" is the ligature of f and i and gives "fi".
        return character ? storableSpelling(*character).value_or(U"?") : U"?";
    }
    for (const auto& entity : kEntities) {
        if (entity.name == name) return QString::fromLatin1(entity.text).toStdU32String();
    }
    return U"?";
}

std::string escapedRichText(std::string_view text) {
    std::string escaped;
    // One pass over the input, so the '&' of an entity just written is not escaped again: "a<b"
    // becomes "a&lt;b".
    for (const char character : text) {
        switch (character) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += character;
        }
    }
    return escaped;
}

namespace {

void appendCharacter(std::string& richText, char32_t character) {
    constexpr char32_t kLastLatin1 = 0xFF;
    if (character > kLastLatin1) {
        // The euro sign, U+20AC, becomes "&#8364;".
        richText.append("&#").append(std::to_string(character)).append(";");
    } else {
        richText += static_cast<char>(character);
    }
}

}  // namespace

std::string escapedRichText(const QString& text) {
    std::string escaped;
    // UTF-32 joins surrogate pairs, so a character beyond U+FFFF becomes one entity and not two
    // halves.
    for (const char32_t character : text.toStdU32String()) {
        if (character == '&' || character == '<' || character == '>') {
            escaped += escapedRichText(std::string(1, static_cast<char>(character)));
        } else {
            appendCharacter(escaped, character);
        }
    }
    return escaped;
}

std::string richTextOfHtml(const QString& html) {
    std::string richText;
    for (const char32_t character : html.toStdU32String())
        appendCharacter(richText, character);
    return richText;
}

// Looks for parts of the style as plain substrings, with no blank after the colon.
// `style="font-weight:600; color:#ff0000;"` gives bold and red.
TextFormat formatOfSpan(std::string_view attributes) {
    const auto has = [attributes](std::string_view part) {
        return attributes.find(part) != attributes.npos;
    };
    return {.bold = has("font-weight:"),
            .italic = has(":italic"),
            .underline = has(":underline"),
            .red = has("color:"),
            .superscript = has(":super"),
            .subscript = has(":sub")};
}
