#pragma once

#include <QDialog>

#include "objects/core/objectlist.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

/// Shows the remarks on an article, one at a time. Run it with `exec`. It is accepted when the user
/// has been to the remark editor, and so the article may need to be shown anew.
class ShowRemarksDlg : public QDialog {
    Q_OBJECT

public:
    /// Starts with the article's first remark if `remark` is not one of them.
    ShowRemarksDlg(const ObjectPtr& article, const ObjectPtr& remark, QWidget* parent = nullptr);

private:
    void buildWidgets();
    void showRemark(int index);
    void edit();

    ObjectPtr article_;
    ObjectList remarks_;
    int index_ = 0;

    QLabel* labelTitle_ = nullptr;
    QPlainTextEdit* editText_ = nullptr;
    QPushButton* buttonPrev_ = nullptr;
    QPushButton* buttonNext_ = nullptr;
};
