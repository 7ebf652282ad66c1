/*
 * Runs the pages that install, update or remove books and brings the window up to date afterwards.
 * Each command goes through `run`, which first sees to the identification of the administrator.
 * While the pages run, `releaseBooks` can be called through `InstallHost`; it notes the books
 * present and empties the window. Once the pages are done, `run` compares that note with the books
 * now installed and rebuilds history, cache, desk, trees and tabs.
 */
#include "app/books/installcommands.h"

#include "app/articles/articletabs.h"
#include "app/network/networkdialogs.h"
#include "app/search/searchcontroller.h"
#include "app/settings/configurationdialog.h"
#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "bookdb/registry/bookids.h"
#include "bookdb/tables/booktableslist.h"
#include "config/network/identificationserver.h"
#include "install/installer/installbooks.h"
#include "install/maintenance/uninstallbook.h"
#include "install/maintenance/updatebooks.h"
#include "objects/core/objectcache.h"
#include "objects/stored/historycollection.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtcollectiontree.h"
#include "protocol/localdatabaseprot.h"

namespace {

using Books = DBAdminInterface::BookObjects;

DBAdminInterface& admin() {
    return *DBAdminInterface::getDBAdmin();
}

void installBook() {
    InstallBooks(false, false, databaseFactory()->programVersion(), admin()).installNow();
}

void updateBook() {
    UpdateBooks update;
    if (update.updatableBooksPresent()) update.run();
}

void removeBooks() {
    UninstallBook(admin()).run();
}

/// An id may now stand for another text, or for none.
void forgetObjectsOf(const Books& before) {
    // The history loses only the books that are gone, while the cache below drops the objects of
    // all earlier books except user books. An updated book thus keeps its place in the history,
    // but its entries are read anew.
    for (const auto& [name, book] : before) {
        if (!admin().getBookObjects().contains(name))
            theGlobalHistory()->removeReferencesToObjects(name);
    }

    ObjPtrUStringTree& cache = HGObject::cachedObjects();
    cache.invalidate(UpdateAction::ALL_CHANGED);
    cache.evictIf([&before](const ObjectPtr& object) {
        return before.contains(std::string_view(LocalDatabaseProt::getDBName(object))) &&
               !bookid::isUserBook(LocalDatabaseProt::getLexId(object));
    });
}

void putNewBooksOnDesk(const Books& before) {
    for (const auto& [name, book] : admin().getBookObjects()) {
        // Only books that were not there before; an updated one is not put on the desk again.
        if (!before.contains(name))
            BookTablesList::bookTablesList()->getDesk()->activateBook(name, true);
    }
}

void updateTrees() {
    using namespace CatalogKind;
    for (const std::string_view kind : {kDesk, kBook, kUserBook, kSearchResult, kCatchword,
                                        kBookmark, kLink, kMarker, kRemark, kHistory, kBookTable}) {
        QtCollectionTree::updateAllTrees(kind);
    }
}

}  // namespace

InstallCommands::InstallCommands(KelvoWidget& window) : window_(window) {
    InstallHost::install(this);

    const MainMenus& menus = window.menus();
    menus.addSeparator(MainMenus::kBooks);
    menus.add(MainMenus::kBooks, tr("Buch &installieren …"), [this] { run(installBook); });
    menus.add(MainMenus::kBooks, tr("Buch &aktualisieren …"), [this] { run(updateBook); });
    menus.add(MainMenus::kBooks, tr("Bücher &entfernen …"), [this] { run(removeBooks); });
    connect(&window, &KelvoWidget::started, this, &InstallCommands::offerInstallation);
}

QWidget* InstallCommands::mainWindow() {
    return &window_;
}

void InstallCommands::offerInstallation() {
    // Read and cleared in one step, so the offer is made only once.
    if (!std::exchange(window_.doInstallation(), false)) return;
    const int answer = messageFactory()->messageBox(
        "Es ist noch kein Buch installiert.\nWollen Sie jetzt eines installieren?",
        kMessageYesNo | kMessageQuestion);
    if (answer == kAnswerYes) run(installBook);
}

void InstallCommands::run(void (*showPages)()) {
    // Any command chosen by the user makes the offer needless.
    window_.doInstallation() = false;
    if (!identifyServer.isNotNetAdminOrIdentified() && !identifyAdministrator(&window_)) return;

    showPages();
    // Holds a value only if `releaseBooks` was called during the pages; otherwise the window is
    // left as it is. It is emptied before the rebuild, so that the next command can release the
    // books again.
    if (const auto before = std::exchange(releasedBooks_, std::nullopt)) showBooksAgain(*before);
    if (std::exchange(offersSoundSettings_, false))
        window_.slotShowConfigurationDialog(ConfigurationDialog::kSoundPage);
}

// The tabs come back as they do at start-up: with today's text, and without those of a lost book.
void InstallCommands::releaseBooks() {
    // A second call must not replace the first note: by then books may have changed, and the
    // comparison would miss them.
    if (releasedBooks_) return;
    releasedBooks_ = admin().getBookObjects();

    window_.search().showResults({});
    window_.tabs().putAway();
}

// The tabs come back only after the cache has been cleared, or they could show the old text.
void InstallCommands::showBooksAgain(const Books& before) {
    forgetObjectsOf(before);
    putNewBooksOnDesk(before);
    updateTrees();
    window_.tabs().restoreTabs();
    window_.booksChanged();
}
