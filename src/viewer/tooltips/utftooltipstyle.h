#pragma once

#include <string>

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

/// How a tooltip looks, where it goes and when. Texts are in the books' markup.
struct UTFTooltipStyle {
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    QColor borderColor = Qt::black;
    int borderWidth = 1;
    int innerMargin = 1;

    int fontSize = 15;
    std::string styleName = "ToolTipText";
    bool singleLine = true;

    // Of the text alone, which is cut short to fit.
    int maxWidth = 10000;
    int maxHeight = 100;

    // The delays are milliseconds.
    bool delayed = true;
    int wakeUpDelay = 300;
    bool autoHide = false;
    int autoHideDelay = 10000;

    /// Below, above or beside the trigger rectangle, in place of over it.
    bool placeBeside = false;

    /// The size of the window for a text.
    QSize getSizeHint(std::string_view text) const;

    /// Where a window of that size goes. All rectangles are in global coordinates.
    QRect getPosition(const QRect& trigger, QSize size, const QRect& screen) const;

    /// What the border and the margin leave of a window.
    QRect contentRect(const QRect& window) const;

    void drawBackground(QPainter* painter, const QRect& window) const;
    void drawContent(QPainter* painter, QWidget* widget, const QRect& content,
                     std::string_view text) const;
};
