/*
 * Copies books in short timer ticks, so that the page still reacts to the user between them.
 * execWithInit() takes the installer and starts the first tick; doInstall() copies for one tick
 * and then either starts the timer again or finishes. Both ways out, the end of the copying and
 * the user's cancelling, lead through done(), which stops the timer. The installer is borrowed and
 * has to be set before the page can be rejected.
 */
#include "install/dialogs/installbooksdialog.h"

#include <QDeadlineTimer>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "install/installer/installbooks.h"
#include "install/installhost.h"
#include "viewer/util/qtext.h"

namespace {

// A tick takes 10 ms: most of it for copying, the rest for the user.
constexpr std::chrono::milliseconds kCopyTime{9};
constexpr std::chrono::milliseconds kPause{1};

}  // namespace

InstallBooksDialog::InstallBooksDialog(QWidget* parent)
    : PageDialog(parent, tr("Bestand erweitern"), {501, 147}),
      sourcePath_(makeValueLabel("sourcePath_")),
      targetPath_(makeValueLabel("targetPath_")),
      installProgress_(new QProgressBar(this)),
      installText_(makeValueLabel("installText_")) {
    // A new QProgressBar is in its reset state and has no value yet; 0 makes it start as an empty
    // bar.
    installProgress_->setValue(0);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Quelllaufwerk:")), 0, 0);
    layout->addWidget(sourcePath_, 0, 1);
    layout->addWidget(new QLabel(tr("Ziellaufwerk:")), 1, 0);
    layout->addWidget(targetPath_, 1, 1);
    layout->addWidget(installProgress_, 2, 0, 1, 2);
    layout->addWidget(installText_, 3, 0, 1, 2);
    layout->addWidget(makeButton(tr(" Abbrechen "), [this] { reject(); }), 4, 1,
                      Qt::AlignRight | Qt::AlignBottom);
    layout->setColumnStretch(1, 1);

    timer_.setSingleShot(true);
    timer_.setInterval(kPause);
    connect(&timer_, &QTimer::timeout, this, &InstallBooksDialog::doInstall);
}

int InstallBooksDialog::execWithInit(InstallBooks* installer) {
    installer_ = installer;
    // Although started before exec(), the timer fires only when the event loop of exec() runs, so
    // no copying begins before that.
    if (installer->prepareInstall()) timer_.start();
    return exec();
}

void InstallBooksDialog::done(int result) {
    timer_.stop();
    // reject() ends here too, so the button and closing the window both cancel the installer,
    // while accept() from finish() does not.
    if (result == Rejected) installer_->cancel();
    PageDialog::done(result);
}

void InstallBooksDialog::doInstall() {
    if (copyForOneTick())
        timer_.start();
    else
        finish();
}

/// True while there is more to do.
bool InstallBooksDialog::copyForOneTick() {
    // The deadline is checked only after a step, so a tick makes at least one step, and a long one
    // overruns the 9 ms.
    const QDeadlineTimer tick(kCopyTime, Qt::PreciseTimer);
    int percentage = 0;
    do {
        bool textsChanged = false;
        if (!installer_->continueInstall(&percentage, &textsChanged)) return false;
        if (textsChanged) {
            installText_->setText(fromLatin1(installer_->getStatusText()));
            sourcePath_->setText(shownPathText(installer_->getSourceFileName()));
            targetPath_->setText(shownPathText(installer_->getDestinationFileName()));
        }
    } while (!tick.hasExpired());
    // The bar keeps its default range of 0 to 100, so the percentage fits as it is.
    installProgress_->setValue(percentage);
    return true;
}

void InstallBooksDialog::finish() {
    if (!installer_->canceled()) {
        installProgress_->setValue(installProgress_->maximum());
        // Draws the full bar at once; an ordinary update would wait for the event loop, which
        // accept() is about to end.
        repaint();
    }
    if (installer_->installOptions().areGroupFilesPresent(InstallOptions::kMedia))
        InstallHost::current().offerSoundSettings();
    accept();
}
