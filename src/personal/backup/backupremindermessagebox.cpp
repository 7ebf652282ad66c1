/*
 * Shows the backup reminder and keeps the setting that turns it off. The checkbox is the inverse
 * of the stored setting: the constructor loads it and the destructor writes it back, so an
 * untouched box leaves the choice as it was.
 */
#include "personal/backup/backupremindermessagebox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "config/settings/profile.h"
#include "personal/backup/backup.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kWantReminder = "WantBackupReminder";
// Exceeded, not reached: 30 days are not yet due, 31 are.
constexpr int kDaysOfGrace = 30;
constexpr QSize kInitialSize(383, 201);

}  // namespace

BackupReminderMessagebox::BackupReminderMessagebox(QWidget* parent)
    : QDialog(parent),
      neverAgain_(new QCheckBox(tr("Diesen Hinweis in Zukunft nicht mehr anzeigen"))) {
    setWindowTitle(tr("Erinnerung zur Sicherung"));
    neverAgain_->setChecked(!wantReminder());

    auto* label = new QLabel(
        tr("Sie haben Ihre persönlichen Daten schon ein Monat lang nicht mehr gesichert. Es wird "
           "empfohlen, die Daten regelmäßig mit der Export-Funktion zu sichern."));
    label->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label, 1);
    // The checkbox was created without a parent; the layout hands it to the dialog, which then
    // deletes it.
    column->addWidget(neverAgain_);
    column->addWidget(buttons);
    buttons->setFocus();
    resize(kInitialSize.expandedTo(minimumSizeHint()));
}

BackupReminderMessagebox::~BackupReminderMessagebox() {
    // The checkbox still exists here, because child widgets are deleted later, in the base class
    // destructor.
    setWantReminder(!neverAgain_->isChecked());
}

bool BackupReminderMessagebox::wantReminder() {
    // A missing entry counts as wanted.
    return getProfileInt(kSection, kWantReminder, 1) != 0;
}

void BackupReminderMessagebox::setWantReminder(bool wanted) {
    writeProfileInt(kSection, kWantReminder, wanted ? 1 : 0);
}

bool BackupReminderMessagebox::isDue() {
    return wantReminder() && Backup::daysSincePersonalDataModified() > kDaysOfGrace;
}
