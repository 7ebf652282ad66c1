/*
 * Shows the user dictionaries in a list and reports the one chosen. The button and the list's
 * browseObject signal both lead to exportBook, which closes the dialog and then emits
 * signalExportUserbook; the export itself is left to the receiver.
 */
#include "personal/userbooks/exportuserbooksdlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/tree/qtanchorlistview.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr QSize kInitialSize(397, 206);

}  // namespace

ExportUserbooksDlg::ExportUserbooksDlg(QWidget* parent)
    : QDialog(parent), books_(new QtAnchorListView) {
    setWindowTitle(tr("Benutzerwörterbuch exportieren"));
    setSizeGripEnabled(true);
    books_->add(LocalDatabaseProt::getUserBooks());

    auto* hint = new QLabel(tr("&Wählen Sie das Buch, das exportiert werden soll:"));
    hint->setBuddy(books_);

    auto* column = new QVBoxLayout;
    column->addStretch();
    QPushButton* ok =
        addButton(*column, tr("&Exportieren"), [this] { exportBook(books_->getCurrentObject()); });
    ok->setDefault(true);
    // Stays disabled until a selection change finds a current book.
    ok->setEnabled(false);
    // The button exports the selected book; Return, or a click as the options have it, the book
    // that the keys or the mouse are on.
    connect(books_, &QListWidget::itemSelectionChanged, ok,
            [this, ok] { ok->setEnabled(static_cast<bool>(books_->getCurrentObject())); });
    connect(books_, &QtAnchorListView::browseObject, this, &ExportUserbooksDlg::exportBook);
    addCloseAndHelp(*column, *this, tr("&Abbrechen"), HelpEngine::kExportUserBook);

    // The grid belongs to the dialog, so the widgets created without a parent become its children
    // and are deleted with it.
    auto* grid = new QGridLayout(this);
    grid->addWidget(hint, 0, 0, 1, 2);
    grid->addWidget(books_, 1, 0);
    grid->addLayout(column, 1, 1);
    // Grows where the layout needs more: a minimum of 420 by 180 would give 420 by 206.
    resize(kInitialSize.expandedTo(minimumSizeHint()));
}

void ExportUserbooksDlg::exportBook(const ObjectPtr& book) {
    // An empty handle leaves the dialog open.
    if (!book) return;
    accept();
    emit signalExportUserbook(book);
}
