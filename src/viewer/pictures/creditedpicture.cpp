/*
 * Joins a picture and its notice into one white image and prints it. `print` builds on
 * `composite`, and that on `getCopyRightPixmap`, so the page shows the same image that `composite`
 * gives.
 */
#include "viewer/pictures/creditedpicture.h"

#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kNoticePointSize = 10;
constexpr int kMaxNoticeHeight = 2000;
constexpr int kNoticeFlags = Qt::TextWordWrap | int{Qt::AlignCenter};
constexpr double kPixelsPerInch = 96;

QImage whiteImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

QImage CreditedPicture::getCopyRightPixmap() const {
    if (notice.isEmpty()) return {};

    const QFont font("Arial", kNoticePointSize);
    const QRect room(0, 0, picture.width(), kMaxNoticeHeight);
    // Measured with the font and flags of the drawing below, so that the strip is no higher than
    // the wrapped notice needs.
    QImage strip = whiteImage(QFontMetrics(font).boundingRect(room, kNoticeFlags, notice).size());
    if (strip.isNull()) return {};

    QPainter painter(&strip);
    painter.setFont(font);
    painter.drawText(strip.rect(), kNoticeFlags, notice);
    painter.end();
    return strip;
}

QImage CreditedPicture::composite() const {
    const QImage strip = getCopyRightPixmap();
    // Without a notice the strip is null and adds a height of 0.
    QImage both = whiteImage(picture.size() + QSize(0, strip.height()));
    if (both.isNull()) return {};

    QPainter painter(&both);
    painter.drawImage(0, 0, picture);
    painter.drawImage((both.width() - strip.width()) / 2, picture.height(), strip);
    painter.end();
    return both;
}

bool CreditedPicture::print(QPrinter& printer) const {
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer)) return false;

    const int inch = printer.resolution();
    const QRect room = painter.viewport().adjusted(inch, inch, 0, 0);
    const QImage image = composite();
    // At 300 dots per inch, 800 x 600 pixels grow by 3.125 to 2500 x 1875; a room of 2000 x 3000
    // then shrinks them to 2000 x 1500.
    QSize size = image.size() * (inch / kPixelsPerInch);
    if (size.boundedTo(room.size()) != size) size.scale(room.size(), Qt::KeepAspectRatio);

    painter.drawImage(QRect(room.topLeft(), size), image);
    return painter.end();
}
