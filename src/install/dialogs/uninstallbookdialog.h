#pragma once

#include "install/dialogs/pagedialog.h"

class QListWidget;
class UninstallBook;

/// Lets the user choose books, and has them removed.
class UninstallBookDialog : public PageDialog {
public:
    explicit UninstallBookDialog(QWidget* parent);

    int execWithInit(UninstallBook* logic);

private:
    void slotSelectionChanged();
    void slotOk();

    UninstallBook* logic_ = nullptr;
    QListWidget* bookList_;
    QPushButton* okButton_;
};
