#include "personal/userbooks/qtnewuserbookdlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/editor/storabletext.h"
#include "viewer/icons/qtuserbooklistview.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

constexpr QSize kInitialSize(440, 280);
constexpr int kSymbolsWidth = 81;

// With books 0 and 3 installed this gives 1, 2 and 4 to 9. It is empty once all ten are taken, and
// it is computed only when the dialog is built.
std::vector<int> freeIndexes() {
    std::vector<int> indexes;
    for (int index = 0; index < NewUserBookLogic::maximumUserBooks(); ++index) {
        if (!NewUserBookLogic::isUserBookInstalled(index)) indexes.push_back(index);
    }
    return indexes;
}

}  // namespace

QtNewUserBookDlg::QtNewUserBookDlg(QWidget* parent)
    : QDialog(parent),
      titleEdit_(new QLineEdit),
      copyrightEdit_(new QLineEdit),
      symbols_(new QtUserBookListView(freeIndexes())) {
    setWindowTitle(tr("Benutzerwörterbuch erstellen"));
    symbols_->setFixedWidth(kSymbolsWidth);
    symbols_->setAccessibleName(tr("Symbol"));  // A list is not read out by its label.

    auto* form = new QFormLayout;
    form->addRow(tr("&Titel:"), titleEdit_);
    form->addRow(tr("&Copyright:"), copyrightEdit_);
    form->addRow(tr("&Symbol:"), symbols_);

    auto* row = new QHBoxLayout(this);
    row->addLayout(form, 1);
    row->addLayout(buildButtons());
    resize(kInitialSize.expandedTo(minimumSizeHint()));
}

QLayout* QtNewUserBookDlg::buildButtons() {
    auto* column = new QVBoxLayout;
    column->addStretch();
    QPushButton* ok = addButton(*column, tr("OK"), [this] { slotOnOk(); });
    ok->setDefault(true);
    // The title starts empty and textChanged fires only on a change, so the button has to be
    // disabled by hand here.
    ok->setEnabled(false);
    connect(titleEdit_, &QLineEdit::textChanged, ok,
            [ok](const QString& title) { ok->setEnabled(!title.isEmpty()); });
    addCloseAndHelp(*column, *this, tr("&Abbrechen"), HelpEngine::kNewUserBook);
    return column;
}

void QtNewUserBookDlg::initUserBook(TextRef title, TextRef copyright, bool editable) {
    // Setting a title that is not empty fires textChanged and so enables OK, even if the field is
    // locked below.
    if (!title.isNull()) titleEdit_->setText(fromLatin1(title));
    if (!copyright.isNull()) copyrightEdit_->setText(fromLatin1(copyright));
    titleEdit_->setEnabled(editable);
    copyrightEdit_->setEnabled(editable);
}

int QtNewUserBookDlg::getUserBookIndex() const {
    return symbols_->getSelectedIcon();
}

std::string QtNewUserBookDlg::getBookTitle() const {
    return toLatin1(storableText(titleEdit_->text()));
}

std::string QtNewUserBookDlg::getBookCopyright() const {
    return toLatin1(storableText(copyrightEdit_->text()));
}

bool QtNewUserBookDlg::install() {
    return installUserBook(getBookTitle(), getBookCopyright(), getUserBookIndex());
}

bool QtNewUserBookDlg::import(TextRef path) {
    return importUserBook(path, getBookTitle(), getBookCopyright(), getUserBookIndex());
}

void QtNewUserBookDlg::slotOnOk() {
    // The book's title and rights notice are kept in Latin-1.
    const QString typed = titleEdit_->text() + copyrightEdit_->text();
    // Both fields are joined so that the user is asked once. Declining leaves the dialog open with
    // the text as typed.
    if (!agreesToLose(charactersBeyondLatin1(typed), this)) return;
    if (verifyInput(getBookTitle(), getBookCopyright(), getUserBookIndex())) accept();
}

void QtNewUserBookDlg::errorMessage(TextRef text) {
    // After accept the dialog is hidden, so a failure in install or import is shown over the
    // parent instead.
    ModalBox(QMessageBox::Information, tr("Benutzerwörterbuch"), fromLatin1(text),
             isVisible() ? this : parentWidget())
        .tell();
}
