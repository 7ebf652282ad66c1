#pragma once

#include <QTimer>

#include "install/dialogs/pagedialog.h"

class InstallBooks;
class QProgressBar;

/// The page that drives the copying and shows how far it has come. It closes itself at the end.
class InstallBooksDialog : public PageDialog {
public:
    explicit InstallBooksDialog(QWidget* parent);

    int execWithInit(InstallBooks* installer);

    void done(int result) override;

private:
    void doInstall();
    bool copyForOneTick();
    void finish();

    InstallBooks* installer_ = nullptr;
    /// Single shots, so that no tick falls into a message box of the one before.
    QTimer timer_;
    QLabel* sourcePath_;
    QLabel* targetPath_;
    QProgressBar* installProgress_;
    QLabel* installText_;
};
