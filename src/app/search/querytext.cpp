#include "app/search/querytext.h"

#include <QString>

namespace {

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
        } else {
            typed += QString(character).normalized(QString::NormalizationForm_D).front();
        }
    }
    return typed.toLatin1().toStdString();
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
