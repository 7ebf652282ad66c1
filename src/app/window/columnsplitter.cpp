/*
 * Recomputes the side column's width at each resize from the width last wanted, which only a drag
 * by the user replaces.
 */
#include "app/window/columnsplitter.h"

#include <algorithm>

#include "viewer/article/tolvaneviewercontainer.h"

ColumnSplitter::ColumnSplitter(QWidget* parent)
    : HairlineSplitter(Qt::Horizontal, "columns", parent) {
    connect(this, &QSplitter::splitterMoved, this, [this] { sideWidth_ = sizes().value(0); });
}

void ColumnSplitter::resizeEvent(QResizeEvent* event) {
    HairlineSplitter::resizeEvent(event);
    if (count() != 2) return;
    if (sideWidth_ == 0) sideWidth_ = sizes()[0];

    const int room = width() - handleWidth();
    const int least = std::max(widget(0)->minimumSizeHint().width(), widget(0)->minimumWidth());
    // If 300 is wanted but the articles leave 250, the column gets 250, or its least width if
    // larger; sideWidth_ stays 300.
    const int side =
        std::max(least, std::min(sideWidth_, room - TolvaneViewerContainer::kReadableWidth));
    setSizes({side, room - side});
}
