#pragma once

#include <string_view>

#include <QWidget>

class BookObject;
class DynamicAnchorButton;
class ObjectPtr;
class QComboBox;
class QLabel;
class QtPixmapButton;

/// The bar above an article: its book, the history and tool buttons and, in a row that is there
/// only when needed, the picture controls and what the entry carries. Its controls only emit.
class KELVOHeader : public QWidget {
    Q_OBJECT

public:
    /// The scale that fits a picture to its pane.
    static constexpr int kFitScale = -1;

    explicit KELVOHeader(QWidget* parent = nullptr);

    /// Decodes the pictures of the skin, which every header made later has at hand. It needs no
    /// font and may run on any thread, so it can go on while the library opens.
    static void readSkin();

    /// Also goes back to the scale of the options, and announces it.
    void setArticle(const ObjectPtr& entry, std::string_view markup);

    /// A null book hides the header.
    void setBook(const BookObject* book);

    /// The title is Latin-1.
    void setBookTitle(std::string_view title);
    void setBookLogo(std::string_view shortName);

    void enableButtonSave(bool enabled);
    void enableButtonPrint(bool enabled);
    void enableButtonCopy(bool enabled);
    void enableButtonSearch(bool enabled);
    void enableButtonHistoryBack(bool enabled);
    void enableButtonHistoryNext(bool enabled);

    /// The index counts from 1.
    void setMediaCount(int count);
    void setMediaIndex(int index);
    int getMediaCount() const { return mediaCount_; }
    int getMediaIndex() const { return mediaIndex_; }

    /// In percent, or `kFitScale`.
    int getMediaScale() const;

    /// Announces the scale that the box shows.
    void slotMediaScaleChanged();

    DynamicAnchorButton* hasAnchorsButton() const { return anchors_; }
    DynamicAnchorButton* hasGliederungButton() const { return outline_; }

    /// Stays hidden: the pane above the text shows the pictures.
    DynamicAnchorButton* hasPictureButton() const { return picture_; }

signals:
    void signalSaveDocument();
    void signalPrintDocument();
    void signalCopy();
    void signalSearchDocument();
    void signalHistoryBack();
    void signalHistoryNext();
    void signalShowAdditions();
    void signalShowPublisherWebpage();
    void signalPrevMedia();
    void signalNextMedia();
    void signalMediaScaleChanged(int scale);
    void signalShowAnchorList();
    void signalShowGliederung();
    void signalShowMediaList();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Signal = void (KELVOHeader::*)();

    QtPixmapButton* addButton(const char* skin, Signal signal);
    QtPixmapButton* addBookButton();
    DynamicAnchorButton* addStateButton(const char* name, Signal signal);
    /// Made with the first entry that has pictures.
    void addMediaControls();
    void orderForTab();

    void languageChange();
    void translateMediaControls();
    /// In percent, or `kFitScale`.
    static int scaleOfOptions();
    void selectScaleOfOptions();
    void initMediaScale();
    void updateMediaPos();
    void updateLayout();
    void positionControls();

    /// Answers where the free part of the row begins.
    int positionMediaControls();
    void positionStateButtons(int left, int right);

    QString bookTitle_;
    QRect titleRect_;
    int mediaCount_ = 0;
    int mediaIndex_ = -1;

    QtPixmapButton* back_;
    QtPixmapButton* forward_;
    QtPixmapButton* additions_;
    QtPixmapButton* logo_;
    QtPixmapButton* titleIcon_;
    QtPixmapButton* save_;
    QtPixmapButton* print_;
    QtPixmapButton* copy_;
    QtPixmapButton* search_;
    QtPixmapButton* previousMedia_ = nullptr;
    QtPixmapButton* nextMedia_ = nullptr;
    QLabel* mediaPosition_ = nullptr;
    QComboBox* mediaScale_ = nullptr;
    DynamicAnchorButton* anchors_;
    DynamicAnchorButton* outline_;
    DynamicAnchorButton* picture_;
};
