/*
 * Lets the user choose which optional file groups are copied to the hard disk and checks the
 * choice against the free space. The InstallOptions object holds the state: the boxes are filled
 * from it, a toggle writes back to it, and the space needed is then computed anew from it. The
 * buttons for going back and on store a result mode there, while cancelling leaves the decision to
 * the dialog result.
 */
#include "install/dialogs/installoptionsdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "base/files/freespace.h"
#include "base/files/fullfilename.h"
#include "install/installer/installbooks.h"
#include "viewer/util/qtext.h"

namespace {

constexpr std::int64_t kKilo = 1024;

// Both divisions round down, and the change of unit comes only above 1024 kilobytes: 1,048,576
// bytes give "1024 Kilobyte", 1,049,600 bytes give "1 Megabyte", and 5,767,168 bytes, which are
// 5.5 megabytes, give "5 Megabyte".
QString sizeText(std::int64_t bytes) {
    const std::int64_t kiloBytes = bytes / kKilo;
    return kiloBytes <= kKilo ? QObject::tr("%1 Kilobyte").arg(kiloBytes)
                              : QObject::tr("%1 Megabyte").arg(kiloBytes / kKilo);
}

}  // namespace

InstallOptionsDialog::InstallOptionsDialog(QWidget* parent)
    : PageDialog(parent, tr("Bestand Erweitern"), {496, 314}),
      bookName_(makeValueLabel("bookName_")),
      srcPath_(makeValueLabel("srcPath_")),
      targetPath_(makeValueLabel("targetPath_")),
      fullTextIndex_(new QCheckBox(
          tr("Hilfsdatei für Suche im gesamten Text auf die Festplatte kopieren\n"
             "Installation dieses Indexes ist für schnelle Volltextsuchen erforderlich."),
          this)),
      soundFiles_(new QCheckBox(tr("Mediendaten auf die Festplatte kopieren"), this)),
      pictureFiles_(new QCheckBox(tr("Bilder auf die Festplatte kopieren"), this)),
      spaceRequired_(new QLabel(this)) {
    spaceRequired_->setObjectName("spaceRequired_");

    auto* book = new QGridLayout;
    book->addWidget(new QLabel(tr("Neues Buch:")), 0, 0);
    book->addWidget(bookName_, 0, 1);
    book->addWidget(new QLabel(tr("Quelllaufwerk:")), 1, 0);
    book->addWidget(srcPath_, 1, 1);
    book->addWidget(new QLabel(tr("Ziellaufwerk:")), 2, 0);
    book->addWidget(targetPath_, 2, 1);
    book->setColumnStretch(1, 1);

    auto* space = new QHBoxLayout;
    space->addWidget(new QLabel(tr("benötigter Festplattenspeicher:")));
    space->addWidget(spaceRequired_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(book);
    layout->addSpacing(fontMetrics().height());
    for (QCheckBox* box : {fullTextIndex_, soundFiles_, pictureFiles_})
        layout->addWidget(box);
    layout->addStretch();
    layout->addLayout(space);
    layout->addLayout(makeButtons());
}

// Sets okButton_, which displayMemorySituation() uses, so this has to run in the constructor,
// before execWithInit().
QLayout* InstallOptionsDialog::makeButtons() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(tr("<< &Zurück"), [this] { leave(DialogLogic::kBack); }));
    okButton_ = makeButton(tr("&Weiter >>"), [this] { leave(DialogLogic::kGoOn); });
    okButton_->setDefault(true);
    buttons->addWidget(okButton_);
    buttons->addWidget(makeButton(tr("A&bbrechen"), [this] { reject(); }));
    buttons->addWidget(makeHelpButton(HelpEngine::kAddBooks));
    buttons->addStretch();
    return buttons;
}

int InstallOptionsDialog::execWithInit(InstallOptions* options) {
    options_ = options;
    // A mode stays in the options until it is overwritten. Without this, a kBack from an earlier
    // showing would outweigh a later reject().
    options->setResultMode(DialogLogic::kDialogDecides);
    bookName_->setText(fromLatin1(options->bookInfos().getBookTitle()));
    srcPath_->setText(shownPathText(options->bookInfos().fullSourceFileName()));
    targetPath_->setText(shownPathText(getFullAppFileName("")));
    setAndShowOptionalFilesButton(fullTextIndex_, InstallOptions::kFullTextIndex);
    setAndShowOptionalFilesButton(pictureFiles_, InstallOptions::kPictures);
    setAndShowOptionalFilesButton(soundFiles_, InstallOptions::kMedia);
    displayMemorySituation();
    return exec();
}

// The box is connected only after its state is set, so filling it neither writes back to the
// options nor computes the space. A group without files hides its box but leaves its setting as it
// is.
void InstallOptionsDialog::setAndShowOptionalFilesButton(QCheckBox* box,
                                                         InstallOptions::FileGroups group) {
    box->setHidden(!options_->areGroupFilesPresent(group));
    box->setChecked(options_->isCopyFileGroupToHarddisk(group));
    connect(box, &QCheckBox::toggled, this,
            [this, group](bool checked) { fileGroupOptionChanged(checked, group); });
}

void InstallOptionsDialog::fileGroupOptionChanged(bool checked, InstallOptions::FileGroups group) {
    options_->setCopyFileGroupToHarddisk(group, checked);
    displayMemorySituation();
}

// Free space comes in kilobytes and the total in bytes, hence the division. The comparison goes by
// value even if one side is unsigned. When the files do not fit, the user can't go on until
// unticking a group brings the total down; the space is measured at the path shown as the target.
void InstallOptionsDialog::displayMemorySituation() {
    const std::int64_t total = options_->totalInstallFileSizes();
    const bool fits =
        std::cmp_greater_equal(getFreeDiskSpaceInKiloBytes(getFullAppFileName("")), total / kKilo);
    spaceRequired_->setText(fits ? sizeText(total) : tr("Nicht genug freier Speicherplatz!"));
    okButton_->setEnabled(fits);
}

// The mode must be set before the page closes, because run() reads it as soon as the dialog
// returns and then ignores the 1 from accept().
void InstallOptionsDialog::leave(DialogLogic::ResultMode mode) {
    options_->setResultMode(mode);
    accept();
}
