/*
 * Shows a picture in a scroll area with its caption below, and opens it in a dialog when it is
 * pressed. A positive `scale_` is a percentage of the picture's own size; any other value fits the
 * picture to the scroll area. A new picture, a new scale and a resized scroll area all lead to
 * `scaleLayout`, while `fitCaption` makes the caption's height follow its text.
 */
#include "viewer/pictures/inlineimageviewer.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "view/document/selectdocument.h"
#include "viewer/article/scrolledcanvas.h"
#include "viewer/pictures/imageviewerdialog.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/util/surface.h"

namespace {

constexpr int kMargin = GUIWindow::border_;
constexpr int kCaptionMargin = 6;
constexpr int kMaxCaptionHeight = 200;

QSize percentOf(QSize size, int percent) {
    // Neither side may vanish: 10 percent of 300 x 4 would round to 30 x 0 and becomes 30 x 1.
    return (size * (percent / 100.0)).expandedTo({1, 1});
}

}  // namespace

/// A picture stretched over the widget. An enlarged one is scaled only where it is seen, since at
/// ten times its size a photograph would take gigabytes.
class ScaledPicture : public QWidget {
public:
    const QImage& image() const { return image_; }

    void setImage(const QImage& image) {
        image_ = image;
        // Without this, a new picture in a widget of unchanged size would be painted from the old
        // reduction.
        reduced_ = {};
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QSize pixels = size() * devicePixelRatio();
        // The height alone decides, as `scaleLayout` keeps the picture's proportions. The
        // reduction is kept for one size in device pixels: a widget of 200 x 150 at a ratio of 2
        // needs 400 x 300.
        const bool reduce = pixels.height() < image_.height();
        if (reduce && reduced_.size() != pixels)
            reduced_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), reduce ? reduced_ : image_);
    }

private:
    QImage image_;
    QImage reduced_;
};

InlineImageViewer::InlineImageViewer(QWidget* parent, GUIWindowNotify* notify)
    : QWidget(parent), scrollArea_(new QScrollArea), picture_(new ScaledPicture) {
    setObjectName("InlineImageViewer");
    usePageBackground(*this);

    picture_->setCursor(Qt::PointingHandCursor);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAccessibleName(tr("Aktuelles Bild"));
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    scrollArea_->setWidget(picture_);
    useDesktopColours(*scrollArea_->verticalScrollBar());
    useDesktopColours(*scrollArea_->horizontalScrollBar());
    // The picture does not handle a press, so Qt passes it on to the viewport, where the filter
    // catches it.
    scrollArea_->viewport()->installEventFilter(this);
    scrollArea_->installEventFilter(this);

    auto* caption = new ScrolledCanvas(this, notify);
    textViewer_ = &caption->canvas();
    textViewer_->setBorderRect({0, kMargin, kCaptionMargin, kCaptionMargin});
    textViewer_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea_, 1);
    layout->addWidget(caption);
}

void InlineImageViewer::setImage(const QImage& image) {
    picture_->setImage(image);
    scaleLayout();
    updateGeometry();
}

const QImage& InlineImageViewer::image() const {
    return picture_->image();
}

QSize InlineImageViewer::scaledSize() const {
    return picture_->size();
}

void InlineImageViewer::setDocument(std::unique_ptr<SelectDocument> caption) {
    // The new document has to be in place before `fitCaption` measures it.
    textViewer_->setDocument(std::move(caption));
    textViewer_->update();
    fitCaption();
}

void InlineImageViewer::slotScaleChanged(int scale) {
    scale_ = scale;
    scaleLayout();
    updateGeometry();
}

QSize InlineImageViewer::sizeHint() const {
    const QSize picture = scale_ > 0 ? percentOf(image().size(), scale_) : image().size();
    return picture + QSize(kMargin, kMargin + textViewer_->height());
}

void InlineImageViewer::scaleLayout() {
    const bool fit = scale_ <= 0;
    const auto bars = fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    scrollArea_->setHorizontalScrollBarPolicy(bars);
    scrollArea_->setVerticalScrollBarPolicy(bars);

    const QSize room = scrollArea_->size() - QSize(kMargin, 0);
    if (image().isNull()) {
        picture_->resize(0, 0);
    } else if (!fit) {
        picture_->resize(percentOf(image().size(), scale_));
    } else if (!room.isEmpty()) {
        // In a room of 400 x 400, a picture of 800 x 600 becomes 400 x 300. While there is no room
        // yet, the widget keeps its size.
        picture_->resize(image().size().scaled(room, Qt::KeepAspectRatio));
    }
}

void InlineImageViewer::fitCaption() {
    const int needed = textViewer_->isLaidOut() ? textViewer_->neededDisplayRect().height() : 0;
    // Held between 12 and 200: a needed height of 90 gives 91, one of 500 gives 200, and a text
    // not laid out gives 12.
    textViewer_->setFixedHeight(std::clamp(needed + 1, 2 * kCaptionMargin, kMaxCaptionHeight));
    updateGeometry();
}

bool InlineImageViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == scrollArea_) scaleLayout();
        // A filter sees the event before the widget does, so measuring at once would still find
        // the old lines.
        if (watched == textViewer_)  // once it has rewrapped its text
            QMetaObject::invokeMethod(this, &InlineImageViewer::fitCaption, Qt::QueuedConnection);
    }

    // The type is checked before the cast, which holds for mouse events only. A right press goes
    // on its way, as it belongs to the context menu.
    if (watched != scrollArea_->viewport() || event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton || image().isNull())
        return false;
    enlarge();
    return true;
}

void InlineImageViewer::enlarge() {
    ImageViewerDialog dialog(this);
    dialog.setImage(image());
    // Connected before `exec`, which returns only when the dialog is closed.
    connect(&dialog, &ImageViewerDialog::signalCopy, this, &InlineImageViewer::slotCopy);
    connect(&dialog, &ImageViewerDialog::signalPrint, this, &InlineImageViewer::slotPrint);
    dialog.exec();
}

void InlineImageViewer::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The disabled entry serves as the menu's heading.
    menu.addAction(tr("Aktuelles Bild..."))->setEnabled(false);
    menu.addAction(tr("Kopieren"), this, &InlineImageViewer::slotCopy);
    menu.addAction(tr("Drucken"), this, &InlineImageViewer::slotPrint);
    menu.exec(event->globalPos());
}
