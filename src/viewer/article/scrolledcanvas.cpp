#include "viewer/article/scrolledcanvas.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>

#include "viewer/textview/kvbwidget.h"
#include "viewer/util/surface.h"

namespace {

/// Room around the text and its bars for the ring that shows the focus.
constexpr int kFocusRing = 2;

/// A bar that shows only while it is enabled, which the canvas makes it when there is more to see.
class OnDemandScrollBar : public QScrollBar {
public:
    OnDemandScrollBar(Qt::Orientation orientation, QWidget* parent)
        : QScrollBar(orientation, parent) {
        // The vertical one keeps its place, or else its coming would rewrap the text.
        if (orientation == Qt::Vertical) {
            QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Ignored);
            policy.setRetainSizeWhenHidden(true);
            setSizePolicy(policy);
        }
        setEnabled(false);
        hide();
    }

    void setVisible(bool visible) override { QScrollBar::setVisible(visible && isEnabled()); }

protected:
    void changeEvent(QEvent* event) override {
        QScrollBar::changeEvent(event);
        // Later, since the canvas is in the middle of its layout and would miss being resized.
        if (event->type() == QEvent::EnabledChange)
            QMetaObject::invokeMethod(this, &QWidget::show, Qt::QueuedConnection);
    }
};

}  // namespace

ScrolledCanvas::ScrolledCanvas(QWidget* parent, GUIWindowNotify* notify)
    : QWidget(parent), canvas_(new KVBWidget(notify, this)) {
    usePageBackground(*this);
    auto* vertical = new OnDemandScrollBar(Qt::Vertical, this);
    auto* horizontal = new OnDemandScrollBar(Qt::Horizontal, this);
    useDesktopColours(*vertical);
    useDesktopColours(*horizontal);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kFocusRing, kFocusRing, kFocusRing, kFocusRing);
    grid->setSpacing(0);
    grid->addWidget(canvas_, 0, 0);
    grid->addWidget(vertical, 0, 1);
    grid->addWidget(horizontal, 1, 0, 1, 2);

    canvas_->addVerticalScrollBar(vertical);
    canvas_->addHorizontalScrollBar(horizontal);
    canvas_->installEventFilter(this);
}

bool ScrolledCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    return QWidget::eventFilter(watched, event);
}

void ScrolledCanvas::paintEvent(QPaintEvent*) {
    if (!canvas_->QWidget::hasFocus()) return;
    QPainter painter(this);
    paintFocusRing(painter, *this, rect());
}
