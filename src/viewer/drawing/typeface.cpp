#include "viewer/drawing/typeface.h"

namespace {

QFont preparedFor(Medium medium, QFont font) {
    font.setKerning(false);
    font.setHintingPreference(medium == Medium::Screen ? QFont::PreferFullHinting
                                                       : QFont::PreferNoHinting);
    return font;
}

QFont withoutShaping(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

}  // namespace

Typeface::Typeface(const QFont& font, Medium medium)
    : accentFont_(preparedFor(medium, font)),
      font_(withoutShaping(accentFont_)),
      metrics_(font_),
      ascent_(qRound(metrics_.ascent())),
      lineSpacing_(qRound(metrics_.lineSpacing())) {
    latin1Advances_.fill(kUnmeasured);
}

qreal Typeface::measure(char16_t character) const {
    // As a text: only then do the fonts count that stand in for a missing character.
    return metrics_.horizontalAdvance(QString(QChar(character)));
}

qreal Typeface::otherAdvance(char16_t character) {
    const auto [known, isNew] = otherAdvances_.try_emplace(character);
    if (isNew) known->second = measure(character);
    return known->second;
}

qreal Typeface::accentedAdvance(const QString& letter) {
    if (letter.size() == 1) return advance(letter.front().unicode());
    return QFontMetricsF(accentFont_).horizontalAdvance(letter);
}
