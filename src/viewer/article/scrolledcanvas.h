#pragma once

#include <QWidget>

class GUIWindowNotify;
class KVBWidget;

/// A text canvas together with its two scroll bars, which show when they are needed, and a ring
/// around them while the text has the focus.
class ScrolledCanvas : public QWidget {
public:
    /// `notify` may be null.
    ScrolledCanvas(QWidget* parent, GUIWindowNotify* notify);

    KVBWidget& canvas() const { return *canvas_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KVBWidget* canvas_;
};
