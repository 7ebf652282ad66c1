/*
 * Adds buttons to a box that the constructor makes without any, runs it with exec() and compares
 * the clicked button with the one that means yes. Each asking method adds its own buttons, so a
 * box serves for one question.
 */
#include "viewer/widgets/modalbox.h"

#include <QPushButton>

ModalBox::ModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                   QWidget* parent)
    : box_(new QMessageBox(icon, caption, text, QMessageBox::NoButton, parent)) {
    box_->setTextFormat(Qt::PlainText);
}

void ModalBox::tell() {
    isAnsweredWith(box_->addButton(QMessageBox::Ok));
}

bool ModalBox::confirm() {
    QPushButton* ok = box_->addButton(QMessageBox::Ok);
    box_->addButton(QMessageBox::Cancel);
    return isAnsweredWith(ok);
}

bool ModalBox::ask(QMessageBox::ButtonRole yesRole, QMessageBox::ButtonRole noRole) {
    QPushButton* yes = box_->addButton(QObject::tr("&Ja"), yesRole);
    box_->addButton(QObject::tr("&Nein"), noRole);
    return isAnsweredWith(yes);
}

bool ModalBox::askCautiously() {
    const QPushButton* yes = box_->addButton(QObject::tr("&Ja"), QMessageBox::YesRole);
    // isAnsweredWith() would make "Ja" the default, so this method runs the box itself.
    box_->setDefaultButton(box_->addButton(QObject::tr("&Nein"), QMessageBox::NoRole));
    box_->exec();
    return box_ && box_->clickedButton() == yes;
}

bool ModalBox::isAnsweredWith(QPushButton* defaultButton) {
    box_->setDefaultButton(defaultButton);
    box_->exec();
    // exec() runs an event loop in which the box can be deleted; the QPointer is then null and
    // must be tested first.
    return box_ && box_->clickedButton() == defaultButton;
}
