#pragma once

#include <string_view>

#include <QTabWidget>

#include "objects/core/objectptr.h"

class TolvaneViewerContainer;

/// The open article windows, one to a tab.
class ArticleTabs : public QTabWidget {
    Q_OBJECT

public:
    static constexpr int kMaxTabs = 30;

    explicit ArticleTabs(QWidget* parent = nullptr);
    ~ArticleTabs() override;

    /// Null, the empty handle and the empty text while no tab is open.
    TolvaneViewerContainer* current() const { return article(currentIndex()); }
    ObjectPtr currentEntry() const;
    QString currentTitle() const;
    TolvaneViewerContainer* article(int index) const;

    /// Shows the entry in the current tab, or in the first one. Null for a handle without an
    /// object. To have the visit noted in the history, use `DatabaseSearchInterface::browse`.
    TolvaneViewerContainer* showEntry(const ObjectPtr& entry);
    /// Browses the object, with the text marked, in a new tab if there is room for one.
    void browseInNewTab(const ObjectPtr& object, std::string_view searchText = {});
    void goBack();
    void goForward();

    void closeTab(int index);
    void closeOtherTabs(int kept);
    /// Closes the tabs that show an entry of that book, and takes its entries out of the others'
    /// histories. Call it while the book is still installed.
    void closeTabsOfBook(std::string_view shortName);
    /// Builds all entries anew.
    void reformat();

    /// Restores the other tabs first, if they are still to come.
    void saveTabs();
    /// Saves the tabs and closes them, while what they show may change or go. Until `restoreTabs`
    /// brings them back, a save keeps those that were put away.
    void putAway();
    /// Leaves out the tabs whose entry is gone.
    void restoreTabs();
    /// Restores only the tab that was current, or the one that `restoreTabs` would make current;
    /// `restoreOtherTabs` puts the others around it.
    void restoreCurrentTab();
    void restoreOtherTabs();

signals:
    /// Also when the same entry has been shown again, and when the last tab has been closed.
    void currentEntryChanged();
    /// A tab has been opened or closed, also one behind the current tab.
    void countChanged();

    // From the buttons and the context menu of an article window.
    void findWanted();
    void copyWanted();
    void additionsWanted();
    void publisherWanted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TolvaneViewerContainer* addArticle(int index);
    /// Opens the saved tab at that index. False, and no tab, when its entry is gone.
    bool restoreTab(int tab, int index);
    void setEntry(TolvaneViewerContainer& article, const ObjectPtr& entry);
    /// The tab's text and tooltip from the title of the entry that it shows.
    void labelTab(TolvaneViewerContainer& article);
    /// Every tab that shows the entry, since it may have been given another title.
    void relabelTabsOf(const ObjectPtr& entry);
    /// Closing the tab, the others, and opening its entry once more.
    void showTabMenu(int index, const QPoint& globalPos);

    bool wantsNewTab_ = false;
    /// Between `restoreCurrentTab` and `restoreOtherTabs`: the number of saved tabs, and which of
    /// them is open.
    int savedTabs_ = 0;
    int restoredTab_ = -1;
    bool putAway_ = false;
};
