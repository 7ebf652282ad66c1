#include "app/search/querytext.h"

#include <QList>
#include <QString>

#include "base/encoding/bookcode.h"
#include "base/encoding/utfutils.h"

namespace {

constexpr char32_t kEnDash = 0x2013;
/// The dash of Windows' Latin-1, which the books have a code for.
constexpr char kLatin1EnDash = '\x96';

bool isQuotationMark(char32_t character) {
    return character == '"' || character == U'„' || character == U'“' || character == U'”';
}

/// Where the books' own letters and signs stand, Unicode has others.
bool meansOtherInBooks(char32_t character) {
    return character == 0x207 || character == 0x211 || character == 0x217 || character == 0x218 ||
           (character >= 0x240 && character <= 0x247) ||
           (character >= bookcode::kPrivateDash && character <= bookcode::kHalfBlank);
}

/// False when the books have no code for the character.
bool appendInBookCode(std::string& text, char32_t character) {
    if (character == kEnDash) {
        text += UtfUtils::ansi2utf(std::string(1, kLatin1EnDash));
    } else if (character <= 0xFF) {
        // Marks the characters that the markup takes for its own.
        text += UtfUtils::ansi2utf(std::string(1, static_cast<char>(character)));
    } else if (meansOtherInBooks(character) || !bookcode::append(text, character)) {
        return false;
    }
    return true;
}

/// The character without its marks, or itself.
char32_t baseLetter(char32_t character) {
    const QList<uint> decomposed =
        QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D).toUcs4();
    return decomposed.isEmpty() ? character : decomposed.front();
}

constexpr std::string_view kWordSeparators = " &+/!|#%()";

bool isPlainWord(std::string_view word) {
    return !word.empty() && word.find_first_of(":^*?\"") == word.npos;
}

}  // namespace

std::string typedBytes(const QString& text) {
    QString typed;
    for (const QChar character : text.normalized(QString::NormalizationForm_C).trimmed()) {
        if (character.toLatin1() != 0) {
            typed += character;
        } else if (QStringView(u"„“”").contains(character)) {
            typed += '"';
        } else if (const char32_t base = baseLetter(character.unicode()); base <= 0xFF) {
            typed += QChar(static_cast<char16_t>(base));
        }
    }
    return typed.toLatin1().toStdString();
}

std::string encodedQuery(const QString& text, bool asPhrase) {
    std::string query;
    for (const char32_t character :
         text.normalized(QString::NormalizationForm_C).trimmed().toUcs4()) {
        if (isQuotationMark(character)) {
            if (!asPhrase) query += '"';
        } else if (!appendInBookCode(query, character)) {
            appendInBookCode(query, baseLetter(character));
        }
    }
    return asPhrase && !query.empty() ? '"' + query + '"' : query;
}

std::string phraseQuery(std::string_view text) {
    std::string words(text);
    std::erase(words, '"');
    return words.empty() ? words : '"' + words + '"';
}

std::string truncatedQuery(std::string_view query) {
    std::string result;
    std::size_t wordStart = 0;
    bool inPhrase = false;
    const auto endWord = [&] {
        if (isPlainWord(std::string_view(result).substr(wordStart))) result += '*';
    };
    for (const char byte : query) {
        if (byte == '"') inPhrase = !inPhrase;
        const bool separates = !inPhrase && kWordSeparators.find(byte) != kWordSeparators.npos;
        if (separates) endWord();
        result += byte;
        if (separates) wordStart = result.size();
    }
    endWord();
    return result;
}
