#include "viewer/article/viewsplitter.h"

#include <algorithm>

#include <QEvent>

namespace {

constexpr int kMaxPanePercent = 62;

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
