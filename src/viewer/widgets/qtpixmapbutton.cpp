/*
 * Keeps up to four pictures for a button and chooses one at each repaint from the enabled,
 * checked, pressed and hover state. Pictures come from the resources by name and suffix, or
 * directly through setTogglePixmap(); both ways end in resizeButton(), which fixes the size to the
 * normal picture. Mouse moves start a timer that watches for the pointer to leave; checkActive()
 * then stops it and repaints.
 */
#include "viewer/widgets/qtpixmapbutton.h"

#include <QPainter>
#include <QTimer>

#include "viewer/images/qtimages.h"
#include "viewer/util/qtext.h"
#include "viewer/util/surface.h"

namespace {

constexpr int kHoverMilliseconds = 100;

QPixmap grayed(const QPixmap& picture) {
    // In a format with a colour table setPixel() would take an index and not a colour, hence the
    // conversion.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, transformGray(image.pixel(x, y)));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

// The weights add up to 1000000, so white stays 255, and pure red gives 255 * 212671 / 1000000 =
// 54. The largest sum, 255000000, fits an int.
QRgb transformGray(QRgb color) {
    // The weights of ITU-R BT.709, in millionths.
    const int luminance =
        (qRed(color) * 212671 + qGreen(color) * 715160 + qBlue(color) * 72169) / 1000000;
    return qRgb(luminance, luminance, luminance);
}

QtPixmapButton::QtPixmapButton(QWidget* parent, TextRef name)
    : QPushButton(parent), hoverTimer_(new QTimer(this)) {
    setObjectName(fromLatin1(name));
    // Without tracking, move events come only while a mouse button is held, and hovering would not
    // start the timer.
    setMouseTracking(true);
    hoverTimer_->setObjectName("ButtonActiveTimer");
    connect(hoverTimer_, &QTimer::timeout, this, &QtPixmapButton::checkActive);
    setName(name);
}

void QtPixmapButton::setName(TextRef name) {
    if (name.empty() || name_ == name) return;
    name_ = name;
    load();
}

void QtPixmapButton::useSuffix(TextRef suffixes) {
    if (suffixes_ == suffixes) return;
    suffixes_ = suffixes;
    if (!name_.empty()) load();
}

QString QtPixmapButton::picturePath(TextRef name, char suffix) {
    return ":/images/" + fromLatin1(name) + suffix + ".bmp";
}

void QtPixmapButton::readPictures(TextRef name) {
    for (const char suffix : std::string_view(kFirstSuffixes))
        readPicture(picturePath(name, suffix));
}

void QtPixmapButton::load() {
    pictures_ = {};
    // Fewer than four letters leave the last states without a picture, and letters beyond the
    // fourth are ignored.
    for (std::size_t state = 0; state < std::min(pictures_.size(), suffixes_.size()); ++state) {
        const QImage image = readPicture(picturePath(name_, suffixes_[state]));
        if (!image.isNull()) pictures_[state] = QPixmap::fromImage(image);
    }
    if (pictures_[kNormal].isNull()) qFatal("button bitmaps %s*.bmp missing", name_.c_str());
    resizeButton();
}

void QtPixmapButton::setTogglePixmap(const QPixmap& normal, const QPixmap& checked) {
    // In the order of State: with no active and no disabled picture, hovering changes nothing and
    // the disabled look is computed by grayed().
    pictures_ = {normal, {}, checked, {}};
    resizeButton();
}

void QtPixmapButton::resizeButton() {
    if (!pictures_[kNormal].isNull()) setFixedSize(sizeHint());
    update();
}

QSize QtPixmapButton::sizeHint() const {
    return pictures_[kNormal].isNull() ? QSize() : pictures_[kNormal].size();
}

bool QtPixmapButton::isMouseOver() const {
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void QtPixmapButton::checkActive() {
    // While the pointer is inside, the timer runs on and asks again every 100 ms.
    if (isMouseOver()) return;
    hoverTimer_->stop();
    update();
}

bool QtPixmapButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange) setAccessibleName(toolTip());
    return QPushButton::event(event);
}

void QtPixmapButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    update();
    hoverTimer_->start(kHoverMilliseconds);
}

QPixmap QtPixmapButton::currentPicture() const {
    const auto has = [this](State state) { return !pictures_[state].isNull(); };
    // The first match wins: disabled, then checked, then active. A checked button without a
    // checked picture is treated like an unchecked one.
    if (!isEnabled()) return has(kDisabled) ? pictures_[kDisabled] : grayed(pictures_[kNormal]);
    if (isChecked() && has(kChecked)) return pictures_[kChecked];
    // Asking the display where the mouse is waits for its answer: only when Qt has seen it come in.
    const bool active = has(kActive) && (isDown() || (underMouse() && isMouseOver()));
    return pictures_[active ? kActive : kNormal];
}

void QtPixmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap picture = currentPicture();
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::darkGray);
    } else {
        painter.drawPixmap(0, 0, picture);
    }
    if (hasFocus()) paintFocusRing(painter, *this, rect());
}
