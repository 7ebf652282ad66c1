#pragma once

#include <QWidget>

class GUIWindowNotify;
class KVBWidget;

/// A text canvas together with its two scroll bars, which show when they are needed.
class ScrolledCanvas : public QWidget {
public:
    /// `notify` may be null.
    ScrolledCanvas(QWidget* parent, GUIWindowNotify* notify);

    KVBWidget& canvas() const { return *canvas_; }

private:
    KVBWidget* canvas_;
};
