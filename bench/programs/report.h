#pragma once

#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QWidget>

// How a measured program talks to the benchmark.

namespace bench {

/// Runs the event loop until the widget has been painted and the picture has gone to the screen.
inline void waitUntilPainted(QWidget& widget) {
    struct Watch : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            painted |= event->type() == QEvent::Paint;
            return false;
        }
        bool painted = false;
    } watch;
    widget.installEventFilter(&watch);
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// Tells the benchmark that a step is done.
inline void report() {
    std::puts("done");
    std::fflush(stdout);
}

}  // namespace bench
