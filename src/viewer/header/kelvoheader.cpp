/*
 * Builds, places and paints the bar above an article and turns clicks on its controls into
 * signals. A new entry comes in through setArticle, which sets the book, sizes the two state
 * buttons, goes back to the scale of the options and then settles the height. Layout ends in
 * positionControls, which works from the right edge and leaves in titleRect_ the space that
 * paintEvent fills with the title. The picture controls are null until the first positive picture
 * count, so the methods that use them test mediaScale_ first.
 */
#include "viewer/header/kelvoheader.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "base/records/bookobject.h"
#include "config/options/kelvooptions.h"
#include "objects/core/hgobject.h"
#include "viewer/header/dynamicanchorbutton.h"
#include "viewer/header/skin.h"
#include "viewer/icons/bookicons.h"
#include "viewer/util/abbreviatetext.h"
#include "viewer/util/qtext.h"
#include "viewer/util/surface.h"
#include "viewer/widgets/qtpixmapbutton.h"

namespace {

constexpr QColor kBackground{235, 232, 223};

// The rows, which the skins are made for: history, title and tools, pictures and states.
constexpr int kTitleRow = 42;
constexpr int kMediaRow = 79;
constexpr int kMediaRowHeight = 25;
// The short height ends one pixel into the picture row, 79 + 1, and the full one just past it, 79
// + 25 + 1. The extra pixel is the hairline that paintEvent draws last.
constexpr int kShortHeight = 80;
constexpr int kFullHeight = 105;
constexpr int kMinimumWidth = 200;

constexpr int kLogoAreaWidth = 105;
// The x counts back from the right edge and the y from the top: in a header 800 wide the logo
// stands at 699, and its area begins at 695.
constexpr QPoint kLogoInset{101, 3};
constexpr QRect kTitleIconRect{2, 44, 32, 32};
constexpr int kTitlePointSize = 14;
constexpr QSize kScaleBoxSize{75, 22};
constexpr int kEdge = 2;
constexpr int kGap = 5;
constexpr int kWideGap = 12;

// In percent. In the box they follow the fit entry, which is item 0.
constexpr int kScales[] = {10, 20, 50, 100, 200, 500, 1000};

// The skinned buttons, and the strips that the background is made of.
constexpr char kBackSkin[] = "histprev";
constexpr char kForwardSkin[] = "histnext";
constexpr char kAdditionsSkin[] = "addition";
constexpr char kSaveSkin[] = "export";
constexpr char kPrintSkin[] = "print";
constexpr char kCopySkin[] = "copy";
constexpr char kSearchSkin[] = "search";
constexpr char kPreviousMediaSkin[] = "mediaprev";
constexpr char kNextMediaSkin[] = "medianext";
constexpr const char* kButtonSkins[] = {kBackSkin,   kForwardSkin,       kAdditionsSkin,
                                        kSaveSkin,   kPrintSkin,         kCopySkin,
                                        kSearchSkin, kPreviousMediaSkin, kNextMediaSkin};

constexpr char kLogoStrip[] = "additionR";
constexpr char kHistoryStrip[] = "histM";
constexpr char kTitleEndStrip[] = "titleR";
constexpr char kTitleStrip[] = "titleM";
constexpr const char* kStrips[] = {kLogoStrip, kHistoryStrip, kTitleEndStrip, kTitleStrip};

/// Draws the strip so that it ends at `right`, and answers its left edge.
int drawStrip(QPainter& painter, const QPixmap& strip, int right, int y) {
    painter.drawPixmap(right - strip.width(), y, strip);
    return right - strip.width();
}

// Repeats the strip from `right` to the left edge, where the last copy may be cut off: with right
// 100 and a strip 30 wide, the copies start at 70, 40, 10 and -20.
void tileLeftwards(QPainter& painter, const QPixmap& strip, int right, int y) {
    // A null pixmap has width 0 and would never move `right`, so the second test ends the loop.
    while (right > 0 && strip.width() > 0)
        right = drawStrip(painter, strip, right, y);
}

}  // namespace

KELVOHeader::KELVOHeader(QWidget* parent) : QWidget(parent) {
    setObjectName("KELVOHeader");
    setMinimumWidth(kMinimumWidth);

    back_ = addButton(kBackSkin, &KELVOHeader::signalHistoryBack);
    forward_ = addButton(kForwardSkin, &KELVOHeader::signalHistoryNext);
    additions_ = addButton(kAdditionsSkin, &KELVOHeader::signalShowAdditions);
    logo_ = addBookButton();
    titleIcon_ = addBookButton();
    save_ = addButton(kSaveSkin, &KELVOHeader::signalSaveDocument);
    print_ = addButton(kPrintSkin, &KELVOHeader::signalPrintDocument);
    copy_ = addButton(kCopySkin, &KELVOHeader::signalCopy);
    search_ = addButton(kSearchSkin, &KELVOHeader::signalSearchDocument);
    anchors_ = addStateButton("hasAnchors", &KELVOHeader::signalShowAnchorList);
    outline_ = addStateButton("hasGliederung", &KELVOHeader::signalShowGliederung);
    picture_ = addStateButton("hasPicture", &KELVOHeader::signalShowMediaList);
    picture_->setPictureState();
    picture_->hide();
    // Needs all the buttons that it names, so it follows the last of them.
    orderForTab();

    languageChange();
    // Reads the widths of both state buttons, which must exist by now. The picture controls are
    // still null, and the layout steps over them.
    updateLayout();
}

void KELVOHeader::readSkin() {
    for (const char* skin : kButtonSkins)
        QtPixmapButton::readPictures(skin);
    // Reads the image alone: skinPicture would make a QPixmap and use QPixmapCache, which belong
    // to the GUI thread.
    for (const char* strip : kStrips)
        readPicture(skinPicturePath(strip));
}

// Passes the click straight on as a signal of the header; Qt drops the bool that clicked carries.
// The header is the parent and so owns the button.
QtPixmapButton* KELVOHeader::addButton(const char* skin, Signal signal) {
    auto* button = new QtPixmapButton(this, skin);
    // Reached by Tab; a click leaves the focus in the text.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QAbstractButton::clicked, this, signal);
    return button;
}

// Makes the logo or the icon beside the title, which emit the same signal. Both start without
// focus, and orderForTab then gives it to the logo.
QtPixmapButton* KELVOHeader::addBookButton() {
    auto* button = new QtPixmapButton(this);
    button->setFocusPolicy(Qt::NoFocus);  // The logo is reached by Tab, and does the same.
    button->setCursor(Qt::PointingHandCursor);
    button->hide();  // until there is a book
    connect(button, &QAbstractButton::clicked, this, &KELVOHeader::signalShowPublisherWebpage);
    return button;
}

DynamicAnchorButton* KELVOHeader::addStateButton(const char* name, Signal signal) {
    auto* button = new DynamicAnchorButton(this, name);
    connect(button, &QAbstractButton::clicked, this, signal);
    return button;
}

void KELVOHeader::addMediaControls() {
    // The box is the last of the four controls to be assigned, so once it is set the others exist
    // too. The other methods rely on that. Children added to a visible parent stay hidden until
    // positionMediaControls shows them.
    if (mediaScale_) return;
    previousMedia_ = addButton(kPreviousMediaSkin, &KELVOHeader::signalPrevMedia);
    nextMedia_ = addButton(kNextMediaSkin, &KELVOHeader::signalNextMedia);

    mediaPosition_ = new QLabel(this);
    mediaPosition_->setTextFormat(Qt::RichText);
    usePageBackground(*mediaPosition_);

    mediaScale_ = new QComboBox(this);
    // Reached by Tab like the buttons beside it; a click leaves the focus in the text.
    mediaScale_->setFocusPolicy(Qt::TabFocus);
    mediaScale_->setFixedSize(kScaleBoxSize);
    // QComboBox emits activated only for a choice by the user. Filling the box or calling
    // setCurrentIndex announces nothing, which is why initMediaScale calls the slot itself.
    connect(mediaScale_, &QComboBox::activated, this, &KELVOHeader::slotMediaScaleChanged);

    // Between the logo and the state buttons, where they stand.
    QWidget* const order[] = {logo_, previousMedia_, nextMedia_, mediaScale_, outline_};
    // Each call puts the second widget right behind the first. The chain becomes logo, previous,
    // next, scale, outline, and the anchors button keeps its place after the outline.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Fills the box, which is still empty, and so has to come before the scale is looked up among
    // its items.
    translateMediaControls();
    // The entry shown has announced its scale already.
    selectScaleOfOptions();
}

void KELVOHeader::orderForTab() {
    logo_->setFocusPolicy(Qt::TabFocus);
    // As they stand: the history, the tools from the top right, then the row of the pictures.
    QWidget* const order[] = {back_, forward_, additions_, save_,    print_,
                              copy_, search_,  logo_,      outline_, anchors_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void KELVOHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) languageChange();
    QWidget::changeEvent(event);
}

void KELVOHeader::languageChange() {
    translateMediaControls();
    back_->setToolTip(tr("zurück"));
    forward_->setToolTip(tr("weiter"));
    additions_->setToolTip(tr("Zusätze"));
    save_->setToolTip(tr("Dokument speichern"));
    print_->setToolTip(tr("Dokument drucken"));
    copy_->setToolTip(tr("Markierung kopieren"));
    search_->setToolTip(tr("Suche im Artikel"));

    // Read out by the words the window uses elsewhere for what they show.
    anchors_->setAccessibleName(tr("Notizen"));
    outline_->setAccessibleName(tr("Gliederung"));
}

void KELVOHeader::translateMediaControls() {
    if (!mediaScale_) return;
    // Clearing the box loses the choice, so its index is kept and set again; the items have the
    // same order in every language. An empty box answers -1, which becomes 0, the fit entry.
    const int chosen = std::max(mediaScale_->currentIndex(), 0);
    mediaScale_->clear();
    // The scale is kept as the item's data, so getMediaScale does not depend on the translated
    // text.
    mediaScale_->addItem(tr("prop."), kFitScale);
    for (const int scale : kScales)
        mediaScale_->addItem(tr("%1%").arg(scale), scale);
    mediaScale_->setCurrentIndex(chosen);
    updateMediaPos();

    previousMedia_->setToolTip(tr("Vorheriges Bild"));
    nextMedia_->setToolTip(tr("Nächstes Bild"));
    mediaScale_->setAccessibleName(tr("Skalierung"));
}

// The layout comes last because it reads the widths that the two state buttons have just been
// given. A null entry hides the header, yet the remaining steps still run and the scale is still
// announced. The picture count and index are left as they were.
void KELVOHeader::setArticle(const ObjectPtr& entry, std::string_view markup) {
    setBook(entry ? entry->getBookObject() : nullptr);
    anchors_->setArticleState(entry);
    outline_->setGliederungState(markup);
    initMediaScale();
    updateLayout();
}

// For a null book it returns early, so the former title and logo stay set behind the hidden header
// until the next book replaces them.
void KELVOHeader::setBook(const BookObject* book) {
    setVisible(book != nullptr);
    if (!book) return;

    setBookTitle(book->getBookTitle());
    setBookLogo(book->getBookName());
}

void KELVOHeader::setBookTitle(std::string_view title) {
    bookTitle_ = fromLatin1(title);
    // The title is painted and not held by a label, so a repaint has to be asked for.
    update();
}

// Loads the same book's icon in two sizes, on the header's own background colour so that they
// blend in. Both buttons were hidden until now.
void KELVOHeader::setBookLogo(std::string_view shortName) {
    assignSingleBookIcon(*logo_, shortName, kBackground, kLogoIconPrefix);
    assignSingleBookIcon(*titleIcon_, shortName, kBackground, kTitleIconPrefix);
    logo_->show();
    titleIcon_->show();
    positionControls();
}

void KELVOHeader::enableButtonSave(bool enabled) {
    save_->setEnabled(enabled);
}

void KELVOHeader::enableButtonPrint(bool enabled) {
    print_->setEnabled(enabled);
}

void KELVOHeader::enableButtonCopy(bool enabled) {
    copy_->setEnabled(enabled);
}

void KELVOHeader::enableButtonSearch(bool enabled) {
    search_->setEnabled(enabled);
}

void KELVOHeader::enableButtonHistoryBack(bool enabled) {
    back_->setEnabled(enabled);
}

void KELVOHeader::enableButtonHistoryNext(bool enabled) {
    forward_->setEnabled(enabled);
}

// The first positive count makes the controls, and a later 0 only hides them. The label is set
// before the layout, which places the scale box by the label's width.
void KELVOHeader::setMediaCount(int count) {
    if (count > 0) addMediaControls();
    mediaCount_ = count;
    updateMediaPos();
    updateLayout();
}

void KELVOHeader::setMediaIndex(int index) {
    mediaIndex_ = index;
    updateMediaPos();
    // The label may have changed its width, as from 9/12 to 10/12, and the scale box has to move
    // with it.
    positionControls();
}

// Before the box exists this answers what it would show: an option of 50 is in the list and stays
// 50, while 30 is not and becomes kFitScale, just as selectScaleOfOptions falls back to item 0.
int KELVOHeader::getMediaScale() const {
    if (mediaScale_) return mediaScale_->currentData().toInt();
    const int scale = scaleOfOptions();
    return std::ranges::find(kScales, scale) != std::end(kScales) ? scale : kFitScale;
}

int KELVOHeader::scaleOfOptions() {
    // The option is a factor: 0.5 gives 50, and a fraction of a percent is cut off. The range is
    // tested before the cast, since converting a double that does not fit an int is undefined; NaN
    // fails the test as well and gives kFitScale.
    const double percent = globalKelvoOptions()->picturesOptions.pictureScale * 100;
    return percent > 0 && percent < INT_MAX ? static_cast<int>(percent) : kFitScale;
}

void KELVOHeader::selectScaleOfOptions() {
    // For a scale that the box does not offer findData answers -1, which is raised to 0, the fit
    // entry.
    if (mediaScale_)
        mediaScale_->setCurrentIndex(std::max(mediaScale_->findData(scaleOfOptions()), 0));
}

void KELVOHeader::initMediaScale() {
    selectScaleOfOptions();
    // Announced with every entry, whether or not the box has been made yet.
    slotMediaScaleChanged();
}

void KELVOHeader::slotMediaScaleChanged() {
    emit signalMediaScaleChanged(getMediaScale());
}

void KELVOHeader::updateMediaPos() {
    if (!mediaScale_) return;
    // Rich text is slow to set up, and most entries have no picture.
    if (mediaCount_ > 0) {
        mediaPosition_->setText(
            tr("Bild&nbsp;Nr.<b>&nbsp;%1/%2</b>").arg(mediaIndex_).arg(mediaCount_));
        // The label is sized here because positionMediaControls puts the scale box behind its
        // right edge.
        mediaPosition_->resize(mediaPosition_->sizeHint().width(), kMediaRowHeight);
    }
    // The index counts from 1: at 1 of 3 only the next button works, at 3 of 3 only the previous
    // one.
    previousMedia_->setEnabled(mediaIndex_ > 1);
    nextMedia_->setEnabled(mediaIndex_ < mediaCount_);
}

void KELVOHeader::updateLayout() {
    // A state button with nothing to show has width 0, so the third row appears only for pictures
    // or for a state.
    const bool full = mediaCount_ > 0 || anchors_->calcWidth() > 0 || outline_->calcWidth() > 0;
    setFixedHeight(full ? kFullHeight : kShortHeight);
    // A resize event comes only when the height really changes, so the controls are placed here in
    // any case.
    positionControls();
}

void KELVOHeader::resizeEvent(QResizeEvent*) {
    positionControls();
}

void KELVOHeader::positionControls() {
    back_->move(0, 0);
    forward_->move(back_->width(), 0);

    logo_->move(width() - kLogoInset.x(), kLogoInset.y());
    // Walks from the logo area to the left. With a width of 800 and four buttons of 30, x goes
    // from 695 to 575, which is then the left edge of the additions button above and the limit of
    // the title.
    int x = width() - kLogoAreaWidth;
    for (QtPixmapButton* button : {search_, copy_, print_, save_}) {
        x -= button->width();
        button->move(x, kTitleRow);
    }
    additions_->move(x, 0);

    titleIcon_->setGeometry(kTitleIconRect);
    titleRect_ = kTitleIconRect;
    // QRect::right() is the last column inside, here 33, so the title starts at 33 + 1 + 2 = 36.
    titleRect_.setLeft(kTitleIconRect.right() + 1 + kEdge);
    titleRect_.setRight(x - 1);

    positionStateButtons(positionMediaControls(), x - kGap);
}

int KELVOHeader::positionMediaControls() {
    if (!mediaScale_) return kEdge;
    // A single picture leaves nothing to step to, so it gets the label and the scale box only.
    previousMedia_->setVisible(mediaCount_ > 1);
    nextMedia_->setVisible(mediaCount_ > 1);
    mediaPosition_->setVisible(mediaCount_ > 0);
    mediaScale_->setVisible(mediaCount_ > 0);
    if (mediaCount_ <= 0) return kEdge;

    int x = kEdge;
    if (mediaCount_ > 1) {
        for (QtPixmapButton* button : {previousMedia_, nextMedia_}) {
            button->move(x, kMediaRow);
            x += button->width();
        }
    }
    mediaPosition_->move(x + kWideGap, kMediaRow);
    mediaScale_->move(mediaPosition_->geometry().right() + kWideGap, kMediaRow + kEdge);
    return mediaScale_->geometry().right() + kGap;
}

void KELVOHeader::positionStateButtons(int left, int right) {
    // In a narrow window they move on below the tool buttons, sooner than be out of reach.
    const int needed = outline_->calcWidth() + kGap + anchors_->calcWidth();
    // With left 300, right 350 and widths of 40 and 30, needed is 75 and right moves to 375: the
    // outline goes to 335 and the anchors to 300. The header's own edge still limits this.
    right = std::min(std::max(right, left + needed), width() - kEdge);

    for (DynamicAnchorButton* button : {outline_, anchors_}) {
        const int buttonWidth = button->calcWidth();
        // A button that would reach over the picture controls is hidden. It leaves `right`
        // unchanged, so the next one may take the place.
        const bool shown = buttonWidth > 0 && right - buttonWidth >= left;
        button->move(right - buttonWidth, kMediaRow);
        button->setVisible(shown);
        if (shown) right -= buttonWidth + kGap;
    }
}

void KELVOHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);

    // positionControls has put this button at the left end of the tools, so its x tells where both
    // rows of strips end.
    const int toolsLeft = additions_->x();
    drawStrip(painter, skinPicture(kLogoStrip), width() - kLogoAreaWidth, 0);
    tileLeftwards(painter, skinPicture(kHistoryStrip), toolsLeft, 0);
    const int titleLeft = drawStrip(painter, skinPicture(kTitleEndStrip), toolsLeft, kTitleRow);
    tileLeftwards(painter, skinPicture(kTitleStrip), titleLeft, kTitleRow);

    painter.setPen(Qt::black);
    painter.setFont(QFont("Arial", kTitlePointSize));
    painter.drawText(titleRect_, Qt::TextSingleLine | Qt::AlignLeft | Qt::AlignVCenter,
                     abbreviateText(painter, bookTitle_, titleRect_));

    painter.fillRect(0, kMediaRow, width(), kMediaRowHeight, Qt::white);
    // Drawn after the white row, which would cover it: at the short height both fall on the line
    // at 79.
    painter.fillRect(0, height() - 1, width(), 1, kHairlineColor);
}
