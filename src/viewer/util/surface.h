#pragma once

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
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

/// Gives a scroll bar on the page the desktop's colours again, which it would take from the page:
/// the desktop's scroll bar with the page's black for its arrows may be dark on dark.
inline void useDesktopColours(QScrollBar& bar) {
    const QPalette desktop = QApplication::palette(&bar);
    QPalette palette = bar.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::Window, QPalette::WindowText})
            palette.setColor(group, role, desktop.color(group, role));
    }
    bar.setPalette(palette);
}

/// Shows that the widget has the keyboard focus: a ring just inside the rectangle, in the desktop's
/// colour for it.
inline void paintFocusRing(QPainter& painter, const QWidget& widget, const QRect& rect) {
    constexpr int kWidth = 2;
    painter.save();
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), kWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2));
    painter.restore();
}
