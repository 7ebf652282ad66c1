#pragma once

#include <QDialog>

class QLabel;
class QScrollArea;

/// Shows a picture at its own size, with scroll bars where the screen is too small. It stays open
/// while its owner prints or copies the picture.
class ImageViewerDialog : public QDialog {
    Q_OBJECT

public:
    explicit ImageViewerDialog(QWidget* parent = nullptr);

    void setImage(const QImage& image);

signals:
    void signalCopy();
    void signalPrint();

private:
    QScrollArea* scrollArea_;
    QLabel* imageLabel_;
};
