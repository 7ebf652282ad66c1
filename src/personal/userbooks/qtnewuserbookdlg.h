#pragma once

#include <string>

#include <QDialog>

#include "personal/userbooks/newuserbooklogic.h"

class QLineEdit;
class QtUserBookListView;

/// Asks for the title, the copyright and the symbol of a new user dictionary. Run it with `exec`,
/// and once it is accepted call `install` or `import`.
class QtNewUserBookDlg : public QDialog, public NewUserBookLogic {
    Q_OBJECT

public:
    explicit QtNewUserBookDlg(QWidget* parent = nullptr);

    /// A null text leaves its field as it is.
    void initUserBook(TextRef title, TextRef copyright, bool editable);

    /// -1 when no symbol is chosen.
    int getUserBookIndex() const;
    std::string getBookTitle() const;
    std::string getBookCopyright() const;

    bool install();
    bool import(TextRef path);

private:
    QLayout* buildButtons();
    void slotOnOk();
    void errorMessage(TextRef text) override;

    QLineEdit* titleEdit_;
    QLineEdit* copyrightEdit_;
    QtUserBookListView* symbols_;
};
