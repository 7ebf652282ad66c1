#pragma once

#include <QRect>
#include <QTimer>

class QPainter;
class QWidget;

/// The caret of a widget. It asks for the repaints that it needs, and the widget lets it paint.
class BlinkingCaret {
public:
    explicit BlinkingCaret(QWidget& widget);

    /// Kept within 1 to 2 pixels by 16 to 20.
    void setSize(int width, int height);
    void moveTo(QPoint position);
    void setShown(bool shown);

    const QRect& rect() const { return rect_; }
    void paint(QPainter& painter) const;

private:
    void setLit(bool lit);

    QWidget& widget_;
    QTimer timer_;  ///< Runs while the caret is shown.
    QRect rect_;
    bool lit_ = false;
};
