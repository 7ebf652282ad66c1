/*
 * Measures and draws the display engine's text, boxes, lines and pictures with Qt. Measuring and
 * drawing get their fonts from the same typeface lookup, so that text fits the box computed for
 * it. Boxes are relative to a point on the baseline, and drawing adds the real position. Without a
 * painter, text and polygons report false, whereas rectangles and lines report true.
 */
#include "viewer/drawing/kvbcanvas.h"

#include <QPainter>

#include "base/strings/textref.h"
#include "view/drawing/translation.h"
#include "view/styles/specialcharacters.h"
#include "viewer/drawing/accents.h"
#include "viewer/drawing/kvbstyle.h"
#include "viewer/images/kvbimage.h"
#include "viewer/images/qtimages.h"
#include "viewer/util/qgeometry.h"

namespace {

/// A line of text is so many percent as high as a blank.
constexpr int kLinePercentOfBlank = 105;

/// Keeps the width of an absurdly long run far from overflowing.
constexpr qreal kMaxTextWidth = 1 << 26;

/// Between a mark above the line and the edge of its box, which a selection fills.
constexpr int kAccentClearance = 1;

// A line spacing of 21 gives 100 * 21 / 105 = 20. The division rounds down, so 20 gives 19.
int blankHeight(int lineSpacing) {
    return 100 * lineSpacing / kLinePercentOfBlank;
}

// The baseline is at 0, so the top is negative: an ascent of 15 and a line spacing of 20 give a
// box from -15 to 5.
GUIRect lineBox(const Typeface& typeface, qreal width) {
    return {0, qRound(std::min(width, kMaxTextWidth)), -typeface.ascent(),
            typeface.lineSpacing() - typeface.ascent()};
}

QString composed(const AccentedLetter& letter, const GUIStyle& style) {
    return composeAccented(unicodeOf(style.drawStyle, letter.base), letter.marks);
}

}  // namespace

// Special draw styles borrow the font of the default style. Scale, bold and italic still come from
// the caller's style, which `typefaceOf` passes on unchanged.
KVBStyle& KVBCanvas::drawStyleOf(const GUIStyle& style) {
    return KVBStyle::getKVBStyle(isSpecialDrawStyle(style.drawStyle) ? GUIStyle{} : style);
}

Typeface& KVBCanvas::typefaceOf(const GUIStyle& style) const {
    return drawStyleOf(style).typeface(style, medium_);
}

GUIRect KVBCanvas::getTextRect(std::string_view text, const GUIStyle& style) {
    Typeface& typeface = typefaceOf(style);
    const bool special = isSpecialDrawStyle(style.drawStyle);
    qreal width = 0;
    for (const unsigned char byte : text) {
        // Ends at a NUL as `drawText` does, so that both cover the same text.
        if (byte == 0) break;
        width += typeface.advance(special ? unicodeOf(style.drawStyle, byte) : byte);
    }
    return lineBox(typeface, width);
}

GUIRect KVBCanvas::getSpaceRect(int count, const GUIStyle& style) {
    if (count <= 0) return {0, 0, 0, 0};
    Typeface& typeface = typefaceOf(style);
    // One blank is rounded before it is multiplied, so three blanks of 4.4 are 12 wide and not 13,
    // just as three single ones would be.
    GUIRect box = lineBox(typeface, qreal(count) * qRound(typeface.advance(' ')));
    // Only the bottom moves: the box keeps its top at the ascent and ends higher than a line of
    // text does.
    box.bottom = box.top + blankHeight(box.height());
    return box;
}

int KVBCanvas::getBlankHeight(const GUIStyle& style) {
    // Asks the style for the spacing alone, which can spare preparing a typeface at this scale.
    return blankHeight(drawStyleOf(style).lineSpacing(style, medium_));
}

std::optional<GUIRect> KVBCanvas::getAccentedRect(const AccentedLetter& letter,
                                                  const GUIStyle& style) {
    Typeface& typeface = typefaceOf(style);
    const Typeface::Extent extent = typeface.accentedExtent(composed(letter, style));
    GUIRect box = lineBox(typeface, extent.advance);
    // Grows the box only for marks that need it. With an ascent of 15, ink 18 high moves the top
    // to -19, while ink 14 high leaves it at -15.
    box.top = std::min(box.top, -extent.height - kAccentClearance);
    return box;
}

QColor KVBCanvas::textColor(const GUIStyle& style) const {
    // A style's own colour gives way in a selection, where the draw style's colour index decides.
    if (style.color.isSet() && !style.selected) return toQColor(style.color);
    return toQColor(getColor(KVBStyle::getKVBStyle(style).getColorID(style)));
}

QColor KVBCanvas::fillColor(const GUIStyle& style) const {
    if (!generator()) return Qt::white;
    const KVBStyle& drawStyle = KVBStyle::getKVBStyle(style);
    const bool isBackground = style.drawStyle == GUIStyle::kBackgroundStyle;
    const int index = isBackground ? drawStyle.getColorID(style) : drawStyle.getBrushColorID(style);
    // The style's own colour replaces the palette's for a background or where the brush index is
    // that of plain text. Any other brush index keeps the palette's colour.
    const bool ownColorCounts = isBackground || index == CanvasGenerator::kText;
    return toQColor(ownColorCounts && style.color.isSet() ? style.color : getColor(index));
}

bool KVBCanvas::drawText(GUIPoint point, std::string_view text, const GUIStyle& style) {
    text = TextRef(text).untilNul();
    if (!painter_ || text.empty()) return false;
    write(point, QString::fromStdU16String(unicodeOf(style.drawStyle, text)),
          typefaceOf(style).font(), style);
    return true;
}

bool KVBCanvas::drawAccented(GUIPoint point, const AccentedLetter& letter, const GUIStyle& style) {
    if (!painter_) return false;
    if (style.selected) {
        // Marks above the line would be white on white.
        GUIRect overhang = *getAccentedRect(letter, style);
        // Leaves the strip above the line: a top of -19 and an ascent of 15 give -19 to -15. Where
        // the marks stay within the ascent, nothing is left to fill.
        overhang.bottom = -typefaceOf(style).ascent();
        if (overhang.height() > 0) drawRect(overhang + point, style);
    }
    // Follows the fill, which would otherwise cover the letter. The extent was measured in the
    // same accent font.
    write(point, composed(letter, style), typefaceOf(style).accentFont(), style);
    return true;
}

void KVBCanvas::write(GUIPoint point, const QString& text, const QFont& font,
                      const GUIStyle& style) {
    // Set for each text anew, since lines and polygons leave their own pen in the painter.
    painter_->setPen(textColor(style));
    painter_->setFont(font);
    putText(*painter_, toQPoint(point), text);
}

void KVBCanvas::putText(QPainter& painter, QPoint point, const QString& text) {
    // Qt takes the point as the left end of the baseline, which is also the origin of the measured
    // boxes.
    painter.drawText(point, text);
}

bool KVBCanvas::drawRect(const GUIRect& rect, const GUIStyle& style) {
    if (painter_) painter_->fillRect(toQRect(rect), fillColor(style));
    return true;
}

bool KVBCanvas::drawLine(GUIPoint from, GUIPoint to, const GUIStyle& style) {
    if (!painter_) return true;
    // In its own colour, the line under selected text would be lost in the selection's fill.
    painter_->setPen(style.selected ? textColor(style) : toQColor(style.color));
    painter_->drawLine(toQPoint(from), toQPoint(to));
    return true;
}

bool KVBCanvas::drawPolygon(std::span<const GUIPoint> points, const GUIStyle& style) {
    if (!painter_ || points.size() < 2) return false;
    QPolygon polygon;
    for (const GUIPoint point : points) {
        polygon.append(toQPoint(point));
    }
    painter_->setPen(toQColor(style.color));
    painter_->setBrush(toQColor(style.color));
    // With the odd-even rule, an area that the outline encloses twice stays empty.
    painter_->drawPolygon(polygon, Qt::OddEvenFill);
    return true;
}

bool KVBCanvas::drawPicture(GUIPoint point, GUISize, const GUIImage& image, const GUIStyle&) {
    const auto* picture = dynamic_cast<const KVBImage*>(&image);
    // An image of another class has no Qt picture to draw, so the caller is told that nothing was
    // drawn.
    if (!picture) return false;
    if (picture->isTransparent()) {
        picture->drawImageTransparent(painter_, toQPoint(point));
    } else {
        qtDrawImage(painter_, point.x, point.y, picture->picture());
    }
    return true;
}
