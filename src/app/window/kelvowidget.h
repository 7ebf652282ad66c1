#pragma once

#include <memory>
#include <vector>

#include <QMainWindow>

#include "facade/localdatabasecallback.h"
#include "objects/core/objectptr.h"
#include "objects/core/updateaction.h"

class ArticleTabs;
class BookBar;
class FieldForm;
class FindBar;
class HitList;
class MainMenus;
class QSplitter;
class SearchBar;
class SearchController;

/// The main window. It lays out and connects its widgets, and is the engine's way to them; what
/// the menus do is in command classes, which `addCommands` makes. The library must be open, and a
/// `DisplaySetup` alive, for as long as it lives.
class KelvoWidget : public QMainWindow, public LocalDatabaseCallback {
    Q_OBJECT

public:
    KelvoWidget();
    /// Saves the book tables.
    ~KelvoWidget() override;

    /// Shows the window as the last run left it, with its tabs and a filled hit list. What the
    /// first picture of it does not need, such as the tabs behind the current one, comes right
    /// after that picture.
    void start();
    /// Notes for the next run all that `start` restores.
    void saveSettings();

    // ---- For the command classes

    MainMenus& menus() const { return *menus_; }
    ArticleTabs& tabs() const { return *tabs_; }
    SearchController& search() const { return *search_; }
    /// Takes over a widget and puts it below the hit list. Hiding it gives the room back.
    void addPane(QWidget* pane);
    /// To be called once the set of books has changed: lists the books, and searches, anew.
    void booksChanged();

    /// Runs the settings dialog on a `ConfigurationDialog::Page`, and applies what it changes.
    void slotShowConfigurationDialog(int page);
    /// Both are about the book of the current entry.
    void slotAddition();
    void slotShowPublisherWebpage();

    // ---- LocalDatabaseCallback (kelvowidgetcallback.cpp)

    bool showResult(const ObjectPtr& entry, const ObjectPtr& anchor, std::string_view searchText,
                    const std::vector<int>& wordPositions) override;
    bool showResults(const ObjectPtr& results) override;
    void updateCollectionTrees(const ObjectPtr& object, UpdateAction action, bool flag) override;
    void updateBookDeskButtons() override;
    bool playLinkedFile(std::string_view fileName) override;
    ObjectPtr getCurrentTextobject() override;
    ObjectPtr& getCurrentObj() override;
    bool isIncrementalSearch() override;
    int countLinesInCurrentIncrementalSearch() override;
    bool searchInCurrentWindow() override;
    /// Set at first when no published book is installed.
    bool& doInstallation() override { return doInstallation_; }

    // This edition has no use for the rest.
    void closeAllOpenViews() override {}
    ObjectPtr getSelectedSearchRangeResult() override { return {}; }
    bool isRussiaKeyboardActive() override { return false; }
    bool isCurrentWindowSearchable() override { return true; }
    bool searchSuccessfull() override { return true; }
    bool searchNotSuccessfull(bool*, bool*, QueryObject*, bool*) override { return false; }
    DisplayHandle getFulltextSearchDisplay() override { return 0; }
    DisplayHandle createFulltextSearchDisplay(const ObjectPtr&) override { return 0; }
    int destroyFulltextSearchDisplay() override { return 0; }
    void updateFulltextSearch(void*) override {}
    void abortFulltextSearch(void*, bool) override {}
    int getMapNumber(std::string_view) override { return 0; }
    std::optional<std::string> convertJPGToBMP(std::string_view) override { return std::nullopt; }

signals:
    /// Once, when what `start` leaves until after the first picture has been made.
    void firstScreenShown();
    /// Once, a second after `start`: the time for questions that would hold up the first entry.
    void started();
    /// The options have been changed and the draw styles read anew.
    void settingsChanged();
    /// What `updateCollectionTrees` was told.
    void collectionChanged(const ObjectPtr& object, UpdateAction action, bool flag);

protected:
    /// What is typed where it means nothing starts a search.
    void keyPressEvent(QKeyEvent* event) override;
    /// The same for what an input method makes of the keys there.
    void inputMethodEvent(QInputMethodEvent* event) override;
    /// Not while a dialog over the window waits for its answer.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    void connectWidgets();
    void addCommands();
    void applySettings();
    void showFirstHeadword();
    void finishStart();

    SearchBar* searchBar_ = nullptr;
    FieldForm* fieldForm_ = nullptr;
    HitList* hitList_ = nullptr;
    BookBar* bookBar_ = nullptr;
    ArticleTabs* tabs_ = nullptr;
    FindBar* findBar_ = nullptr;
    QSplitter* columns_ = nullptr;
    QSplitter* panes_ = nullptr;

    std::unique_ptr<MainMenus> menus_;
    std::unique_ptr<SearchController> search_;
    /// They go before any widget does.
    std::vector<std::unique_ptr<QObject>> commands_;
    bool doInstallation_ = false;
    bool startFinished_ = false;
};

/// Null while there is none.
KelvoWidget* getMainWnd();
