#include "viewer/tooltips/utftooltipmanager.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

UTFTooltipManager* theManager = nullptr;

/// Keeps a tooltip that has no trigger rectangle clear of the mouse pointer.
constexpr QPoint kPointerClearance(16, 24);

class UTFTooltipLabel final : public QLabel {
public:
    UTFTooltipLabel(std::string markup, UTFTooltipStyle style)
        : QLabel(nullptr, Qt::ToolTip | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                              Qt::WindowStaysOnTopHint),
          markup_(std::move(markup)),
          style_(std::move(style)) {
        setObjectName("toolTipTip");
        resize(style_.getSizeHint(markup_));
    }

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        style_.drawBackground(&painter, rect());
        style_.drawContent(&painter, this, style_.contentRect(rect()), markup_);
    }

    std::string markup_;
    UTFTooltipStyle style_;
};

QRect screenAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->geometry();
}

}  // namespace

UTFTooltipManager& UTFTooltipManager::install() {
    if (!theManager) theManager = new UTFTooltipManager;
    return *theManager;
}

void UTFTooltipManager::uninstall() {
    delete std::exchange(theManager, nullptr);
}

UTFTooltipManager* UTFTooltipManager::instance() {
    return theManager;
}

UTFTooltipManager::UTFTooltipManager() {
    wakeUpTimer_.setSingleShot(true);
    wakeUpTimer_.callOnTimeout(this, &UTFTooltipManager::onWakeUp);
    autoHideTimer_.setSingleShot(true);
    autoHideTimer_.callOnTimeout(this, &UTFTooltipManager::hideTip);
    qApp->installEventFilter(this);
}

UTFTooltipManager::~UTFTooltipManager() {
    hideTip();
}

void UTFTooltipManager::activate(MaybeTooltip tooltip) {
    hideTip();
    current_ = std::move(tooltip);
    if (!current_->style.delayed) return onWakeUp();
    wakeUpTimer_.start(current_->style.wakeUpDelay);
}

void UTFTooltipManager::hideTip() {
    current_.reset();
    wakeUpTimer_.stop();
    autoHideTimer_.stop();

    // It may be the one whose event is being delivered, so it is deleted only by its successor.
    if (window_) window_->hide();
}

void UTFTooltipManager::onWakeUp() {
    if (!current_) return;

    // A copy: fetching the text may open a message box, whose events end the tooltip.
    const MaybeTooltip tooltip = *current_;
    std::string text = tooltip.getUTFText();
    if (text.empty() || !current_) return;

    const QRect place = tooltip.trigger.isNull()
                            ? QRect(QCursor::pos() + kPointerClearance, QSize(1, 1))
                            : tooltip.trigger;
    window_ = std::make_unique<UTFTooltipLabel>(std::move(text), tooltip.style);
    window_->setGeometry(
        tooltip.style.getPosition(place, window_->size(), screenAt(place.center())));
    // Without the window it belongs to, a Wayland desktop takes the tooltip for a window of its
    // own, puts it anywhere and hands it the keyboard. The place is then within that window.
    window_->winId();
    window_->windowHandle()->setTransientParent(pointerWindow_);
    window_->show();
    if (tooltip.style.autoHide) autoHideTimer_.start(tooltip.style.autoHideDelay);
}

bool UTFTooltipManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window != window_.get()) pointerWindow_ = window->windowHandle();
    }
    if (current_ && watched->isWidgetType() && endsTooltip(*event)) hideTip();
    return false;
}

bool UTFTooltipManager::endsTooltip(const QEvent& event) const {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return true;
        case QEvent::MouseMove:
            return !current_->trigger.contains(
                static_cast<const QMouseEvent&>(event).globalPosition().toPoint());
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            return static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
        case QEvent::WindowDeactivate: return !QApplication::activeWindow();
        default: return false;
    }
}
