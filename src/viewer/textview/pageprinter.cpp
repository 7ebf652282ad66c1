/*
 * Lays an atom out in pixels of a 96-dpi screen, then paints it page by page through a painter
 * scaled up to the printer's resolution. The window's `drawpage` passes over a page twice: first
 * while the canvas has no painter, to learn where the page ends, then with one, to paint it. The
 * canvas's body width has to be set before the layout and its slice height before a painting pass,
 * since its overrides read them.
 */
#include "viewer/textview/pageprinter.h"

#include <algorithm>

#include <QObject>
#include <QPrinter>

#include "layout/atoms/atombase.h"
#include "view/window/guiwindow.h"

namespace {

constexpr qreal kScreenDotsPerInch = 96;
constexpr qreal kSmallestShrink = 0.5;
constexpr int kUnlimitedHeight = 0x0FFFFFFF;
constexpr OverlayAttributes kAllMarks = 0x7F;
constexpr char kFootFamily[] = "Arial";
constexpr int kFootPointSize = 10;

}  // namespace

// The range is open at the top and closed at the bottom, so a baseline on the cut prints once: at
// 900 of a slice of 900 it is drawn here, and on the next page it is at 0 and skipped. Near an
// edge the clip is lifted, or it would slice the letters.
void PagePrinter::PageCanvas::putText(QPainter& painter, QPoint point, const QString& text) {
    if (point.y() <= 0 || point.y() > sliceHeight) return;
    const bool nearEdge = point.y() < painter.font().pixelSize() ||
                          sliceHeight - point.y() < painter.font().pixelSize();
    if (nearEdge) painter.setClipping(false);
    painter.drawText(point, text);
    if (nearEdge) painter.setClipping(true);
}

// Keeps the proportions: 1200 by 600 in a body of 600 becomes 600 by 300.
GUISize PagePrinter::PageCanvas::calcDisplaySize(GUISize size) {
    if (size.width <= bodyWidth) return size;
    return {bodyWidth, qRound(qreal(size.height) * bodyWidth / size.width)};
}

bool PagePrinter::PageCanvas::drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                                          const GUIStyle& style) {
    const int width = image.getSize().width;
    if (!painter() || width <= bodyWidth) return KVBCanvas::drawPicture(point, size, image, style);

    const qreal factor = qreal(bodyWidth) / width;
    painter()->save();
    // Moving the origin first makes the picture shrink in place; scaled about the old origin, it
    // would also shift.
    painter()->translate(point.x, point.y);
    painter()->scale(factor, factor);
    const bool drawn = KVBCanvas::drawPicture({0, 0}, size, image, style);
    painter()->restore();
    return drawn;
}

PagePrinter::PagePrinter(GUIWindow& window, QPrinter& printer, QString footer)
    : window_(window), printer_(printer), footer_(std::move(footer)) {
    canvas_.setGenerator(window.getCanvas().generator());
    canvas_.setOptions(window.getCanvas().options());
    canvas_.setSuppressBackground(true);
}

bool PagePrinter::print(AtomBase* atom) {
    if (!painter_.begin(&printer_)) return false;

    const QSize inch(printer_.logicalDpiX(), printer_.logicalDpiY());
    body_ = QRect(QPoint(inch.width(), inch.height()),
                  QSize(printer_.width(), printer_.height()) - 2 * inch);
    // At 600 dots per inch this is 6.25 printer pixels for one layout pixel.
    scale_ = QSizeF(inch) / kScreenDotsPerInch;

    // Paper of two inches or less either way leaves no valid body.
    const bool printed = body_.isValid() && (!atom || printPages(*atom));
    // `end` stands first so that the job is closed even when a page has failed.
    return painter_.end() && printed && printer_.printerState() != QPrinter::Error;
}

GUIRect PagePrinter::layOut(AtomBase& atom, int width) {
    atom.removeAtomAttrs(kAllMarks, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
    atom.formatChanged(AtomBase::ChangeType::Fonts);
    atom.getBreakPos(canvas_, {0, width, 0, kUnlimitedHeight});
    return atom.getDrawRectangle(canvas_).value_or(GUIRect{0, 0, 0, 0});
}

/// For what the layout could not narrow, such as a table of many columns.
void PagePrinter::shrinkToFit(int neededWidth) {
    // A need of 800 in a body of 600 scales by 0.75; a need of 2000 would give 0.3 and is held at
    // 0.5.
    if (neededWidth > canvas_.bodyWidth)
        scale_ *= std::max(qreal(canvas_.bodyWidth) / neededWidth, kSmallestShrink);
}

bool PagePrinter::printPages(AtomBase& atom) {
    canvas_.bodyWidth = static_cast<int>(body_.width() / scale_.width());
    const GUIRect whole = layOut(atom, canvas_.bodyWidth);
    shrinkToFit(whole.width());

    // Measured again because a smaller scale lets more layout pixels onto the page: 600 at a
    // factor of 0.75 become 800.
    const int width = static_cast<int>(body_.width() / scale_.width());
    const int height = static_cast<int>(body_.height() / scale_.height());
    for (int pageNumber = 1, start = 0;; ++pageNumber) {
        const GUIRect band{whole.left, whole.left + width, whole.top + start,
                           whole.top + start + height};

        // The canvas has no painter yet, so this only tells where the page ends.
        const paging::PrintedPage page = window_.drawpage(atom, canvas_, {}, band);
        // `page.height` counts from the top of the atom, not of the page. Without progress the
        // loop would never end.
        if (page.height <= start) return true;
        // `begin` has already opened the first page. Asking for another only after measuring
        // avoids a blank sheet at the end.
        if (pageNumber > 1 && !printer_.newPage()) return false;

        drawBody(atom, band, page.height - start);
        drawFoot(pageNumber);
        if (page.last) return true;
        start = page.height;
    }
}

void PagePrinter::drawBody(AtomBase& atom, const GUIRect& band, int height) {
    painter_.save();
    // Set before the scaling, so in printer pixels, and across the whole paper, so that only the
    // height is cut.
    painter_.setClipRect(0, body_.top(), printer_.width(), qRound(height * scale_.height()));
    painter_.translate(body_.topLeft());
    painter_.scale(scale_.width(), scale_.height());

    canvas_.sliceHeight = height;
    canvas_.setPainter(&painter_);
    window_.drawpage(atom, canvas_, {-band.left, -band.top}, band);
    // The next measuring pass would paint if the canvas kept its painter.
    canvas_.setPainter(nullptr);
    painter_.restore();
}

void PagePrinter::drawFoot(int pageNumber) {
    painter_.setPen(QPen(Qt::black, scale_.height() / 2));
    painter_.drawLine(body_.bottomLeft(), body_.bottomRight());

    painter_.setFont(QFont(kFootFamily, kFootPointSize));
    const QFontMetrics metrics = painter_.fontMetrics();
    const QString label = QObject::tr("Seite ") + QString::number(pageNumber);
    QRect row(body_.left(), body_.bottom() + 1, body_.width() - 1, metrics.height());
    painter_.drawText(row, Qt::AlignRight | Qt::TextDontClip, label);

    // Ends the row before the page number and a space, so that a long footer wraps beside the
    // number.
    row.setRight(row.right() - metrics.horizontalAdvance(' ' + label));
    painter_.drawText(row, Qt::AlignLeft | Qt::TextDontClip | Qt::TextWordWrap, footer_);
}
