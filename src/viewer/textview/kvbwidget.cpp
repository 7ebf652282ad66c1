/*
 * Joins GUIWindow to Qt: events are translated into its calls, and its requests for repaints,
 * cursors and scrolling are carried out on this widget and on two scroll bars owned elsewhere. The
 * wheel and scroll() only set a bar's value; the bar's valueChanged signal then reaches the scroll
 * slot, just as when the user drags the bar. A selection made by keys or by dragging is reported
 * on release, not at each step on the way.
 */
#include "viewer/textview/kvbwidget.h"

#include <utility>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>

#include "config/options/kelvooptions.h"
#include "view/document/selectdocument.h"
#include "viewer/textview/articletextaccessible.h"
#include "viewer/textview/pageprinter.h"
#include "viewer/util/qgeometry.h"
#include "viewer/util/qtext.h"

namespace {

constexpr int kStepsPerWheelNotch = 3;

/// Accents and slanted letters reach out of their lines, into what is being repainted.
constexpr QMargins kOverhang(4, 4, 4, 4);

/// Between a link's letters and the frame that shows it has the keyboard.
constexpr QMargins kLinkFrameGap(2, 1, 2, 1);

std::optional<GUIDirection> directionOfKey(int key) {
    using enum GUIDirection;
    switch (key) {
        case Qt::Key_Home: return DirHome;
        case Qt::Key_End: return DirEnd;
        case Qt::Key_Left: return DirLeft;
        case Qt::Key_Right: return DirRight;
        case Qt::Key_Up: return DirLineUp;
        case Qt::Key_Down: return DirLineDown;
        case Qt::Key_PageUp: return DirPageUp;
        case Qt::Key_PageDown: return DirPageDown;
        default: return std::nullopt;
    }
}

AtomSelection unitOf(const QInputEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier) ? AtomSelection::Word
                                                           : AtomSelection::Character;
}

bool extendsSelection(const QInputEvent& event) {
    return event.modifiers().testFlag(Qt::ShiftModifier);
}

void moveBySteps(QScrollBar& bar, int steps) {
    bar.setValue(bar.value() + steps * bar.singleStep());
}

}  // namespace

KVBWidget::KVBWidget(GUIWindowNotify* notify, QWidget* parent)
    : QWidget(parent), GUIWindow(notify) {
    // Qt no longer clears the background, so paintEvent() has to fill all of the area it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves also arrive while no button is held.
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    // The window may take a letter typed here for a search: with an input method, the method has
    // to see its keys.
    setAttribute(Qt::WA_InputMethodEnabled);
    applyLinkOptions();

    // The background is filled once. Word by word, it would cut off what a slanted letter
    // overhangs.
    canvas_.setSuppressBackground(true);
}

void KVBWidget::applyLinkOptions() {
    const COptionsMarker& options = globalKelvoOptions()->markerOptions;
    // Underline and colour count only while links are visible at all.
    const bool visible = options.GetLinksInDocumentVisible();
    setAnchorDisplay(visible && options.GetLinksUnderline(), visible && options.GetLinksColored(),
                     true);
}

void KVBWidget::reformat() {
    // Options and styles are renewed before the base class reformats, so that it works with the
    // new ones.
    applyLinkOptions();
    recombineAllStyles();
    GUIWindow::reformat();
}

void KVBWidget::setDocument(std::unique_ptr<SelectDocument> document, bool relayout) {
    // The frames belong to the old entry's links.
    frameLinks({});
    GUIWindow::setDocument(std::move(document), relayout);
    // The count has to rise before the announcement: the accessible text compares it with its own,
    // and would otherwise hand out the old entry again.
    ++shownDocuments_;
    ArticleTextAccessible::announceNewDocument(*this);
}

bool KVBWidget::printDocument(QPrinter* printer, TextRef footer) {
    if (!printer || !document() || !document()->rootAtom()) return false;

    // When the selection is to be printed but nothing is selected, the whole entry is printed.
    const bool selectionOnly =
        printer->printRange() == QPrinter::Selection && document()->anySelection();
    const AtomRange range = selectionOnly ? document()->selection() : AtomRange::ALL;
    const std::unique_ptr<AtomBase> copy =
        document()->rootAtom()->copy(range.lower(), range.higher());
    return PagePrinter(*this, *printer, fromLatin1(footer)).print(copy.get());
}

void KVBWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), document()
                                        ? toQColor(canvas_.getColor(CanvasGenerator::kBackground))
                                        : Qt::white);

    // The painter lives only as long as this call, so the canvas must give it up again before the
    // end.
    canvas_.setPainter(&painter);
    paint(toGUIRect(event->rect() + kOverhang));
    canvas_.setPainter(nullptr);
    painter.setPen(palette().color(QPalette::Highlight));
    // Frames are drawn after the text, to lie over it. A one-pixel pen covers one pixel more than
    // the rectangle's width and height; taking that off keeps the lines inside the area that
    // frameLinks() repaints, so that none stay behind.
    for (const QRect& frame : linkFrames_)
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    blinker_.paint(painter);
}

void KVBWidget::updateCaret() {
    GUIWindow::updateCaret();
    std::vector<QRect> frames;
    // Without the focus the list stays empty, which removes the frames still shown.
    if (hasFocus()) {
        for (const GUIRect& box : caretLinkBoxes())
            frames.push_back(toQRect(box) + kLinkFrameGap);
    }
    frameLinks(std::move(frames));
}

void KVBWidget::frameLinks(std::vector<QRect> frames) {
    if (frames == linkFrames_) return;
    // The old places are repainted to wipe the frames off, the new ones to draw them. An unchanged
    // list has returned above and costs no repaint.
    for (const QRect& frame : linkFrames_)
        update(frame);
    linkFrames_ = std::move(frames);
    for (const QRect& frame : linkFrames_)
        update(frame);
}

void KVBWidget::resizeEvent(QResizeEvent* event) {
    onResize(event->size().width(), event->size().height());
}

void KVBWidget::invalidateRect(const GUIRect& rect) {
    update(toQRect(rect));
}

void KVBWidget::updateWindow() {
    // Updates are switched on first, since update() does nothing while they are off. Requests made
    // in the meantime are lost, hence the whole widget.
    setUpdatesEnabled(true);
    update();
}

void KVBWidget::setCurrentCursor(int kind) {
    setCursor(kind < 0 ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void KVBWidget::keyPressEvent(QKeyEvent* event) {
    if (!isLaidOut()) return;
    if (event->key() == Qt::Key_Return) return activateSelectedAnchors();

    const std::optional<Direction> direction = directionOfKey(event->key());
    // Other keys go to QWidget, which ignores them, so that the parent gets its turn.
    if (!direction) return QWidget::keyPressEvent(event);
    // A key with nowhere to go, Shift+End at the end, leaves the selection as it was offered.
    const AtomRange before = document()->selection();
    keyboardSelection(*direction, unitOf(*event), extendsSelection(*event));
    const AtomRange after = document()->selection();
    // Only noted here: holding Shift+Right changes the selection many times, and keyReleaseEvent()
    // reports it once.
    if (after.start != before.start || after.end != before.end) keySelected_ = true;
}

QVariant KVBWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImCursorRectangle) return QWidget::inputMethodQuery(query);
    // Measured afresh: the drawn caret stays behind while a selection hides it. Measuring only
    // fills the layout's caches. A menu goes to the box's middle, which has to be in view.
    const GUIRect caret = const_cast<KVBWidget*>(this)->caretBox();
    // A caret scrolled out of view leaves an empty intersection, and the base class answers
    // instead.
    const QRect shown = caret == SelectDocument::kNoCaret ? QRect() : toQRect(caret) & rect();
    return shown.isEmpty() ? QWidget::inputMethodQuery(query) : QVariant(shown);
}

void KVBWidget::keyReleaseEvent(QKeyEvent* event) {
    // A held key may send releases between its repeats, and those don't count. The flag is cleared
    // with the report, so a later release of Shift reports nothing more.
    if (!event->isAutoRepeat() && std::exchange(keySelected_, false)) reportUserSelection();
    QWidget::keyReleaseEvent(event);
}

void KVBWidget::inputMethodEvent(QInputMethodEvent* event) {
    // The finished or half-composed input is passed to the window. If this widget is the window
    // itself, sending it on would call this method again without end.
    if (window() != this) QCoreApplication::sendEvent(window(), event);
}

void KVBWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Marks that the press arrived here as a single click; mouseReleaseEvent() reports a selection
    // only then.
    pressed_ = true;
    startMouseDrag(event->pos().x(), event->pos().y(), unitOf(*event), extendsSelection(*event));
}

void KVBWidget::mouseMoveEvent(QMouseEvent* event) {
    continueMouseDrag(event->pos().x(), event->pos().y(), unitOf(*event));
}

void KVBWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A double click brings a second release without a press of its own. `pressed_` is false by
    // then, so the word that mouseDoubleClickEvent() has reported is not reported twice.
    const bool pressed = std::exchange(pressed_, false);
    // A click on a link selects the link, and leaves the entry.
    if (!finishMouseDrag(event->pos().x(), event->pos().y(), unitOf(*event)) && pressed)
        reportUserSelection();
}

void KVBWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (mouseWordSelection(event->pos().x(), event->pos().y())) reportUserSelection();
}

void KVBWidget::reportUserSelection() {
    if (document() && document()->anySelection() && isUserSelection()) emit selectionMadeByUser();
}

void KVBWidget::wheelEvent(QWheelEvent* event) {
    // A notch of the wheel turns 120 and moves three lines. A finer wheel or a touch pad turns a
    // share of that at a time, and moves the page by the same share.
    QScrollBar* bar = vertical_.get();
    if (!bar || !horizontal_.get()) return;
    // Turning the wheel away from the user gives a positive angle and has to lower the value,
    // hence the minus. With a single step of 16, a notch of 120 adds -5760, which makes -48 units.
    wheelTravel_ -= event->angleDelta().y() * kStepsPerWheelNotch * bar->singleStep();
    const int units = wheelTravel_ / QWheelEvent::DefaultDeltasPerStep;
    // What doesn't fill a unit is kept for the next event. Two turns of 2 at a step of 16 add -96
    // each: the first moves nothing, the second reaches -192, moves by -1 and leaves -72.
    wheelTravel_ -= units * QWheelEvent::DefaultDeltasPerStep;
    bar->setValue(bar->value() + units);
}

void KVBWidget::addVerticalScrollBar(QScrollBar* bar) {
    connectBar(vertical_, bar, &KVBWidget::slotVerticalScroll);
}

void KVBWidget::addHorizontalScrollBar(QScrollBar* bar) {
    connectBar(horizontal_, bar, &KVBWidget::slotHorizontalScroll);
}

void KVBWidget::connectBar(ExternalScrollBar& place, QScrollBar* bar,
                           void (KVBWidget::*slot)(int)) {
    // Otherwise the old bar would go on scrolling this widget, and a bar added twice would call
    // the slot twice for each change.
    if (place.get()) disconnect(place.get(), &QScrollBar::valueChanged, this, slot);
    place.attach(bar);
    if (bar) connect(bar, &QScrollBar::valueChanged, this, slot);
}

void KVBWidget::scroll(Direction direction) {
    // Nothing moves unless both bars are there, even for a direction that needs only one.
    if (!vertical_.get() || !horizontal_.get()) return;
    QScrollBar& vertical = *vertical_.get();
    QScrollBar& horizontal = *horizontal_.get();

    if (direction == DirWheelUp) return moveBySteps(vertical, -kStepsPerWheelNotch);
    if (direction == DirWheelDown) return moveBySteps(vertical, kStepsPerWheelNotch);
    switch (direction) {
        case DirHome:
        case DirEnd:
            // Start and end of the entry both return to the left edge as well.
            horizontal.setValue(0);
            return vertical.setValue(direction == DirHome ? 0 : vertical.maximum());
        // Values beyond the ends need no check here, since QScrollBar keeps them within its range.
        case DirPageUp: return vertical.setValue(vertical.value() - vertical.pageStep());
        case DirPageDown: return vertical.setValue(vertical.value() + vertical.pageStep());
        case DirLineUp: return moveBySteps(vertical, -1);
        case DirLineDown: return moveBySteps(vertical, 1);
        case DirLeft: return moveBySteps(horizontal, -1);
        case DirRight: return moveBySteps(horizontal, 1);
        case DirPosition: return;
    }
}

void KVBWidget::setVertScrollbarRange(int min, int max, bool) {
    // No page is given here, so the one set last on the bar is used.
    vertical_.setRange(min, max, vertical_.pageStep());
}

void KVBWidget::setHorzScrollbarRange(int min, int max, bool) {
    // The page is the widget's width: a content of 1000 in a width of 600 scrolls up to 400.
    horizontal_.setRange(min, max, width());
}

bool KVBWidget::setVertScrollbarInfo(int min, int max, int page, bool) {
    vertical_.setPageStep(page);
    vertical_.setRange(min, max, page);
    // True also without a bar, when both calls do nothing.
    return true;
}

bool KVBWidget::setHorzScrollbarInfo(int min, int max, int page, bool) {
    horizontal_.setPageStep(page);
    horizontal_.setRange(min, max, page);
    return true;
}
