#include "viewer/article/scrolledcanvas.h"

#include <QGridLayout>
#include <QScrollBar>

#include "viewer/textview/kvbwidget.h"

ScrolledCanvas::ScrolledCanvas(QWidget* parent, GUIWindowNotify* notify)
    : QWidget(parent), canvas_(new KVBWidget(notify, this)) {
    auto* vertical = new QScrollBar(Qt::Vertical);
    auto* horizontal = new QScrollBar(Qt::Horizontal);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setSpacing(0);
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 1, 0, 1, 2);

    canvas_->addVerticalScrollBar(vertical);
    canvas_->addHorizontalScrollBar(horizontal);
}
