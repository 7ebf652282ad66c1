#include "viewer/drawing/typeface.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QtMath>

#include "viewer/util/drawnalone.h"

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

/// A face of bitmaps has sizes of its own, and at another size the font system may take another
/// face.
bool isScalable(const QRawFont& font) {
    return font.isValid() && QFontDatabase::isSmoothlyScalable(font.familyName(), font.styleName());
}

bool measuresAlone(QChar letter) {
    return letter != QChar::ObjectReplacementCharacter && isDrawnAlone(letter.unicode());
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

int Typeface::lineSpacingAt(const QFont& font, Medium medium, int pixelSize) {
    // Qt asks the font system for its settings again at each size that it prepares a font at. A
    // copy of the prepared font at another size keeps its face and settings, and measures as a
    // font prepared at that size would.
    QRawFont sized = QRawFont::fromFont(withoutShaping(preparedFor(medium, font)));
    if (isScalable(sized)) {
        sized.setPixelSize(pixelSize);
        if (sized.isValid()) return qRound(sized.leading() + sized.ascent() + sized.descent());
    }

    QFont other = font;
    other.setPixelSize(pixelSize);
    return Typeface(other, medium).lineSpacing();
}

qreal Typeface::measure(char16_t character) const {
    // A character alone is measured many times faster than as a text. The two agree for one that
    // this font or one standing in for it has, unless a text treats it apart: a mark, a control, a
    // format character such as the soft hyphen, a separator or a character of private use.
    const QChar letter(character);
    if (measuresAlone(letter) && metrics_.inFont(letter)) return metrics_.horizontalAdvance(letter);
    return metrics_.horizontalAdvance(QString(letter));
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
