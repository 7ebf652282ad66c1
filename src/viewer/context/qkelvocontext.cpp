/*
 * Shows the context rows as painted text inside a scroll area. sizetocontent sets the height of
 * the inner widget from the number of rows, and painting shares that height among them and records
 * where each row came to stand. The mouse handlers look rows up by these records, so a row can be
 * hit only once it has been placed.
 */
#include "viewer/context/qkelvocontext.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "viewer/drawing/kvblabeldrawer.h"
#include "viewer/util/surface.h"

namespace {

constexpr int kGap = 10;
constexpr int kRowShare = 80;
constexpr int kInitialWidth = 200;
constexpr int kFontSize = 14;
constexpr QColor kSeparatorColor{235, 232, 223};

/// The scrolled widget, which paints the rows.
class QKelvoContextPrivate : public QWidget {
public:
    explicit QKelvoContextPrivate(QKelvoContext& context) : QWidget(&context), context_(context) {
        // Without tracking, moves would arrive only while a button is held, and the cursor would
        // not change over a row.
        setMouseTracking(true);
        usePageBackground(*this);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        KVBLabelDrawer label;
        prepare(label, painter);

        int y = kGap;
        for (int row = 0; row < context_.count() && y - kGap <= event->rect().bottom(); ++row) {
            int extent = context_.findItemPosition(row)->extent;
            // A row above the exposed part is skipped and its known extent just moves y on. With
            // extent 0 its height is unknown, so it is drawn to measure it, or the rows below
            // would be misplaced.
            if (extent == 0 || y + extent >= event->rect().top()) {
                if (row > 0) painter.fillRect(kGap, y - kGap / 2, textWidth(), 1, kSeparatorColor);
                extent = drawRow(label, row, y) + kGap;
            }
            context_.updateItemPos(row, {y, extent});
            y += extent;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const int y = event->pos().y();
        // Row -1 does not exist, so a height without a row ends in an empty place.
        const auto place = context_.findItemPosition(context_.findAt(y).value_or(-1));
        // The extent includes the gap below the row, which is taken off so that the hand shows
        // over the text alone.
        if (place && y <= place->start + place->extent - kGap) {
            setCursor(Qt::PointingHandCursor);
        } else {
            unsetCursor();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (const auto row = context_.findAt(event->pos().y()))
            emit context_.signalContextItemClicked(context_.get(*row));
    }

private:
    int textWidth() const { return width() - 2 * kGap; }

    void prepare(KVBLabelDrawer& label, QPainter& painter) {
        label.setParentWindow(this);
        label.startWithPainter(&painter);
        label.setMaxWidth(textWidth());
        label.setAbbreviation(true);
        label.setFontSize(kFontSize, "KelvoContext");
        label.setBkColor(GUIColor(0, 0, 0), true);
    }

    /// Answers the height of the text. What the rows above have left over is shared by the rest.
    int drawRow(KVBLabelDrawer& label, int row, int y) {
        // Three rows have a height of 250: the first, at y = 10, may use 240 / 3 = 80 with its
        // gap. If it takes only 40, the second starts at 50 and may use 200 / 2 = 100.
        const int share = (height() - y) / (context_.count() - row);
        label.setUTFDisplayText(context_.get(row)->getText());
        label.sizeToContent();

        const int textHeight = std::min(share - kGap, label.getRect().height());
        label.setRect({kGap, width() + kGap, y, y + textHeight});
        label.draw();
        return std::min(textHeight, label.getNeededRect().height());  // less, if it was cut
    }

    QKelvoContext& context_;
};

}  // namespace

QKelvoContext::QKelvoContext(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    usePageBackground(*viewport());
    setWidget(new QKelvoContextPrivate(*this));
    contextwidth_ = kInitialWidth;
}

void QKelvoContext::add(std::unique_ptr<KelvoContextItem> item) {
    KelvoContext::add(std::move(item));
    widget()->update();
}

void QKelvoContext::clear() {
    KelvoContext::clear();
    // Otherwise the next entry's rows would first be seen from where the last list was scrolled
    // to.
    verticalScrollBar()->setValue(0);
    widget()->update();
}

void QKelvoContext::sizetocontent() {
    // Another width breaks the lines differently, so the old extents are dropped and the next
    // painting measures afresh.
    clearItemPos();
    // Room for the scroll bar is kept even while it is hidden, so its appearance does not change
    // the rows' width.
    const int rowsWidth = width() - verticalScrollBar()->sizeHint().width();
    widget()->resize(count() > 0 ? QSize(rowsWidth, kRowShare * count() + kGap) : QSize(0, 0));
    widget()->update();
}

QSize QKelvoContext::sizeHint() const {
    return {contextwidth_, 0};
}

void QKelvoContext::resizeEvent(QResizeEvent* event) {
    // Remembered for sizeHint, which thus asks for the width that the list last had.
    contextwidth_ = width();
    sizetocontent();
    QScrollArea::resizeEvent(event);
}
