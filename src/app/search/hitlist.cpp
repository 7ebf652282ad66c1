/*
 * Shows a query's hits in a scroll area: window_ holds the lines in view and painter_ draws them.
 * Lines are counted from the top of the view, so scrollBy() also shifts the current and the
 * matched line to keep them on their hits. Whatever scrolls the list goes through window_, and
 * showWindow() then brings the scroll bar, the caption and the viewport up to date. Opening a hit
 * is left to the receivers of activated().
 */
#include "app/search/hitlist.h"

#include <algorithm>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "app/search/hitlistaccessible.h"
#include "app/search/hitpainter.h"
#include "app/search/hitwindow.h"
#include "config/options/optionswindows.h"
#include "facade/query/queryobject.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/surface.h"

namespace {

constexpr int kMargin = 8;
constexpr int kNarrowest = 140;

}  // namespace

// window_ is never null: without a query it is a window with no lines, so the other methods need
// no test for it.
HitList::HitList(QWidget* parent)
    : QAbstractScrollArea(parent),
      window_(HitWindow::of({}, 1)),
      painter_(std::make_unique<HitPainter>()),
      caption_(new QLabel(this)) {
    setAccessibleName(tr("Trefferliste"));
    setMinimumWidth(kNarrowest);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A letter typed here is a search: with an input method, the method has to see its keys.
    setAttribute(Qt::WA_InputMethodEnabled);

    caption_->setTextFormat(Qt::PlainText);
    caption_->setContentsMargins(kMargin, 5, kMargin, 5);
    caption_->setAutoFillBackground(true);
    setViewportMargins(0, caption_->sizeHint().height(), 0, 0);

    // actionTriggered comes from the user's actions and from triggerAction(), not from setValue(),
    // so showWindow() can set the bar without being called back.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &HitList::followScrollBar);
}

HitList::~HitList() = default;

void HitList::showQuery(const ObjectPtr& query) {
    query_ = query;
    window_ = HitWindow::of(query, visibleLines());
    current_ = matchLength_ = 0;
    note_.clear();
    showWindow();
}

void HitList::showMatch(int index, int matchLength) {
    current_ = matched_ = index;
    matchLength_ = matchLength;
    scrollBy(index < visibleLines() ? 0 : index);
}

void HitList::showNote(const QString& note) {
    showQuery({});
    note_ = note;
}

void HitList::reformat() {
    painter_ = std::make_unique<HitPainter>();
    followHeight();
}

bool HitList::isAlphabetical() const {
    const QueryObject* query = query_.as<QueryObject>();
    return query && query->isIncrementalSearchResult();
}

QString HitList::caption() const {
    // Its own caption would count the lines in view as hits.
    if (isAlphabetical()) return tr("Stichwörter");
    if (!query_) return {};
    // A phrase brings quotes of its own, and a field without a text stands behind a blank.
    QString text = plainBookText(query_->Title()).replace("\"\"", "\"");
    return text.startsWith("\" ") ? text.remove(1, 1) : text;
}

int HitList::visibleLines() const {
    return std::max(viewport()->height() / painter_->lineHeight(), 2);
}

ObjectPtr HitList::hitAt(int line) const {
    return window_->at(line);
}

int HitList::lineCount() const {
    return window_->count();
}

bool HitList::keysHere() const {
    return hasFocus() || (keySource_ && keySource_->hasFocus());
}

QRect HitList::lineRect(int line) const {
    return {0, line * painter_->lineHeight(), viewport()->width(), painter_->lineHeight()};
}

int HitList::lineAt(QPoint point) const {
    const int line = point.y() / painter_->lineHeight();
    return point.y() >= 0 && line < window_->count() ? line : -1;
}

void HitList::scrollBy(int lines) {
    const int moved = window_->moveBy(lines);
    current_ -= moved;
    matched_ -= moved;
    showWindow();
}

void HitList::moveCurrentBy(int lines) {
    if (window_->count() == 0) return;
    // A current line that is out of view is taken up at the nearer edge.
    const bool inView = current_ >= 0 && current_ < window_->count();
    current_ = std::clamp(current_, 0, window_->count() - 1) + (inView ? lines : 0);
    if (current_ < 0) scrollBy(current_);
    if (current_ >= visibleLines()) scrollBy(current_ - visibleLines() + 1);
    current_ = std::clamp(current_, 0, std::max(window_->count() - 1, 0));
    showWindow();
}

// Steps are relative because the bar's position may be only an estimate. The default case, such as
// a drag or a jump to either end, takes the slider's position instead and makes the top line
// current.
void HitList::followScrollBar(int action) {
    switch (action) {
        case QScrollBar::SliderSingleStepAdd: return scrollBy(1);
        case QScrollBar::SliderSingleStepSub: return scrollBy(-1);
        case QScrollBar::SliderPageStepAdd: return scrollBy(visibleLines() - 1);
        case QScrollBar::SliderPageStepSub: return scrollBy(1 - visibleLines());
        default:
            window_->moveTo(verticalScrollBar()->sliderPosition());
            current_ = matchLength_ = 0;
            showWindow();
    }
}

void HitList::followHeight() {
    window_->setHeight(visibleLines());
    // This can move the list although it asks for 0 lines: an ordinary result corrects its top
    // here. With 30 hits and the top at 20, growing from 10 to 15 lines moves the top to 15 and
    // the current line down by 5.
    scrollBy(0);
}

void HitList::showWindow() {
    const HitWindow::Place place = window_->place();
    QScrollBar& bar = *verticalScrollBar();
    bar.setRange(0, place.maximum);
    bar.setPageStep(place.page);
    if (!bar.isSliderDown()) bar.setValue(place.position);

    const QString text = caption();
    caption_->setGeometry(viewport()->x(), frameWidth(), viewport()->width(),
                          viewportMargins().top());
    caption_->setText(
        fontMetrics().elidedText(text, Qt::ElideMiddle, caption_->contentsRect().width()));
    viewport()->update();
}

void HitList::activate(int line, bool inNewTab) {
    if (const ObjectPtr hit = hitAt(line)) emit activated(hit, inNewTab);
}

void HitList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: moveCurrentBy(-1); break;
        case Qt::Key_Down: moveCurrentBy(1); break;
        case Qt::Key_PageUp: moveCurrentBy(1 - visibleLines()); break;
        case Qt::Key_PageDown: moveCurrentBy(visibleLines() - 1); break;
        case Qt::Key_Home: verticalScrollBar()->triggerAction(QScrollBar::SliderToMinimum); break;
        case Qt::Key_End:
            verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
            // The jump has made the top line current, so this goes on to the last one; with fewer
            // hits than lines, moveCurrentBy() clamps it.
            moveCurrentBy(visibleLines() - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Brings a current line that is out of view to the nearer edge, so that Return opens a
            // hit in view.
            moveCurrentBy(0);
            return activate(current_, event->modifiers() & Qt::ControlModifier);
        default: return event->ignore();
    }
    HitListAccessible::announceCurrent(*this, current_);
}

void HitList::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), HitPainter::kPaper);
    for (int line = 0; line < window_->count(); ++line) {
        if (!event->rect().intersects(lineRect(line))) continue;
        const HitPainter::Look look{.isCurrent = line == current_,
                                    .hasFocus = hasFocus(),
                                    .matchLength = line == matched_ ? matchLength_ : 0};
        painter_->paint(painter, lineRect(line), hitAt(line), look);
        if (look.isCurrent && look.hasFocus) paintFocusRing(painter, *this, lineRect(line));
    }
    if (note_.isEmpty()) return;
    painter.setPen(Qt::darkGray);
    painter.drawText(viewport()->rect().adjusted(kMargin, 2 * kMargin, -kMargin, 0),
                     Qt::AlignHCenter | Qt::TextWordWrap, note_);
}

void HitList::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void HitList::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void HitList::inputMethodEvent(QInputMethodEvent* event) {
    QApplication::sendEvent(window(), event);
}

void HitList::resizeEvent(QResizeEvent*) {
    followHeight();
}

void HitList::wheelEvent(QWheelEvent* event) {
    // Small turns add up until they make a line. At 3 lines per step of 120 units a line takes 40:
    // a turn of -50 scrolls down by 1 and leaves 10 for the next event. The clamp also prevents a
    // division by 0.
    const int anglePerLine =
        QWheelEvent::DefaultDeltasPerStep / std::clamp(QApplication::wheelScrollLines(), 1, 10);
    wheelAngle_ -= event->angleDelta().y();
    scrollBy(wheelAngle_ / anglePerLine);
    wheelAngle_ %= anglePerLine;
}

void HitList::mousePressEvent(QMouseEvent* event) {
    const int line = lineAt(event->pos());
    if (line < 0) return;
    current_ = line;
    viewport()->update();

    const bool left = event->button() == Qt::LeftButton;
    if (event->button() == Qt::MiddleButton || (left && event->modifiers() & Qt::ControlModifier)) {
        activate(line, true);
    } else if (left && optionsWindows()->getSingleClickInterface()) {
        activate(line, false);
    }
}

// The press that came before has already made the line current. A click with Ctrl is left out
// because that press has opened the hit in a new tab.
void HitList::mouseDoubleClickEvent(QMouseEvent* event) {
    const bool plain = event->button() == Qt::LeftButton && !event->modifiers();
    if (plain && !optionsWindows()->getSingleClickInterface() && lineAt(event->pos()) >= 0)
        activate(current_, false);
}

void HitList::contextMenuEvent(QContextMenuEvent* event) {
    // A click asks for the line under the pointer; below the last one there is none.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A right click has passed through mousePressEvent() first, so the current hit is the one
    // under the pointer.
    if (!currentHit() || (byMouse && lineAt(event->pos()) < 0)) return;
    QMenu menu(this);
    menu.addAction(tr("Ö&ffnen"), this, [this] { activate(current_, false); });
    menu.addAction(tr("In &neuem Reiter öffnen"), this, [this] { activate(current_, true); });
    menu.exec(byMouse ? event->globalPos() : viewport()->mapToGlobal(keyMenuPlace()));
}

QPoint HitList::keyMenuPlace() const {
    // Beside the hit that the menu acts on, or at the nearer edge while it is scrolled out of view.
    const QRect shown = viewport()->rect();
    return {shown.left(), std::clamp(lineRect(current_).bottom(), shown.top(), shown.bottom())};
}

bool HitList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int line = lineAt(help->pos());
    // An empty text hides a tip that is showing; the rectangle makes the tip vanish when the
    // pointer leaves the line.
    QToolTip::showText(help->globalPos(), line < 0 ? QString() : HitPainter::toolTip(hitAt(line)),
                       viewport(), lineRect(line));
    return true;
}
