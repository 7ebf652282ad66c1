#include "personal/editor/storabletext.h"

#include <QList>
#include <QString>

#include "base/encoding/bookcode.h"
#include "base/encoding/utfutils.h"
#include "view/styles/specialcharacters.h"

namespace {

constexpr char32_t kLastLatin1 = 0xFF;

std::u32string composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toStdU32String();
}

}  // namespace

bool isStorableCharacter(char32_t character) {
    // A few codes stand for other characters in the books, such as that of Ș for ß.
    return character <= bookcode::kLastCharacter &&
           realCharacter(static_cast<char16_t>(character)) == character;
}

QString storableText(const QString& text, Tabs tabs) {
    std::u32string stored;
    for (const char32_t character : composed(text)) {
        const bool isKept = character == '\n' || (character == '\t' && tabs == Tabs::Keep);
        if (character < ' ' && !isKept) {
            stored += ' ';
        } else {
            stored += isStorableCharacter(character) ? character : U'?';
        }
    }
    return QString::fromStdU32String(stored);
}

std::string storableMarkup(const QString& text, Tabs tabs) {
    std::string markup;
    for (const char32_t character : storableText(text, tabs).toStdU32String()) {
        // Latin-1 has the markup's escapes; the rest is one code each.
        if (character <= kLastLatin1) {
            markup += UtfUtils::ansi2utf(std::string(1, static_cast<char>(character)));
        } else {
            bookcode::append(markup, character);
        }
    }
    return markup;
}

namespace {

QString charactersWhere(const QString& text, bool (*isLost)(char32_t)) {
    std::u32string found;
    for (const char32_t character : composed(text)) {
        if (isLost(character) && found.find(character) == found.npos) found += character;
    }
    return QString::fromStdU32String(found);
}

}  // namespace

QString unstorableCharacters(const QString& text) {
    return charactersWhere(text,
                           [](char32_t character) { return !isStorableCharacter(character); });
}

QString charactersBeyondLatin1(const QString& text) {
    return charactersWhere(text, [](char32_t character) { return character > kLastLatin1; });
}
