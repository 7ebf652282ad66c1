/*
 * Keeps each open article on a page of its own, with its own history, and shows entries either in
 * the current tab or in a new one. `showEntry` decides which by reading `wantsNewTab_`, which
 * `browseInNewTab` sets for the length of one browse. Saving writes a history file for each tab
 * and two numbers to the profile. Restoring takes two steps, the current tab first and the others
 * around it, with `savedTabs_` and `restoredTab_` carrying the state from one to the next. After
 * `putAway` a save does nothing until `restoreTabs` has been called.
 */
#include "app/articles/articletabs.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolButton>

#include "app/window/windowsettings.h"
#include "base/strings/printf.h"
#include "config/settings/profile.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/images/qtimages.h"
#include "viewer/textview/kvbwidget.h"
#include "viewer/util/plainbooktext.h"

namespace {

// In pixels, as `elidedText` measures. A wider title is cut and goes in full into the tooltip.
constexpr int kWidestTabText = 160;
// Out of 255, so about half transparent.
constexpr int kFaintAlpha = 128;
constexpr std::string_view kCountKey = "tabs";
constexpr std::string_view kCurrentKey = "currentTab";

// The number is the tab's position when it was saved: the tab at index 7 goes to
// tabhistory007.dat.
std::string historyFileName(int tab) {
    return formatted("tabhistory%03d.dat", tab);
}

// The button takes no focus, so a click leaves it where it was and `closeTab` can still tell
// whether the user was reading in that tab.
QToolButton* newCloseButton() {
    auto* button = new QToolButton;
    button->setIcon(desktopIcon("close.png", button->palette()));
    button->setIconSize({12, 12});
    button->setFixedSize(18, 18);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(ArticleTabs::tr("Reiter schließen"));
    return button;
}

}  // namespace

ArticleTabs::ArticleTabs(QWidget* parent) : QTabWidget(parent) {
    setDocumentMode(true);
    setMovable(true);

    // The tab bar is a widget of its own and gets the clicks on the tabs, so `eventFilter` has to
    // catch them there.
    tabBar()->installEventFilter(this);
    connect(&PersonalChanges::instance(), &PersonalChanges::articleChanged, this,
            &ArticleTabs::relabelTabsOf);

    connect(this, &QTabWidget::currentChanged, this, &ArticleTabs::currentEntryChanged);
    // A tab that comes to the front with the focus has it in its text, not on the first button.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (current() && current()->isAncestorOf(QApplication::focusWidget()))
            current()->canvas().setFocus();
    });
}

// The tabs go after this object's own part has, and must not be announced any more.
ArticleTabs::~ArticleTabs() {
    blockSignals(true);
    // The tabs are gone before the connection would be, and a change then must not relabel them.
    disconnect(&PersonalChanges::instance(), nullptr, this, nullptr);
}

// Null for an index without a tab, such as the -1 that `currentIndex` gives when none is open.
// `current` and `closeTab` rely on this.
TolvaneViewerContainer* ArticleTabs::article(int index) const {
    return static_cast<TolvaneViewerContainer*>(widget(index));
}

ObjectPtr ArticleTabs::currentEntry() const {
    return current() ? current()->getCurrentArticleObj() : ObjectPtr();
}

QString ArticleTabs::currentTitle() const {
    return plainEntryTitle(currentEntry());
}

TolvaneViewerContainer* ArticleTabs::showEntry(const ObjectPtr& entry) {
    if (!entry) return nullptr;
    // A new tab goes right behind the current one: with index 2 current, it is inserted at 3. With
    // no tab open the current index is -1, so the first lands at 0. Once `kMaxTabs` are open, the
    // wish for a new tab is dropped and the entry replaces the one on display.
    const bool opensTab = count() == 0 || (wantsNewTab_ && count() < kMaxTabs);
    TolvaneViewerContainer* shown = opensTab ? addArticle(currentIndex() + 1) : current();
    setEntry(*shown, entry);
    return shown;
}

void ArticleTabs::browseInNewTab(const ObjectPtr& object, std::string_view searchText) {
    // Put back on return, also after an exception, so that the next entry shown stays in the
    // current tab again.
    const QScopedValueRollback newTab(wantsNewTab_, true);
    DatabaseSearchInterface::browse(object, searchText);
}

void ArticleTabs::goBack() {
    if (current()) DatabaseSearchInterface::browse(current()->localHistory().undo());
}

void ArticleTabs::goForward() {
    if (current()) DatabaseSearchInterface::browse(current()->localHistory().redo());
}

// Inserts an empty article and makes it current. It has no label until `setEntry` gives it an
// entry.
TolvaneViewerContainer* ArticleTabs::addArticle(int index) {
    using Article = TolvaneViewerContainer;
    auto* added = new Article;
    connect(added, &Article::signalOnHistoryPrev, this, &ArticleTabs::goBack);
    connect(added, &Article::signalOnHistoryNext, this, &ArticleTabs::goForward);
    connect(added, &Article::signalSearchDocument, this, &ArticleTabs::findWanted);
    connect(added, &Article::signalCopyTextToClipBoard, this, &ArticleTabs::copyWanted);
    connect(added, &Article::signalShowAdditions, this, &ArticleTabs::additionsWanted);
    connect(added, &Article::signalShowPublisherWebpage, this, &ArticleTabs::publisherWanted);

    // A tab that comes up takes the focus, but the user may be about to type on.
    const QPointer focus = window()->focusWidget();
    setCurrentIndex(insertTab(index, added, {}));
    // A focus from inside the tabs is not given back, since its widget may now be on a page behind
    // this one.
    if (focus && !isAncestorOf(focus)) focus->setFocus();

    QToolButton* close = newCloseButton();
    // Looks the tab up by its page, because its index changes when tabs are moved, opened or
    // closed.
    connect(close, &QToolButton::clicked, this, [this, added] { closeTab(indexOf(added)); });
    // The new tab is the current one here, since it was brought to the front above.
    tabBar()->setTabButton(currentIndex(), QTabBar::RightSide, close);
    return added;
}

void ArticleTabs::setEntry(TolvaneViewerContainer& article, const ObjectPtr& entry) {
    // The content comes first, as `labelTab` reads the entry back from the article.
    article.setContentFromEntry(entry);
    labelTab(article);
    // Another entry in the same tab leaves the index as it is, so `currentChanged` would not
    // report it.
    emit currentEntryChanged();
}

void ArticleTabs::labelTab(TolvaneViewerContainer& article) {
    const QString title = plainEntryTitle(article.getCurrentArticleObj());
    QString label = fontMetrics().elidedText(title, Qt::ElideRight, kWidestTabText);
    // The tag makes the tooltip rich text, which wraps a long title; the title is escaped so that
    // its own characters are not read as markup.
    setTabToolTip(indexOf(&article), label == title ? QString() : "<qt>" + title.toHtmlEscaped());
    // A single ampersand would mark a shortcut key, so "A & B" is set as "A && B". This comes
    // after the comparison with the title, which would otherwise take every such label for a
    // shortened one.
    setTabText(indexOf(&article), label.replace('&', "&&"));
}

void ArticleTabs::relabelTabsOf(const ObjectPtr& entry) {
    if (objectIsDeleted(entry)) return;
    for (int index = 0; index < count(); ++index) {
        if (isSameObject(article(index)->getCurrentArticleObj(), entry)) labelTab(*article(index));
    }
}

void ArticleTabs::closeTab(int index) {
    TolvaneViewerContainer* closed = article(index);
    // A middle click beside the tabs arrives here with -1.
    if (!closed) return;
    // Left alone, the focus would fall to the first button of the tab that comes up.
    const bool wasReading = closed->isAncestorOf(QApplication::focusWidget());
    // This only takes the page out and does not delete it, so `closed` stays valid below. The
    // focus had to be looked up before, while the page was still in place.
    removeTab(index);
    if (wasReading && current()) current()->canvas().setFocus();
    // One of its own buttons may have led here.
    closed->deleteLater();
    // Brings up the placeholder of `paintEvent` if this was the last tab.
    update();
}

void ArticleTabs::closeOtherTabs(int kept) {
    // From the end, so that closing a tab does not shift those still to be visited. With four tabs
    // and 1 kept, it closes 3, 2 and 0.
    for (int index = count() - 1; index >= 0; --index) {
        if (index != kept) closeTab(index);
    }
}

void ArticleTabs::closeTabsOfBook(std::string_view shortName) {
    for (int index = count() - 1; index >= 0; --index) {
        TolvaneViewerContainer& open = *article(index);
        if (LocalHistory::isFromBook(open.getCurrentObjectPtr(), shortName)) {
            closeTab(index);
        } else if (open.localHistory().removeReferencesToObjects(shortName)) {
            open.enableButtons();
        }
    }
    // Histories may have changed without any change of tab, so this is announced in every case.
    emit currentEntryChanged();
}

void ArticleTabs::reformat() {
    for (int index = 0; index < count(); ++index)
        article(index)->reformat();
}

void ArticleTabs::saveTabs() {
    // No tabs are left in the window then, and a save would replace the stored count with 0.
    if (putAway_) return;
    // The files are numbered by position. With one of five tabs restored, a save would write a
    // count of 1 and lose the other four.
    restoreOtherTabs();
    for (int index = 0; index < count(); ++index)
        article(index)->localHistory().save(historyFileName(index));
    writeProfileInt(kWindowSection, kCountKey, count());
    writeProfileInt(kWindowSection, kCurrentKey, currentIndex());
}

void ArticleTabs::putAway() {
    saveTabs();
    // Set only after the save, which would otherwise return at once.
    putAway_ = true;
    while (count() > 0)
        closeTab(count() - 1);
}

void ArticleTabs::restoreTabs() {
    putAway_ = false;
    restoreCurrentTab();
    restoreOtherTabs();
}

void ArticleTabs::restoreCurrentTab() {
    savedTabs_ = std::min(getProfileInt(kWindowSection, kCountKey, 0), kMaxTabs);
    // The inner maximum keeps the upper bound at 0 when nothing is saved, as `std::clamp` needs
    // bounds in order.
    const int savedCurrent =
        std::clamp(getProfileInt(kWindowSection, kCurrentKey, 0), 0, std::max(savedTabs_ - 1, 0));
    // The current tab, else the nearest one before it that is left, else the first after it.
    for (int step = 0; step < savedTabs_; ++step) {
        // With five saved tabs and 2 current, the order is 2, 1, 0, 3, 4.
        const int tab = step <= savedCurrent ? savedCurrent - step : step;
        if (restoreTab(tab, count())) {
            restoredTab_ = tab;
            return;
        }
    }
    // `restoredTab_` is not set on this path, so `restoreOtherTabs` finds nothing to do.
    savedTabs_ = 0;
}

void ArticleTabs::restoreOtherTabs() {
    if (restoredTab_ < 0) return;
    TolvaneViewerContainer* const shown = current();
    for (int tab = 0; tab < savedTabs_; ++tab) {
        // Earlier tabs go directly before the shown one, later ones to the end, which keeps the
        // saved order. The index is asked for each time because every insertion before it moves
        // the shown tab on by one.
        if (tab != restoredTab_) restoreTab(tab, tab < restoredTab_ ? indexOf(shown) : count());
    }
    savedTabs_ = 0;
    restoredTab_ = -1;
    // Each restored tab has come to the front in `addArticle`, so the one shown before is brought
    // back.
    setCurrentIndex(indexOf(shown));
}

// The tab has to be opened before its entry is known, because the history is loaded into the
// article itself. If there is no entry, the tab just added is still the current one and is closed
// again.
bool ArticleTabs::restoreTab(int tab, int index) {
    TolvaneViewerContainer& restored = *addArticle(index);
    restored.loadHistory(historyFileName(tab));
    const ObjectPtr entry = restored.localHistory().getCurrent();
    if (!entry) {
        closeTab(currentIndex());
        return false;
    }
    setEntry(restored, entry);
    return true;
}

void ArticleTabs::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    emit countChanged();
}

void ArticleTabs::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    emit countChanged();
}

void ArticleTabs::paintEvent(QPaintEvent* event) {
    if (count() > 0) return QTabWidget::paintEvent(event);
    QPainter painter(this);
    // Faint, as a placeholder is. Some desktops give a dark palette the placeholder of a light one.
    QColor faint = palette().color(QPalette::WindowText);
    faint.setAlpha(kFaintAlpha);
    painter.setPen(faint);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("Kein Artikel geöffnet"));
}

void ArticleTabs::showTabMenu(int index, const QPoint& globalPos) {
    TolvaneViewerContainer* clicked = article(index);
    if (!clicked) return;
    QMenu menu(this);
    // The actions keep the page and not the index, since tabs can shift while the menu is open.
    menu.addAction(tr("Reiter s&chließen"), this, [this, clicked] { closeTab(indexOf(clicked)); });
    menu.addAction(tr("&Andere Reiter schließen"), this,
                   [this, clicked] { closeOtherTabs(indexOf(clicked)); })
        ->setEnabled(count() > 1);
    menu.addAction(tr("In &neuem Reiter öffnen"), this,
                   [this, clicked] {
                       // `showEntry` inserts behind the current tab, so the clicked one has to be
                       // current first.
                       setCurrentIndex(indexOf(clicked));
                       browseInNewTab(clicked->getCurrentArticleObj());
                   })
        ->setEnabled(count() < kMaxTabs);
    menu.exec(globalPos);
}

bool ArticleTabs::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabBar()) return QTabWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::MiddleButton) closeTab(tabBar()->tabAt(click->pos()));
    } else if (event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() != QContextMenuEvent::Keyboard) {
            showTabMenu(tabBar()->tabAt(request->pos()), request->globalPos());
        } else {
            // From the keyboard, for the current tab, below it.
            const QRect tab = tabBar()->tabRect(currentIndex());
            showTabMenu(currentIndex(), tabBar()->mapToGlobal(tab.bottomLeft()));
        }
        // Handled here, so the tab bar does not get the request as well. The mouse release above
        // is still passed on to it.
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}
