/*
 * Shortens a text by measuring ever longer beginnings until one more character would leave no room
 * for the dots.
 */
#include "viewer/util/abbreviatetext.h"

#include <QPainter>

QString abbreviateText(const QPainter& painter, const QString& text, const QRect& rect) {
    const QFontMetrics metrics = painter.fontMetrics();
    if (text.isEmpty() || metrics.horizontalAdvance(text) < rect.width()) return text;

    const QString ellipsis = QStringLiteral("...");
    const int room = rect.width() - metrics.horizontalAdvance(ellipsis);
    // Holds even where `room` is negative.
    int kept = 1;
    while (kept < text.size() && metrics.horizontalAdvance(text, kept + 1) < room)
        ++kept;
    return text.left(kept) + ellipsis;
}
