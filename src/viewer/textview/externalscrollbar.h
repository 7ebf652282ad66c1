#pragma once

#include <QPointer>
#include <QScrollBar>

#include "view/window/guiwindowsystem.h"

/// A scroll bar that belongs to someone else. Without one, nothing happens and the answers are 0.
class ExternalScrollBar {
public:
    /// May be null.
    void attach(QScrollBar* bar);
    QScrollBar* get() const { return bar_; }

    int thickness() const;
    int pageStep() const { return bar_ ? bar_->pageStep() : 0; }
    ScrollRange range() const;

    void setEnabled(bool on);
    void setVisible(bool on);
    void setValue(int value);
    void setPageStep(int page);

    /// `max` includes a page of that size.
    void setRange(int min, int max, int page);

private:
    QPointer<QScrollBar> bar_;
};
