/*
 * Decides how each character of a user's text can be stored and then encodes it.
 * `storableSpelling` makes the decision for one character, and both the conversion and the
 * warnings build on it, so what a warning lists is what the conversion replaces. Text is composed
 * first and handled as UTF-32, one whole character at a time. The encoding step runs on the result
 * of `storableText`, which leaves nothing that the books' encoding lacks.
 */
#include "personal/editor/storabletext.h"

#include <algorithm>

#include <QList>
#include <QString>
#include <QStringList>

#include "base/encoding/bookcode.h"
#include "base/encoding/utfutils.h"
#include "view/styles/specialcharacters.h"
#include "viewer/util/drawnalone.h"

namespace {

constexpr char32_t kLastLatin1 = 0xFF;

/// Comes at the start of texts from some programs, and means nothing.
constexpr char32_t kByteOrderMark = 0xFEFF;

// An "a" followed by a combining diaeresis becomes the one character "ä". Otherwise the mark would
// be judged and stored on its own.
std::u32string composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toStdU32String();
}

}  // namespace

bool isStorableCharacter(char32_t character) {
    // A few codes stand for other characters in the books, such as that of Ș for ß.
    return character <= bookcode::kLastCharacter &&
           realCharacter(static_cast<char16_t>(character)) == character;
}

std::optional<std::u32string> storableSpelling(char32_t character) {
    if (isStorableCharacter(character)) return std::u32string(1, character);
    // An empty string, unlike an empty optional, means that the character vanishes without a '?'
    // and is not reported as lost.
    if (character == kByteOrderMark) return std::u32string();
    const std::u32string compatible = QString::fromStdU32String(std::u32string(1, character))
                                          .normalized(QString::NormalizationForm_KC)
                                          .toStdU32String();
    // All parts have to be storable. A partly storable spelling is given up as a whole, so one
    // character gives one '?'.
    if (std::ranges::all_of(compatible, isStorableCharacter)) return compatible;
    return std::nullopt;
}

QString storableText(const QString& text, Tabs tabs) {
    std::u32string stored;
    for (const char32_t character : composed(text)) {
        const bool isKept = character == '\n' || (character == '\t' && tabs == Tabs::Keep);
        // A carriage return becomes a blank too, so line ends should be plain line feeds before
        // this is called.
        if (character < ' ' && !isKept) {
            stored += ' ';
        } else {
            stored += storableSpelling(character).value_or(U"?");
        }
    }
    return QString::fromStdU32String(stored);
}

namespace {

enum class Bars { AsTyped, Alternatives };

std::string encoded(const QString& text, Tabs tabs, Bars bars) {
    std::string markup;
    for (const char32_t character : storableText(text, tabs).toStdU32String()) {
        if (character == '|' && bars == Bars::AsTyped) {
            // In the markup a bar alone is a middle dot.
            markup += {static_cast<char>(bookcode::kLatin1Lead), '|'};
        } else if (character <= kLastLatin1) {
            // Latin-1 has the markup's escapes; the rest is one code each.
            markup += UtfUtils::ansi2utf(std::string(1, static_cast<char>(character)));
        } else {
            // `storableText` has left only characters here that `isStorableCharacter` accepts.
            bookcode::append(markup, character);
        }
    }
    return markup;
}

}  // namespace

std::string storableMarkup(const QString& text, Tabs tabs) {
    return encoded(text, tabs, Bars::AsTyped);
}

std::string storableQuery(const QString& text) {
    return encoded(text, Tabs::ToBlanks, Bars::Alternatives);
}

namespace {

// Keeps the order of first appearance. `isLost` is a plain function pointer, so the lambdas passed
// to it cannot capture anything.
QString charactersWhere(const QString& text, bool (*isLost)(char32_t)) {
    std::u32string found;
    for (const char32_t character : composed(text)) {
        if (isLost(character) && found.find(character) == found.npos) found += character;
    }
    return QString::fromStdU32String(found);
}

}  // namespace

QString unstorableCharacters(const QString& text) {
    return charactersWhere(
        text, [](char32_t character) { return !storableSpelling(character).has_value(); });
}

QString charactersBeyondLatin1(const QString& text) {
    return charactersWhere(text, [](char32_t character) {
        const std::optional<std::u32string> spelling = storableSpelling(character);
        // Lost characters count as well, and testing for them first keeps the empty optional from
        // being read. A ligature whose letters are in Latin-1 is not listed.
        return !spelling ||
               std::ranges::any_of(*spelling, [](char32_t part) { return part > kLastLatin1; });
    });
}

namespace {

/// A blank names nothing in a list of blank-separated characters either.
bool showsAlone(char32_t character) {
    return isDrawnAlone(character) && QChar::category(character) != QChar::Separator_Space;
}

}  // namespace

QString namedCharacters(const QString& characters, int most) {
    QStringList named;
    const std::u32string each = characters.toStdU32String();
    // Counts whole characters, not UTF-16 units. With five characters and `most` at 3, three are
    // named and the ellipsis follows.
    for (const char32_t character : std::u32string_view(each).substr(0, most)) {
        named << (showsAlone(character) ? QString::fromStdU32String(std::u32string(1, character))
                                        : QStringLiteral("U+%1")
                                              .arg(static_cast<uint>(character), 4, 16, QChar(u'0'))
                                              .toUpper());
    }
    if (std::ssize(each) > most) named << QStringLiteral("\u2026");
    return named.join(' ');
}
