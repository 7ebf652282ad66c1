/*
 * Lays out a scrolled picture above three buttons. Two of them only pass on a signal for the owner
 * to act on, and the third ends the dialog. `setImage` sizes the label to the picture, and the
 * scroll area to as much of it as the screen can hold.
 */
#include "viewer/pictures/imageviewerdialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

/// What the dialog itself takes of the screen.
constexpr QSize kSurround{50, 100};

}  // namespace

ImageViewerDialog::ImageViewerDialog(QWidget* parent)
    : QDialog(parent), scrollArea_(new QScrollArea), imageLabel_(new QLabel) {
    setObjectName("ImageViewerDialog");
    setWindowTitle(tr("Tolvane"));

    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidget(imageLabel_);

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& label, auto action) {
        auto* button = new QPushButton(label);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    buttons->addStretch();
    addButton(tr("&Schließen"), &QDialog::accept);
    addButton(tr("&Drucken"), &ImageViewerDialog::signalPrint);
    addButton(tr("&Kopieren"), &ImageViewerDialog::signalCopy);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea_, 1, Qt::AlignCenter);
    layout->addLayout(buttons);
}

void ImageViewerDialog::setImage(const QImage& image) {
    imageLabel_->setPixmap(QPixmap::fromImage(image));
    // By default a scroll area leaves its widget's size alone, so the label has to be given the
    // picture's.
    imageLabel_->setFixedSize(image.size());

    // One scroll bar must not make the other necessary.
    const QSize limit = screen()->availableSize() - kSurround;
    const int bar = scrollArea_->verticalScrollBar()->sizeHint().width();
    // Too high a picture brings the vertical bar, which takes width, and the other way round. With
    // a limit of 1870 x 980 and bars of 15, a picture of 800 x 1200 gets 815 x 980.
    const QSize bars(image.height() > limit.height() ? bar : 0,
                     image.width() > limit.width() ? bar : 0);
    scrollArea_->setFixedSize((image.size() + bars).boundedTo(limit));
}
