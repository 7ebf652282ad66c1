#include "viewer/article/viewsplitter.h"

#include <algorithm>

#include <QEvent>

namespace {

// The text keeps at least half: on a small screen, more for the picture left it a few lines.
constexpr int kMaxPanePercent = 50;

}  // namespace

ViewSplitter::ViewSplitter(QWidget* parent)
    : HairlineSplitter(Qt::Vertical, "ViewSplitter", parent) {
    connect(this, &QSplitter::splitterMoved, this, [this] { movedByUser_ = true; });
}

bool ViewSplitter::event(QEvent* event) {
    const bool handled = HairlineSplitter::event(event);
    const bool changed = event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest;
    if (changed && !movedByUser_ && count() == 2) {
        const int room = height() - handleWidth();
        const int pane = std::min(widget(0)->sizeHint().height(), room * kMaxPanePercent / 100);
        setSizes({pane, room - pane});
    }
    return handled;
}
