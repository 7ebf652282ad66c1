#pragma once

#include <QMessageBox>
#include <QPointer>

/// A message box with plain text, to be shown once. Its parent may be destroyed, and take it along,
/// while it waits for its answer, which then is no.
class ModalBox {
public:
    ModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text, QWidget* parent);
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;
    ~ModalBox() { delete box_; }

    void tell();

    /// True for OK, false for Cancel.
    bool confirm();

    /// True for "Ja". Qt takes the button for Escape from the roles.
    bool ask(QMessageBox::ButtonRole yesRole = QMessageBox::YesRole,
             QMessageBox::ButtonRole noRole = QMessageBox::NoRole);

    /// For a question about losing something: Return and Escape both answer no.
    bool askCautiously();

private:
    bool isAnsweredWith(QPushButton* defaultButton);

    QPointer<QMessageBox> box_;
};
