/*
 * Lists the installed books and hands the chosen ones to the UninstallBook logic. execWithInit()
 * stores each book's id in its row, and slotOk() collects the ids of the selected rows into a bit
 * field for the removal. The remove button is enabled only while something is selected.
 */
#include "install/dialogs/uninstallbookdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "install/maintenance/uninstallbook.h"
#include "viewer/util/qtext.h"

namespace {

// A row carries its book's id here, since its position in the list need not equal the id.
constexpr int kBookIdRole = Qt::UserRole;

}  // namespace

UninstallBookDialog::UninstallBookDialog(QWidget* parent)
    : PageDialog(parent, tr("Bestand verkleinern"), {394, 168}),
      bookList_(new QListWidget(this)),
      okButton_(makeButton(tr("&Entfernen"), [this] { slotOk(); })) {
    bookList_->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(bookList_, &QListWidget::itemSelectionChanged, this,
            &UninstallBookDialog::slotSelectionChanged);
    // Nothing is selected at first, and the signal that updates the button comes only with a
    // change.
    okButton_->setEnabled(false);
    okButton_->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(makeButton(tr("&Abbrechen"), [this] { reject(); }));
    buttons->addStretch();
    buttons->addWidget(makeHelpButton(HelpEngine::kRemoveBooks));

    auto* layout = new QGridLayout(this);
    layout->addWidget(
        makeCaption(tr("Wählen Sie die Bücher, die entfernt werden sollen:"), bookList_), 0, 0, 1,
        2);
    layout->addWidget(bookList_, 1, 0);
    layout->addLayout(buttons, 1, 1);
}

int UninstallBookDialog::execWithInit(UninstallBook* logic) {
    logic_ = logic;
    std::string title;
    // getBookInfo() fills id and title for one index after another until it returns false. Each
    // item adds itself to the list, which owns it from then on.
    for (int index = 0, id = 0; logic->getBookInfo(index, id, title); ++index)
        (new QListWidgetItem(fromLatin1(title), bookList_))->setData(kBookIdRole, id);
    return exec();
}

void UninstallBookDialog::slotSelectionChanged() {
    okButton_->setEnabled(!bookList_->selectedItems().isEmpty());
}

void UninstallBookDialog::slotOk() {
    InfiniteBitfield selection = logic_->emptySelection();
    for (const QListWidgetItem* row : bookList_->selectedItems())
        selection.setBit(row->data(kBookIdRole).toInt(), 1);
    // The removal runs before accept(), so the page is still open during it.
    logic_->doUninstall(selection);
    accept();
}
