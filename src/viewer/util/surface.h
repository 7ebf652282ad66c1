#pragma once

#include <QWidget>

/// The line between two parts of the article window.
inline constexpr QColor kHairlineColor{196, 197, 192};

/// Gives a widget the white of the article's page, whatever the desktop's colours are.
inline void usePageBackground(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), Qt::white);
    palette.setColor(widget.foregroundRole(), Qt::black);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
