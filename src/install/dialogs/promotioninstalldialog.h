#pragma once

#include <vector>

#include "install/dialogs/pagedialog.h"
#include "install/news/offers.h"

class InstallSrcPath;
class QGroupBox;
class QLineEdit;
class QTextBrowser;

/// The installer's first page. It asks for the folder of the medium, and above that offers the
/// titles that are not installed yet.
class PromotionInstallDialog : public PageDialog {
public:
    explicit PromotionInstallDialog(QWidget* parent);

    /// True when the user goes on; `source` has the folder then.
    bool execWithInit(InstallSrcPath* source);

    /// Adds the offers of an offers file, except for installed books, and answers their number.
    int parse(const std::string& text);

private:
    QWidget* makeOfferControls();
    QWidget* makePictureArea();
    QWidget* makeSourceField();
    QLayout* makeButtons();

    /// Shows the offer that is nearest to the index.
    void setPromoEntry(int index);
    void slotDoBrowse();
    void slotOkButton();
    void slotCancelButton();

    InstallSrcPath* source_ = nullptr;
    std::vector<XMLEntry> entries_;
    int current_ = 0;

    QGroupBox* offers_ = nullptr;
    QPushButton* bookFirst_ = nullptr;
    QPushButton* bookPrev_ = nullptr;
    QPushButton* bookNext_ = nullptr;
    QPushButton* bookLast_ = nullptr;
    QPushButton* orderOnline_ = nullptr;
    QTextBrowser* promoBitmap_ = nullptr;
    QLineEdit* srcPath_ = nullptr;
};
