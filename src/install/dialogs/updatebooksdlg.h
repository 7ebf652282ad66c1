#pragma once

#include "install/dialogs/pagedialog.h"

class QLineEdit;
class QListWidget;
class UpdateBooks;

/// Leads the user through fetching, naming and applying the update file of a book.
class UpdateBooksDlg : public PageDialog {
public:
    explicit UpdateBooksDlg(QWidget* parent);

    /// Accepted when a book was updated.
    int execWithInit(UpdateBooks* logic);

private:
    QLayout* makeSteps();
    void bookSelectionChanged(int row);
    void changeUpdatePath();
    void updateNow();

    UpdateBooks* logic_ = nullptr;
    QListWidget* updateBookList_;
    QLabel* lastUpdateState_;
    QLineEdit* updatePath_ = nullptr;
};
