#pragma once

#include "install/dialogs/pagedialog.h"

class InstallShowLicense;
class QPlainTextEdit;

/// The page on which the user accepts a book's licence.
class InstallLicenseDialog : public PageDialog {
public:
    explicit InstallLicenseDialog(QWidget* parent);

    int execWithInit(InstallShowLicense* licence);

private:
    void slotBack();

    InstallShowLicense* licence_ = nullptr;
    QPlainTextEdit* licenseText_;
};
