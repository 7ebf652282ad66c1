#pragma once

#include <QColor>
#include <QRect>

#include "base/geometry/geometry.h"
#include "view/drawing/guicolor.h"

// Where the display engine's geometry and colours meet Qt's.

inline QPoint toQPoint(GUIPoint point) {
    return {point.x, point.y};
}

inline QRect toQRect(const GUIRect& rect) {
    return {rect.left, rect.top, rect.width(), rect.height()};
}

inline GUIRect toGUIRect(const QRect& rect) {
    return {rect.x(), rect.x() + rect.width(), rect.y(), rect.y() + rect.height()};
}

/// Black for a colour that is not set.
inline QColor toQColor(const GUIColor& color) {
    return {color.red(), color.green(), color.blue()};
}

inline GUIColor toGUIColor(const QColor& color) {
    return GUIColor(color.red(), color.green(), color.blue());
}
