#include "viewer/drawing/typeface.h"

#include <QtMath>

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

Typeface::Extent Typeface::accentedExtent(const QString& letter) {
    const auto [known, isNew] = accentedExtents_.try_emplace(letter);
    if (isNew) {
        const QFontMetricsF metrics(accentFont_);
        known->second = {metrics.horizontalAdvance(letter),
                         qCeil(-metrics.tightBoundingRect(letter).top())};
    }
    return known->second;
}
