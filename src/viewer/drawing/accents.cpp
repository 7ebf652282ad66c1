/*
 * Joins a letter with its marks in two steps: a table built on the first call replaces base and
 * first mark by a struck letter, then Unicode normalization composes what is left.
 */
#include "viewer/drawing/accents.h"

#include <QHash>

#include "base/encoding/ucsutf.h"

namespace {

constexpr char16_t kFirstComposed = 0xC0;
constexpr char16_t kLastComposed = 0x1FF;

/// The letters that we take apart although Unicode does not, by their base and mark.
QHash<QString, QChar> findStruckLetters() {
    QHash<QString, QChar> letters;
    for (char16_t code = kFirstComposed; code <= kLastComposed; ++code) {
        long base = code;
        long marks[2] = {};
        if (!C_UCS_UTF::Decompose(&base, &marks[0], &marks[1]) || marks[0] == 0) continue;
        // Letters that Unicode decomposes itself, such as U+00E9, are left to the normalization.
        if (QChar::decompositionTag(code) != QChar::NoDecomposition) continue;
        letters.insert(QString(QChar(char16_t(base))) + QChar(char16_t(marks[0])), code);
    }
    return letters;
}

}  // namespace

QString composeAccented(std::u16string_view letter, std::u16string_view marks) {
    static const QHash<QString, QChar> struckLetters = findStruckLetters();

    QString text = QStringView(letter).toString().append(QStringView(marks));
    if (const auto struck = struckLetters.find(text.left(2)); struck != struckLetters.end()) {
        // Later marks stay behind the new letter, so U+00F8 followed by U+0301 still becomes
        // U+01FF.
        text.replace(0, 2, *struck);
    }
    return text.normalized(QString::NormalizationForm_C);
}
