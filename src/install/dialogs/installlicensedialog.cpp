/*
 * Shows the licence text and turns the user's three ways out into a result. Accepting and
 * declining only close the page with 1 or 0, while going back has to leave its mode in the logic
 * object first, since the dialog result has no value of its own for it.
 */
#include "install/dialogs/installlicensedialog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "install/installer/installshowlicense.h"
#include "viewer/util/qtext.h"

InstallLicenseDialog::InstallLicenseDialog(QWidget* parent)
    : PageDialog(parent, tr("Lizenzvereinbarung"), {478, 473}),
      licenseText_(new QPlainTextEdit(this)) {
    licenseText_->setReadOnly(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(tr("<< &Zurück"), [this] { slotBack(); }));
    QPushButton* okButton = makeButton(tr("A&nnehmen"), [this] { accept(); });
    buttons->addWidget(okButton);
    buttons->addWidget(makeButton(tr("A&blehnen"), [this] { reject(); }));
    buttons->addWidget(makeHelpButton(HelpEngine::kAddBooks));
    okButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(licenseText_);
    layout->addLayout(buttons);
}

int InstallLicenseDialog::execWithInit(InstallShowLicense* licence) {
    licence_ = licence;
    licenseText_->setPlainText(fromLatin1(licence->getLicenseText()));
    return exec();
}

// DialogLogic::run() prefers a mode that has been set to the dialog result, so the 1 from accept()
// does not count as going on here.
void InstallLicenseDialog::slotBack() {
    licence_->setResultMode(DialogLogic::kBack);
    accept();
}
