#include "personal/editor/storabletext.h"

#include <string_view>

#include <QList>
#include <QString>

namespace {

constexpr char32_t kLastLatin1 = 0xFF;

constexpr struct {
    std::u32string_view characters;
    const char* spelling;
} kPlainSpellings[] = {
    {U"„“”‟", "\""},
    {U"‚‘’‛", "'"},
    {U"‐‑‒–—−", "-"},
    {U"‹", "<"},
    {U"›", ">"},
    {U"•", "*"},
    {U"…", "..."},
    {U"€", "EUR"},
    {U"\u2002\u2003\u2009\u202F", " "},
    {U"\u2028\u2029", "\n"},
    {U"\u200B\uFEFF", ""},
};

}  // namespace

std::optional<std::string> storableCharacter(char32_t character) {
    if (character <= kLastLatin1) return std::string(1, static_cast<char>(character));
    for (const auto& [characters, spelling] : kPlainSpellings) {
        if (characters.find(character) != characters.npos) return spelling;
    }
    return std::nullopt;
}

std::string storableText(const QString& text, Tabs tabs) {
    std::string stored;
    for (const char32_t character : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        const bool isKept = character == '\n' || (character == '\t' && tabs == Tabs::Keep);
        const bool isControl = character < ' ' && !isKept;
        stored += isControl ? " " : storableCharacter(character).value_or("?");
    }
    return stored;
}

QString unstorableCharacters(const QString& text) {
    std::u32string found;
    for (const char32_t character : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (!storableCharacter(character) && found.find(character) == found.npos)
            found += character;
    }
    return QString::fromStdU32String(found);
}
