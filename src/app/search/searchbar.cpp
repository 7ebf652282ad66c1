/*
 * Builds the search bar and writes each choice straight into the options it was given by
 * reference, before it emits a signal, so that a listener already reads the new state. The range
 * box mirrors those options: listBooks() turns them into a row, storeRange() turns the row back
 * into options. The first filling gives most books a blank icon and notes their rows, which
 * addIcons() completes later.
 */
#include "app/search/searchbar.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "app/search/installedbooks.h"
#include "app/search/searchline.h"
#include "config/options/optionssearch.h"
#include "viewer/util/qtext.h"
#include "viewer/util/surface.h"

namespace {

/// The first rows of the range box. Those of the single books follow.
enum RangeRow { kAllBooksRow, kDeskRow };

constexpr int kLargestWordDistance = 999;
constexpr int kRangeCharacters = 14;
/// The range box takes at most a quarter of the bar.
constexpr int kRangeShare = 4;

/// Options that have been through the search bar ask for the incremental search.
void applyDefaultsIfNew(COptionsSearch& options) {
    // The incremental flag doubles as the mark of options already set up, so a later start keeps
    // the user's own choice of range and truncation.
    if (options.isIncrementalSearch()) return;
    options.setIncrementalSearch(true);
    options.setTruncatedSearch(true);
    options.setSearchRange(kRangeDesk);
}

/// A flat button that shows when Tab has brought the focus to it, as the style does not.
class SwitchButton : public QToolButton {
protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class paints first, so that the ring lies on top of the button.
        QToolButton::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        paintFocusRing(painter, *this, rect());
    }
};

// The button has no parent yet; adding it to the bar's layout gives it to the bar.
QToolButton* newButton() {
    auto* button = new SwitchButton;
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);  // A click leaves the focus where it was.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return button;
}

}  // namespace

SearchBar::SearchBar(COptionsSearch& options, QWidget* parent)
    : QWidget(parent),
      options_(options),
      line_(new SearchLine),
      range_(new QComboBox),
      moreSwitches_(new QMenu(this)) {
    // Has to come before the switches and the book list, which take their first state from the
    // options.
    applyDefaultsIfNew(options_);
    addSwitches();
    setFocusProxy(line_);

    range_->setObjectName("range");
    range_->setToolTip(tr("Suchbereich"));
    range_->setAccessibleName(range_->toolTip());
    // As wide as the longest title where there is room, down to a few letters where there is not.
    // The search line keeps the larger part.
    range_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    range_->setMinimumContentsLength(kRangeCharacters);
    // The hint depends on the policy in force. It is fixed as the minimum here, before the next
    // policy makes the preferred width follow the longest title.
    range_->setMinimumWidth(range_->minimumSizeHint().width());
    range_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    range_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    listBooks(false);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(line_, 1);
    for (QAction* action : {fullText_, fields_}) {
        QToolButton* button = newButton();
        button->setDefaultAction(action);
        row->addWidget(button);
    }
    QToolButton* more = newButton();
    more->setText(tr("Optionen") + "  ");  // Room for the arrow.
    more->setMenu(moreSwitches_);
    more->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(more);
    row->addWidget(range_);

    connect(line_, &QLineEdit::textChanged, this, &SearchBar::changed);
    // Qt emits activated() only for a choice by the user, so the rows set by listBooks() and
    // selectDesk() announce nothing.
    connect(range_, &QComboBox::activated, this, [this] {
        storeRange();
        emit rangeChanged();
    });
}

void SearchBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The minimum wins in a narrow bar: were it 120, a bar of 800 would allow 200, and one of 400
    // would allow 120 instead of 100.
    range_->setMaximumWidth(std::max(range_->minimumWidth(), width() / kRangeShare));
}

QAction* SearchBar::addSwitch(const QString& text, bool on,
                              std::function<void(COptionsSearch&, bool)> store) {
    auto* action = new QAction(text, this);
    action->setCheckable(true);
    // Set before the connection is made, so that the initial state neither writes to the options
    // nor emits changed().
    action->setChecked(on);
    connect(action, &QAction::toggled, this, [this, store](bool checked) {
        store(options_, checked);
        emit changed();
    });
    return action;
}

void SearchBar::addSwitches() {
    using Options = COptionsSearch;
    fullText_ =
        addSwitch(tr("&Volltext"), options_.isFullTextSearch(), &Options::setFullTextSearch);
    fullText_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    fullText_->setToolTip(tr("Sucht im ganzen Text der Artikel statt in den Stichwörtern"));

    // Made without addSwitch() because it stands for no option: toggling it emits no changed(),
    // and whoever needs it listens to the action itself.
    fields_ = new QAction(tr("&Feldsuche"), this);
    fields_->setCheckable(true);
    fields_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    fields_->setToolTip(tr("Beschränkt die Suche auf ein Feld der Bücher oder einen Zeitraum"));

    moreSwitches_->addActions({
        addSwitch(tr("&Auch gebeugte und längere Wörter"), options_.isTruncatedSearch(),
                  &Options::setTruncatedSearch),
        addSwitch(tr("&Phrasensuche"), options_.isPhraseSearch(), &Options::setPhraseSearch),
        addSwitch(tr("&Groß- und Kleinschreibung beachten"), options_.isCaseSensitiveSearch(),
                  &Options::setCaseSensitiveSearch),
        addSwitch(tr("Schreib&tolerant suchen"), options_.isPhoneticSearch(),
                  &Options::setPhoneticSearch),
    });
    moreSwitches_->addAction(tr("&Wortabstand …"), this, &SearchBar::askForWordDistance);
}

// Also holds the entry for the word distance, which is not checkable and so never emits toggled().
QList<QAction*> SearchBar::switches() const {
    return QList<QAction*>{fullText_, fields_} + moreSwitches_->actions();
}

void SearchBar::askForWordDistance() {
    bool confirmed = false;
    const int words = QInputDialog::getInt(
        this, tr("Wortabstand"), tr("Wie viele Wörter dürfen bei „Haus#Garten“ dazwischen liegen?"),
        options_.getWordDistance(), 1, kLargestWordDistance, 1, &confirmed);
    // After a cancel getInt() still returns a number, so only the flag tells whether it was meant.
    if (!confirmed) return;
    options_.setWordDistance(words);
    emit changed();
}

void SearchBar::listBooks() {
    listBooks(true);
}

void SearchBar::addIcons() {
    // The noted rows hold only as long as the box is not refilled; listBooks() therefore drops
    // them together with the items. A second call finds none left.
    for (const int row : iconsLater_)
        range_->setItemIcon(row, smallBookIcon(toLatin1(range_->itemData(row).toString())));
    iconsLater_.clear();
}

void SearchBar::listBooks(bool allIcons) {
    range_->clear();
    iconsLater_.clear();
    range_->addItems({tr("Alle Bücher"), tr("Schreibtisch")});
    // A single book starts out as the desk row too; the loop below moves on to its own row if it
    // is still installed.
    range_->setCurrentIndex(options_.getSearchRange() == kRangeAllBooks ? kAllBooksRow : kDeskRow);
    // The separator takes a row of its own, row 2, so the books begin at row 3.
    range_->insertSeparator(range_->count());
    const QPixmap blank = allIcons ? QPixmap() : blankBookIcon();
    for (const InstalledBook& book : installedBooks()) {
        const bool chosen = options_.getSearchRange() == kRangeCurrentBook &&
                            options_.getCurrentBook() == book.name;
        const bool iconNow = allIcons || chosen;
        range_->addItem(iconNow ? smallBookIcon(book.name) : blank, book.title,
                        fromLatin1(book.name));
        // The row just added is the last: after the first book the count is 4 and its row 3.
        if (!iconNow) iconsLater_.push_back(range_->count() - 1);
        if (chosen) range_->setCurrentIndex(range_->count() - 1);
    }
    // Only now may the options change, since the loop compares each book with the range and name
    // stored before. If the chosen book was not found, this writes the desk in its place.
    storeRange();
}

void SearchBar::selectDesk() {
    range_->setCurrentIndex(kDeskRow);
    storeRange();
}

void SearchBar::storeRange() {
    const int row = range_->currentIndex();
    options_.setSearchRange(row == kAllBooksRow ? kRangeAllBooks
                            : row == kDeskRow   ? kRangeDesk
                                                : kRangeCurrentBook);
    // The two fixed rows carry no data, so choosing one of them also clears the name of the
    // current book.
    options_.setCurrentBook(toLatin1(range_->currentData().toString()));
}
