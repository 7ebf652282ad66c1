#include "app/window/kelvowidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "app/articles/articlecommands.h"
#include "app/articles/articletabs.h"
#include "app/articles/findbar.h"
#include "app/books/installcommands.h"
#include "app/personal/annotationcommands.h"
#include "app/personal/backupcommands.h"
#include "app/personal/catalogpane.h"
#include "app/personal/userbookcommands.h"
#include "app/search/bookbar.h"
#include "app/search/fieldform.h"
#include "app/search/hitlist.h"
#include "app/search/searchbar.h"
#include "app/search/searchcontroller.h"
#include "app/search/searchline.h"
#include "app/settings/configurationdialog.h"
#include "app/window/columnsplitter.h"
#include "app/window/mainmenus.h"
#include "app/window/programcommands.h"
#include "app/window/windowsettings.h"
#include "bookdb/tables/booktableslist.h"
#include "config/options/kelvooptions.h"
#include "config/system/webutils.h"
#include "facade/databasesearchinterface.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtcollectiontree.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/displaysetup.h"
#include "viewer/util/hairlinesplitter.h"

namespace {

constexpr std::chrono::milliseconds kQuestionsDelay{1000};
constexpr int kHitListWidth = 210;

KelvoWidget* mainWindow = nullptr;

QWidget* columnOf(std::initializer_list<QWidget*> widgets, QWidget* stretching) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget, widget == stretching);
    return column;
}

}  // namespace

KelvoWidget* getMainWnd() {
    return mainWindow;
}

KelvoWidget::KelvoWidget() : doInstallation_(!LocalDatabaseProt::commercialBooksInstalled()) {
    mainWindow = this;
    BookTablesList::bookTablesList()->load();
    buildWidgets();
    search_ =
        std::make_unique<SearchController>(*searchBar_, *fieldForm_, *bookBar_, *hitList_, *tabs_);
    connectWidgets();
    addCommands();
}

KelvoWidget::~KelvoWidget() {
    hide();
    BookTablesList::bookTablesList()->save();
    mainWindow = nullptr;
}

void KelvoWidget::buildWidgets() {
    setWindowTitle("Tolvane");
    setContextMenuPolicy(Qt::NoContextMenu);
    searchBar_ = new SearchBar(globalKelvoOptions()->searchOptions);
    fieldForm_ = new FieldForm;
    hitList_ = new HitList;
    tabs_ = new ArticleTabs;
    findBar_ = new FindBar(*tabs_);
    bookBar_ = new BookBar;

    panes_ = new HairlineSplitter(Qt::Vertical, "panes", this);
    panes_->addWidget(hitList_);
    columns_ = new ColumnSplitter(this);
    columns_->addWidget(panes_);
    columns_->addWidget(columnOf({tabs_, findBar_}, tabs_));
    columns_->setStretchFactor(1, 1);
    columns_->setSizes({kHitListWidth, 1});

    setCentralWidget(columnOf({searchBar_, fieldForm_, columns_}, columns_));
    addToolBar(Qt::BottomToolBarArea, bookBar_);
    fieldForm_->hide();
    findBar_->hide();
    // Putting the columns together leaves the tabs ahead of the list in the Tab order. Tab goes
    // through them as they stand, from left to right.
    setTabOrder(hitList_, tabs_);
}

void KelvoWidget::connectWidgets() {
    connect(tabs_, &ArticleTabs::currentEntryChanged, this, [this] {
        const QString title = tabs_->currentTitle();
        setWindowTitle(title.isEmpty() ? "Tolvane" : title + " – Tolvane");
    });
    connect(tabs_, &ArticleTabs::additionsWanted, this, &KelvoWidget::slotAddition);
    connect(tabs_, &ArticleTabs::publisherWanted, this, &KelvoWidget::slotShowPublisherWebpage);
}

// Within a menu the commands stand in this order, and so do the answers to `started`.
void KelvoWidget::addCommands() {
    menus_ = std::make_unique<MainMenus>(*menuBar());
    search_->addCommands(*menus_);
    commands_.push_back(std::make_unique<ArticleCommands>(*this, *findBar_));
    commands_.push_back(std::make_unique<InstallCommands>(*this));
    commands_.push_back(std::make_unique<AnnotationCommands>(*this));
    commands_.push_back(std::make_unique<CatalogPane>(*this));
    commands_.push_back(std::make_unique<UserBookCommands>(*this));
    commands_.push_back(std::make_unique<BackupCommands>(*this));
    auto program = std::make_unique<ProgramCommands>(*this);
    connect(program.get(), &ProgramCommands::textSizeChanged, this, &KelvoWidget::applySettings);
    commands_.push_back(std::move(program));
    menus_->hideEmptyMenus();
}

void KelvoWidget::start() {
    restoreWindowGeometry(*this);
    restoreSplitter(*columns_);
    restoreSplitter(*panes_);
    searchBar_->setFocus();
    show();
    bookBar_->addShownIcons();

    tabs_->restoreCurrentTab();
    if (tabs_->count() == 0) showFirstHeadword();
    search_->run();
    // Qt paints the window as it handles the window's first exposure. What is queued then comes
    // after that picture.
    windowHandle()->installEventFilter(this);
    // Where the window is never exposed, the rest is made at the latest with `started`.
    connect(this, &KelvoWidget::started, this, &KelvoWidget::finishStart);
    QTimer::singleShot(kQuestionsDelay, this, &KelvoWidget::started);
}

void KelvoWidget::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() && event->preeditString().isEmpty()) return;
    // The first of it, composed or done, takes the focus to the search line and the place of its
    // text, as a typed letter does. The method is not told to finish as the focus leaves: it would
    // hand back what it composes, and that would come here again.
    QWidget* typedIn = focusWidget();
    if (typedIn) typedIn->setAttribute(Qt::WA_InputMethodEnabled, false);
    searchBar_->setFocus();
    if (typedIn) typedIn->setAttribute(Qt::WA_InputMethodEnabled);
    SearchLine& line = searchBar_->line();
    line.selectAll();
    QApplication::sendEvent(&line, event);
}

bool KelvoWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, &KelvoWidget::finishStart);
    }
    return QMainWindow::eventFilter(watched, event);
}

void KelvoWidget::finishStart() {
    if (startFinished_) return;
    startFinished_ = true;
    tabs_->restoreOtherTabs();
    bookBar_->addIcons();
    searchBar_->addIcons();
    emit firstScreenShown();
}

void KelvoWidget::saveSettings() {
    saveWindowGeometry(*this);
    saveSplitter(*columns_);
    saveSplitter(*panes_);
    searchBar_->line().saveRecentTerms();
    tabs_->saveTabs();
}

void KelvoWidget::showFirstHeadword() {
    tabs_->showEntry(LocalDatabaseProt::getRealObject(search_->firstHeadword()));
}

void KelvoWidget::addPane(QWidget* pane) {
    panes_->addWidget(pane);
    // Made late, it would come last; it stands below the list.
    setTabOrder(hitList_, pane);
}

void KelvoWidget::booksChanged() {
    QtCollectionTree::updateAllTrees(CatalogKind::kRoot);
    search_->booksChanged();
    if (tabs_->count() == 0) showFirstHeadword();
}

void KelvoWidget::slotShowConfigurationDialog(int page) {
    if (ConfigurationDialog(*globalKelvoOptions(), page, this).exec() != QDialog::Accepted) return;
    applySettings();
    hitList_->reformat();
    search_->run();
}

void KelvoWidget::applySettings() {
    DisplaySetup::reloadStyles();
    tabs_->reformat();
    emit settingsChanged();
}

void KelvoWidget::slotAddition() {
    DatabaseSearchInterface::browse(LocalDatabaseProt::getAddition(tabs_->currentEntry()));
}

void KelvoWidget::slotShowPublisherWebpage() {
    const std::string address = publisherAddressOf(tabs_->currentEntry());
    if (!address.empty()) browseURL(address.c_str());
}

void KelvoWidget::closeEvent(QCloseEvent* event) {
    // A Wayland desktop closes the window even under a dialog, which then stayed with no window
    // to return to, and the program ran on without one.
    if (QApplication::activeModalWidget()) return event->ignore();
    QMainWindow::closeEvent(event);
}

void KelvoWidget::keyPressEvent(QKeyEvent* event) {
    const bool isCommand = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape) {
        search_->beginTyping();
    } else if (!isCommand && !event->text().isEmpty() && event->text().front().isLetterOrNumber()) {
        searchBar_->setFocus();
        searchBar_->line().setText(event->text());
    } else {
        QMainWindow::keyPressEvent(event);
    }
}
