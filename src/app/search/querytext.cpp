#include "app/search/querytext.h"

#include <algorithm>
#include <vector>

#include <QChar>
#include <QList>
#include <QString>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "personal/editor/storabletext.h"
#include "search/text/splittext.h"

namespace {

bool isQuotationMark(char32_t character) {
    return character == '"' || character == U'„' || character == U'“' || character == U'”';
}

/// The character without its marks, or itself. A Hangul syllable comes apart into letters, not
/// marks, and stays whole.
char32_t baseLetter(char32_t character) {
    const QList<uint> decomposed =
        QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (decomposed.isEmpty()) return character;
    const bool onlyMarks = std::all_of(decomposed.begin() + 1, decomposed.end(),
                                       [](uint part) { return QChar::isMark(char32_t(part)); });
    return onlyMarks ? decomposed.front() : character;
}

constexpr std::string_view kWordSeparators = " &+/!|#%()";

bool isWildcard(char32_t character) {
    return character == '*' || character == '?';
}

/// The signs that mean something to the search in a word that holds no letter or digit: the
/// wildcards, a weight, the name of a character and the mark that joins a phrase to a word.
constexpr std::u32string_view kMeaningfulSigns = U"?*.^<\\";

/// Tells the characters that divide words in the books, such as a dash, '«' or '÷', from those
/// that do not: a quotation mark, which begins or ends a phrase, and one next to a wildcard, which
/// would be left alone as a word and find nothing, where "Haus–*" means what "Haus*" does, and one
/// in a field's value after ':', which is looked up as written up to a blank or an operator.
/// A divider is a blank only between two words; elsewhere it goes, so that "«Haus», Tür" does not
/// leave the comma as a word of its own, which would find nothing, and "Haus«" is "Haus".
/// A word of nothing but signs, such as the "," of "Fisch , Meer", goes as well: a book folds it
/// to nothing and holds no such word. So does a divider next to a wildcard in such a word: "…*"
/// is "*".
class Dividers {
public:
    enum class Use { kKeep, kBlank, kLeaveOut };

    explicit Dividers(std::u32string_view text) : text_(text), bare_(text.size(), false) {
        findBareWords();
    }

    /// What becomes of the character at `at`; `afterWord` tells whether a word stands before it.
    Use use(std::size_t at, bool afterWord) {
        if (bare_[at]) {
            previous_ = text_[at];
            return Use::kLeaveOut;
        }
        const char32_t character = text_[at];
        if (character == ':') {
            inField_ = true;
        } else if (character <= 0x7F &&
                   kWordSeparators.find(static_cast<char>(character)) != kWordSeparators.npos) {
            inField_ = false;
        }
        const char32_t next = at + 1 < text_.size() ? text_[at + 1] : 0;
        const bool divides =
            isDivider(character) && !inField_ && !isWildcard(previous_) && !isWildcard(next);
        previous_ = character;
        if (!divides) return Use::kKeep;
        return afterWord && wordFollows(at + 1) ? Use::kBlank : Use::kLeaveOut;
    }

private:
    static bool isDivider(char32_t character) {
        return dividesWordsInBooks(character) && !isQuotationMark(character);
    }

    /// Whether the character ends a word of the query, or a field's value that begins there.
    static bool endsWord(char32_t character) {
        if (isQuotationMark(character)) return true;
        return character <= 0x7F &&
               (kWordSeparators.find(static_cast<char>(character)) != kWordSeparators.npos ||
                character == '-' || character == ':');
    }

    /// Whether the character at `at` becomes a blank before a word: a divider that stands next to
    /// no wildcard. A sign between it and a blank is then a word of its own, as the "," of
    /// "Fisch ,–Meer". One before no word goes, and "«Fisch»," stays the word "Fisch,".
    bool dividesAt(std::size_t at) const {
        return isDivider(text_[at]) && (at == 0 || !isWildcard(text_[at - 1])) &&
               (at + 1 >= text_.size() || !isWildcard(text_[at + 1])) && wordFollows(at + 1);
    }

    /// Whether a field's value that has come to `at` ends before it.
    bool isFieldEnd(std::size_t at) const {
        return at >= text_.size() ||
               (text_[at] <= 0x7F &&
                kWordSeparators.find(static_cast<char>(text_[at])) != kWordSeparators.npos);
    }

    /// Marks the words of the query that hold nothing a search could look up, and the dividers in
    /// those that hold a wildcard.
    void findBareWords() {
        std::size_t start = 0;
        bool hasLetter = false;
        bool hasSign = false;
        const auto endAt = [&](std::size_t end) {
            for (std::size_t at = start; at < end; ++at)
                bare_[at] = bare_[at] || (!hasLetter && (!hasSign || isDivider(text_[at])));
        };
        for (std::size_t at = 0; at < text_.size(); ++at) {
            if (text_[at] == ':' && isFieldEnd(at + 1)) {
                // A colon without a field's name, as in "Fisch: Meer", would ask for a field that
                // no entry has.
                bare_[at] = true;
                continue;
            }
            if (text_[at] == ':') {
                // A field's value is looked up as written.
                endAt(at);
                while (!isFieldEnd(at + 1))
                    ++at;
            } else if (endsWord(text_[at]) || dividesAt(at)) {
                endAt(at);
            } else {
                hasLetter = hasLetter || QChar::isLetterOrNumber(text_[at]);
                hasSign = hasSign || kMeaningfulSigns.find(text_[at]) != kMeaningfulSigns.npos;
                continue;
            }
            start = at + 1;
            hasLetter = false;
            hasSign = false;
        }
        endAt(text_.size());
    }

    /// Whether a letter or digit comes before the next blank or divider.
    bool wordFollows(std::size_t at) const {
        for (; at < text_.size() && text_[at] != ' ' && !isDivider(text_[at]); ++at) {
            if (QChar::isLetterOrNumber(text_[at])) return true;
        }
        return false;
    }

    std::u32string_view text_;
    /// For each character, whether it belongs to a word of signs alone.
    std::vector<bool> bare_;
    char32_t previous_ = 0;
    bool inField_ = false;
};

/// The character as the user would have typed it: a no-break or other wide blank as a plain one,
/// and one that no book holds as what it stands for, such as a ligature of a PDF as its letters.
QString asTyped(char32_t character) {
    if (QChar::isSpace(character)) return QStringLiteral(" ");
    // The books' search folds the capital sharp s and the long s to nothing.
    character = searchedLetter(character);
    const std::u32string spelling =
        storableSpelling(character).value_or(std::u32string(1, character));
    return QString::fromStdU32String(spelling);
}

/// Text from elsewhere, such as a web page or a PDF, as if typed, without blanks at its ends.
QString typedForm(const QString& text) {
    QString typed;
    for (const char32_t character : text.normalized(QString::NormalizationForm_C).toUcs4())
        typed += asTyped(character);
    return typed.trimmed();
}

/// Whether a '*' may follow a word of a query in the books' encoding: it has no wildcard, weight,
/// field or quotation mark of its own, and a search form, as a word of letters that all fold to
/// nothing, such as "ə", would begin every word.
bool isPlainWord(std::string_view word) {
    return !word.empty() && findInBookText(word, ":^*?\"") == word.npos &&
           !C_UCS_UTF::NormUTFWord(word, kNormIndexKey).empty();
}

}  // namespace

std::string typedBytes(const QString& text) {
    QString typed;
    const std::u32string typedText = typedForm(text).toStdU32String();
    Dividers dividers(typedText);
    for (std::size_t at = 0; at < typedText.size(); ++at) {
        const char32_t character = typedText[at];
        const Dividers::Use use = dividers.use(at, !typed.isEmpty() && !typed.endsWith(' '));
        if (use == Dividers::Use::kBlank) {
            typed += ' ';
        } else if (use == Dividers::Use::kLeaveOut) {
            continue;
        } else if (character <= 0xFF) {
            typed += QChar(static_cast<char16_t>(character));
        } else if (isQuotationMark(character)) {
            typed += '"';
        } else if (const char32_t base = baseLetter(character); base <= 0xFF) {
            typed += QChar(static_cast<char16_t>(base));
        }
    }
    return typed.toLatin1().toStdString();
}

std::string encodedQuery(const QString& text, bool asPhrase) {
    std::u32string query;
    const std::u32string typed = typedForm(text).toStdU32String();
    Dividers dividers(typed);
    for (std::size_t at = 0; at < typed.size(); ++at) {
        const char32_t character = typed[at];
        const Dividers::Use use = dividers.use(at, !query.empty() && !query.ends_with(U' '));
        if (isQuotationMark(character)) {
            if (!asPhrase) query += '"';
        } else if (use == Dividers::Use::kBlank) {
            query += ' ';
        } else if (use == Dividers::Use::kLeaveOut) {
            continue;
        } else if (isStorableCharacter(character)) {
            query += character;
        } else if (const char32_t base = baseLetter(character); isStorableCharacter(base)) {
            query += base;
        }
    }
    if (query.find_first_not_of(U' ') == query.npos) return {};
    const std::string encoded = storableQuery(QString::fromStdU32String(query));
    return asPhrase ? '"' + encoded + '"' : encoded;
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
    while (!query.empty()) {
        // The second byte of a character can look like any sign, as the query's parser knows.
        const char byte = query.front();
        const std::size_t length =
            std::min<std::size_t>(bookcode::isLead(byte) ? 2 : 1, query.size());
        const bool isSign = length == 1;
        if (isSign && byte == '"') inPhrase = !inPhrase;
        const bool separates =
            isSign && !inPhrase && kWordSeparators.find(byte) != kWordSeparators.npos;
        if (separates) endWord();
        result += query.substr(0, length);
        query.remove_prefix(length);
        if (separates) wordStart = result.size();
    }
    endWord();
    return result;
}
