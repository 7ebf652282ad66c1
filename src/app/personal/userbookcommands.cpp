/*
 * Offers the commands for user dictionaries in the notes menu: writing entries, and creating,
 * importing and exporting books. Their availability is worked out whenever the menu opens, from
 * the books, the current entry and the user's rights. Creating and importing end in
 * booksChanged(), which brings the trees and the window up to date, while a changed user entry
 * makes the search run again.
 */
#include "app/personal/userbookcommands.h"

#include <algorithm>

#include <QMenu>

#include "app/articles/articletabs.h"
#include "app/personal/personalfiledialogs.h"
#include "app/search/searchcontroller.h"
#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "base/hooks/databasefactory.h"
#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "facade/objects/attributes.h"
#include "personal/annotations/personalchanges.h"
#include "personal/backup/backup.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/editor/utfedit.h"
#include "personal/tree/qtcollectiontree.h"
#include "personal/userbooks/bookexport.h"
#include "personal/userbooks/exportuserbooksdlg.h"
#include "personal/userbooks/qtnewuserbookdlg.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

QString exportFilter() {
    return UserBookCommands::tr("Benutzerwörterbuch (*.usl)");
}

void showError(TextRef text) {
    UIMessageBox::show(text, UIMessageBox::Ok, UIMessageBox::Error);
}

}  // namespace

UserBookCommands::UserBookCommands(KelvoWidget& window) : window_(window) {
    if (!databaseFactory()->supportUserBooks()) return;

    const MainMenus& menus = window.menus();
    const auto add = [&menus](const QString& text, std::function<void()> run) {
        return menus.add(MainMenus::kNotes, text, std::move(run));
    };
    menus.addSeparator(MainMenus::kNotes);
    // An empty object stands for a new entry; the command below passes an existing one to the same
    // editor.
    newEntry_ = add(tr("&Neuer Eintrag …"), [this] { editEntry({}); });
    // The current entry is looked up when the command runs, not when it is added, so it is that of
    // the tab then in front.
    changeEntry_ =
        add(tr("&Eintrag ändern …"), [this] { editEntry(window_.tabs().currentEntry()); });
    menus.addSeparator(MainMenus::kNotes);
    newBook_ = add(tr("Neues Benutzer&wörterbuch …"), [this] { createBook(); });
    import_ = add(tr("Benutzerwörterbuch &importieren …"), [this] { importBook(); });
    export_ = add(tr("Benutzerwörterbuch e&xportieren …"), [this] { chooseBookToExport(); });

    // Books also come and go, and rights change, through the commands of others.
    connect(&menus.menu(MainMenus::kNotes), &QMenu::aboutToShow, this,
            &UserBookCommands::enableCommands);
    connect(&PersonalChanges::instance(), &PersonalChanges::articleChanged, this,
            [this](const ObjectPtr& article) {
                // The hits on display may no longer match a user entry that was changed. Changes
                // to other articles, such as a new bookmark, leave the search alone.
                if (objectIsUserEntry(article)) window_.search().run();
            });
}

void UserBookCommands::enableCommands() {
    const ObjectList books = LocalDatabaseProt::getUserBooks();
    const ObjectPtr entry = window_.tabs().currentEntry();
    // One book that accepts new entries is enough. With no books at all any_of answers false, and
    // export is greyed below as well.
    newEntry_->setEnabled(std::ranges::any_of(books, catalogAllowNew));
    changeEntry_->setEnabled(canEditUserEntry(entry) && catalogModifyable(entry));
    newBook_->setEnabled(identifyServer.isNotNetAdminOrIdentified());
    import_->setEnabled(identifyServer.isNotNetAdminOrIdentified());
    export_->setEnabled(!books.empty());
}

void UserBookCommands::editEntry(const ObjectPtr& object) {
    UtfEdit editor(&window_, object);
    // The entry is asked of the editor after it was accepted, while the editor still exists, and
    // is then shown. Cancelling leaves the display as it was.
    if (editor.exec() == QDialog::Accepted) catalogBrowse(editor.userbookEntry());
}

void UserBookCommands::createBook() {
    QtNewUserBookDlg dialog(&window_);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.install();
    booksChanged();
}

void UserBookCommands::importBook() {
    const std::string path = askForFileToImport(window_, exportFilter());
    if (path.empty()) return;

    std::string title;
    std::string copyright;
    if (!BookExport::importBookInfo(path, title, copyright))
        return showError("Benutzerwörterbuch konnte nicht importiert werden"_l1);

    QtNewUserBookDlg dialog(&window_);
    // The last argument is true just when the file brought no title.
    dialog.initUserBook(title, copyright, title.empty());
    if (dialog.exec() != QDialog::Accepted) return;
    // A failed import does not mark the personal data as modified, but the views are refreshed in
    // both cases.
    if (dialog.import(path)) Backup::modifiedPersonalData();
    booksChanged();
}

void UserBookCommands::chooseBookToExport() {
    ExportUserbooksDlg dialog(&window_);
    // The export runs while the dialog is still open, inside its exec(). The connection ends with
    // the dialog, which is local to this method.
    connect(&dialog, &ExportUserbooksDlg::signalExportUserbook, this,
            &UserBookCommands::exportBook);
    dialog.exec();
}

void UserBookCommands::exportBook(const ObjectPtr& book) {
    const std::string path =
        askForFileToSave(window_, fromLatin1(objectBookname(book)) + ".usl", exportFilter());
    // An empty path is a cancelled dialog and passes silently; the error is kept for an export
    // that was tried and failed.
    if (!path.empty() && !BookExport::exportBook(path, book))
        showError("Benutzerwörterbuch konnte nicht exportiert werden"_l1);
}

void UserBookCommands::booksChanged() {
    // Only the branches for user books are renewed in the trees; the window is told separately
    // because it shows the books elsewhere too.
    QtCollectionTree::updateAllTrees(CatalogKind::kUserBook);
    window_.booksChanged();
}
