/*
 * Runs the title forms for creating and renaming catalogues. The base class lays out the form and
 * handles the OK button: it confirms the characters, converts the title and passes it to the
 * subclass's store. Each store checks whether the catalogue permits the change, writes it and
 * reports it to PersonalChanges; its result decides whether the failure message appears.
 */
#include "personal/dialogs/editobjectdlg.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/choosecatalog.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/dialogs/objectfield.h"
#include "personal/editor/storabletext.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

EditObjectDlg::EditObjectDlg(QWidget* parent, const QString& okLabel, int helpTopic,
                             const QString& failure)
    : QDialog(parent), form_(new QFormLayout), titleEdit_(new QLineEdit) {
    setMinimumWidth(443);
    form_->addRow(tr("&Titel:"), titleEdit_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // failure is captured by copy, as the reference may be to a temporary that is gone before the
    // click.
    QPushButton* ok = addButton(*buttons, okLabel, [this, failure] {
        // Refusing keeps the form open, so the title can be amended.
        if (!agreesToSubstitutes(titleEdit_->text(), this)) return;
        // store is pure virtual and must not be called from this constructor; by the time of a
        // click the subclass is complete.
        if (!store(storableMarkup(titleEdit_->text())))
            ModalBox(QMessageBox::Information, tr("Katalog"), failure, this).tell();
        accept();
    });
    addCloseAndHelp(*buttons, *this, tr("Abbrechen"), helpTopic);

    auto* rows = new QVBoxLayout(this);
    rows->addLayout(form_);
    rows->addStretch();
    rows->addLayout(buttons);
    ok->setDefault(true);
}

NewCatalogDlg::NewCatalogDlg(QWidget* parent, const ObjectPtr& parentCatalog)
    : EditObjectDlg(parent, tr("Ok"), HelpEngine::kNewCatalog,
                    tr("Der Katalog konnte nicht erzeugt werden.")),
      parentCatalog_(parentCatalog) {
    setWindowTitle(tr("Katalog erzeugen"));
    form().addRow(tr("Basiskatalog:"), new ObjectField(parentCatalog_));
}

// The && and || stop at the first refusal, so nothing is added below a parent that takes no new
// objects, and nothing is reported.
bool NewCatalogDlg::store(const std::string& title) {
    if (!catalogAllowNew(parentCatalog_) || !catalogAdd(parentCatalog_, title)) return false;
    PersonalChanges::stored({parentCatalog_});
    return true;
}

RenameCatalogDlg::RenameCatalogDlg(QWidget* parent, const ObjectPtr& parentCatalog,
                                   const ObjectPtr& catalog)
    : EditObjectDlg(parent, tr("Ändern"), HelpEngine::kRenameCatalog,
                    tr("Der Katalog konnte nicht geändert werden.")),
      catalog_(catalog),
      formerParent_(parentCatalog),
      chosenParent_(parentCatalog),
      parentField_(new ObjectField(parentCatalog)) {
    setWindowTitle(tr("Katalog umbenennen"));
    titleEdit().setText(typedBookText(catalogTitleUTF(catalog_)));
    // With the old title selected, typing replaces it at once; the row below still shows it.
    titleEdit().selectAll();
    form().addRow(tr("Alter Titel:"), new ObjectField(catalog_));
    addCatalogRow(form(), tr("&Basiskatalog:"), parentField_, [this] { chooseCatalog(); });
}

// Renaming comes before moving and stays in force if the move fails. That is why both parents are
// reported before the result of the move is returned, and a false result then still brings up the
// failure message.
bool RenameCatalogDlg::store(const std::string& title) {
    if (!catalogModifyable(catalog_) || !renameCatalog(catalog_, title)) return false;
    const bool moved = moveToChosenParent();
    PersonalChanges::stored({formerParent_, chosenParent_});
    return moved;
}

// True also means that there was nothing to move: no former parent is known, or the chosen one is
// the same. From A to B, the move has to be permitted first and then succeed.
bool RenameCatalogDlg::moveToChosenParent() {
    if (!formerParent_ || isSameObject(formerParent_, chosenParent_)) return true;
    return catalogAllowMoveInto(catalog_, chosenParent_) &&
           moveCatalog(catalog_, formerParent_, chosenParent_);
}

// Only remembers and displays the choice; the catalogue moves when store runs. Cancelling keeps
// the parent chosen before.
void RenameCatalogDlg::chooseCatalog() {
    const ObjectPtr chosen = ChooseCatalog::ask(catalogRoot(catalog_), catalog_, this);
    if (!chosen) return;
    chosenParent_ = chosen;
    parentField_->setObject(chosenParent_);
}
