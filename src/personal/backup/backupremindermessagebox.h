#pragma once

#include <QDialog>

class QCheckBox;

/// Tells the user that a backup is overdue, and offers never to do so again.
class BackupReminderMessagebox : public QDialog {
    Q_OBJECT

public:
    explicit BackupReminderMessagebox(QWidget* parent = nullptr);

    /// Stores the user's choice, however the dialog was closed.
    ~BackupReminderMessagebox() override;

    static bool wantReminder();
    static void setWantReminder(bool wanted);

    /// Whether it is wanted, and a change has waited for its backup for more than 30 days.
    static bool isDue();

private:
    QCheckBox* neverAgain_;
};
