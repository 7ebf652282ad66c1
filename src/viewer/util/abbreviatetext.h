#pragma once

#include <QString>

class QPainter;
class QRect;

/// The text as far as it fits the rectangle in the painter's font, ending in "..." if it was cut.
/// Its first character always stays.
QString abbreviateText(const QPainter& painter, const QString& text, const QRect& rect);
