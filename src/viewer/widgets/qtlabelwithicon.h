#pragma once

#include <QWidget>

#include "base/strings/textref.h"

class QFrame;
class QLabel;

/// An icon of 16 by 16 pixels and a title, to be laid over a frame. The two labels are children of
/// the parent, which must not be null; this widget only places them.
class QtLabelWithIcon : public QWidget {
public:
    explicit QtLabelWithIcon(QWidget* parent);

    /// A null picture leaves the old one.
    void setIcon(const QPixmap& icon);

    /// Plain Latin-1 text.
    void setTitle(TextRef title);

    /// Covers the inside of a frame that has the same parent. Null is ignored.
    void positionIntoFrame(const QFrame* frame);

protected:
    void resizeEvent(QResizeEvent*) override { placeLabels(); }
    void moveEvent(QMoveEvent*) override { placeLabels(); }

private:
    void placeLabels();

    QLabel* icon_;
    QLabel* title_;
};
