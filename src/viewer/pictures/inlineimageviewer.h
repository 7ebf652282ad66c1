#pragma once

#include <memory>

#include <QImage>
#include <QWidget>

class GUIWindowNotify;
class KVBWidget;
class QScrollArea;
class ScaledPicture;
class SelectDocument;

/// The picture pane above an article: one picture with its caption. A click enlarges the picture.
class InlineImageViewer : public QWidget {
    Q_OBJECT

public:
    /// The caption reports to `notify`, which may be null.
    InlineImageViewer(QWidget* parent, GUIWindowNotify* notify);

    void setImage(const QImage& image);
    const QImage& image() const;

    /// The size at which the picture is shown.
    QSize scaledSize() const;

    /// The caption has been parsed, or is null.
    void setDocument(std::unique_ptr<SelectDocument> caption);
    KVBWidget& textViewer() const { return *textViewer_; }

    /// In percent. Any other than a positive scale fits the picture into the pane.
    void slotScaleChanged(int scale);

    /// High enough for the picture and its caption.
    QSize sizeHint() const override;

    // The pane does none of this itself, but asks its owner.
    void slotCopy() { emit signalCopy(); }
    void slotPrint() { emit signalPrint(); }
    void slotSave() { emit signalSave(); }
    void slotNextImage() { emit signalNextImage(); }
    void slotPreviousImage() { emit signalPreviousImage(); }

signals:
    void signalCopy();
    void signalPrint();
    void signalSave();
    void signalNextImage();
    void signalPreviousImage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void scaleLayout();
    void fitCaption();
    void enlarge();

    QScrollArea* scrollArea_;
    ScaledPicture* picture_;
    KVBWidget* textViewer_ = nullptr;
    int scale_ = -1;
};
