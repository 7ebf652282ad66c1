/*
 * Puts backup and restore of the personal data into the file menu and shows the backup reminder
 * once the window has started. Restoring passes through a chain of questions and checks, then a
 * safety copy, before the data is replaced with tabs and search results put away. Backup is told
 * after a successful backup and after a successful restore, so its record of saved and changed
 * data follows what really happened.
 */
#include "app/personal/backupcommands.h"

#include <QMenu>

#include "app/articles/articletabs.h"
#include "app/personal/personalfiledialogs.h"
#include "app/search/searchcontroller.h"
#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "base/hooks/databasefactory.h"
#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "personal/backup/backup.h"
#include "personal/backup/backupremindermessagebox.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtcollectiontree.h"
#include "viewer/widgets/modalbox.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

void showError(TextRef text) {
    UIMessageBox::show(text, UIMessageBox::Ok, UIMessageBox::Error);
}

bool agreesToOverwriting(QWidget& parent) {
    const QString question = BackupCommands::tr(
        "Diese Funktion dient zum Wiederherstellen von zuvor gesicherten persönlichen Daten,\n"
        "üblicherweise nur notwendig bei Verlusten nach Hardwarefehler oder Neuinstallation\n"
        "der Software.\nEs werden die aktuellen persönliche Daten überschrieben!\n\n"
        "Möchten Sie trotzdem fortfahren?");
    return ModalBox(QMessageBox::Question,
                    BackupCommands::tr("Hinweis zum Import von persönlichen Daten"), question,
                    &parent)
        .askCautiously();
}

bool agreesToIncompleteBackup(QWidget& parent) {
    const QString question = BackupCommands::tr(
        "Diese Datei ist möglicherweise keine vollständige Sicherung: Sie endet nicht mit Ihren "
        "Lesezeichen, Markierungen und Anmerkungen, wie es eine vollständige Sicherung tut.\n\n"
        "Wiederhergestellt wird nur, was die Datei enthält; alles Übrige bleibt, wie es ist.\n\n"
        "Möchten Sie trotzdem fortfahren?");
    return ModalBox(QMessageBox::Warning,
                    BackupCommands::tr("Hinweis zum Import von persönlichen Daten"), question,
                    &parent)
        .askCautiously();
}

}  // namespace

bool hasPersonalData() {
    const DatabaseFactory& edition = *databaseFactory();
    return edition.supportUserBooks() || edition.supportUserBookmarks() ||
           edition.supportUserMarkers() || edition.supportUserRemarks();
}

BackupCommands::BackupCommands(KelvoWidget& window) : window_(window) {
    // Without personal data there is neither a command nor a reminder.
    if (!hasPersonalData()) return;

    const MainMenus& menus = window.menus();
    menus.addSeparator(MainMenus::kFile);
    QAction* save =
        menus.add(MainMenus::kFile, tr("Persönliche Daten s&ichern …"), [this] { backUp(); });
    QAction* load = menus.add(MainMenus::kFile, tr("Persönliche Daten &wiederherstellen …"),
                              [this] { restore(); });
    // Rights can change while the program runs, so they are looked up at each opening of the menu.
    // Between openings the actions keep their last state, which is why backUp() and restore()
    // check again.
    connect(&menus.menu(MainMenus::kFile), &QMenu::aboutToShow, this, [save, load] {
        save->setEnabled(identifyServer.isNotNetAdminOrIdentified());
        load->setEnabled(identifyServer.isNotNetAdminOrIdentified());
    });
    // Waits for the window's start, as the reminder is modal and has the window as its parent.
    connect(&window, &KelvoWidget::started, this, [this] {
        if (BackupReminderMessagebox::isDue()) BackupReminderMessagebox(&window_).exec();
    });
}

void BackupCommands::backUp() {
    if (!identifyServer.isNotNetAdminOrIdentified()) return;
    const std::string path =
        askForFileToSave(window_, "Benutzerdaten.qlb", tr("Tolvane Benutzerdaten (*.qlb)"));
    // An empty path means that the user cancelled, or did not want an existing file replaced;
    // neither is an error.
    if (path.empty()) return;

    if (!Backup::backupPersonalData(path))
        return showError("Backup der persönliche Daten war nicht erfolgreich"_l1);
    // Reached only when the file was written. A failed backup must not count as one.
    Backup::backupedPersonalData();
}

void BackupCommands::restore() {
    // The warning about overwriting comes before the file dialog, so a user who declines is not
    // asked for a file.
    if (!identifyServer.isNotNetAdminOrIdentified() || !agreesToOverwriting(window_)) return;
    const std::string path = askForFileToImport(window_, tr("persönliche Daten (*.qlb)"));
    if (path.empty()) return;

    constexpr const char* kNotRestored = "persönliche Daten konnten nicht importiert werden"_l1;
    // Up to and including the question below, nothing has been changed: an unsuitable file or a
    // refusal leaves the present data and the open tabs alone.
    if (!Backup::isRestorable(path)) return showError(kNotRestored);
    if (Backup::mayBeIncomplete(path) && !agreesToIncompleteBackup(window_)) return;
    // The order matters: if the safety copy fails, the restore is not begun and the views are not
    // closed.
    if (!Backup::makeSafetyCopy() || !restoreBehindClosedViews(path))
        return showError(kNotRestored);
    Backup::modifiedPersonalData();
}

// What is on display may not exist afterwards. The tabs come back as they do at start-up.
bool BackupCommands::restoreBehindClosedViews(const std::string& path) {
    ArticleTabs& tabs = window_.tabs();
    // Hits and tabs refer to objects of the old data, so both are cleared before the files are
    // exchanged.
    window_.search().showResults({});
    tabs.putAway();

    const bool restored = Backup::restoreAndReload(path);

    // Runs after a failed restore as well, as do the steps below: the tabs have been put away and
    // must come back in either case. The outcome is kept until the end for restore() to report.
    for (const std::string_view kind : {CatalogKind::kUserBook, CatalogKind::kBookmark,
                                        CatalogKind::kMarker, CatalogKind::kRemark}) {
        QtCollectionTree::updateAllTrees(kind);
    }
    // Comes after the reload, so that the tabs look up their entries in the data now in place.
    tabs.restoreTabs();
    window_.booksChanged();
    return restored;
}
