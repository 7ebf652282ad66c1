#include "viewer/prompts/qtuserprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int kFirstSettingsPage = 0;

bool canShowWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

QString translated(const std::string& text) {
    return QObject::tr(fromLatin1(text).toUtf8().constData());
}

QMessageBox::Icon toQt(UserPrompts::Icon icon) {
    switch (icon) {
        case UserPrompts::Icon::Information: return QMessageBox::Information;
        case UserPrompts::Icon::Question: return QMessageBox::Question;
        case UserPrompts::Icon::Warning: return QMessageBox::Warning;
        case UserPrompts::Icon::Error: return QMessageBox::Critical;
        case UserPrompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

/// A box whose parent may be destroyed, and take it along, while the box waits for its answer.
class ModalBox {
public:
    ModalBox(UserPrompts::Icon icon, const QString& caption, const QString& text, QWidget* parent)
        : box_(new QMessageBox(toQt(icon), caption, text, QMessageBox::NoButton, parent)) {}
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;
    ~ModalBox() { delete box_; }

    void tell() {
        box_->addButton(QMessageBox::Ok);
        box_->exec();
    }

    /// True for "Ja". Qt takes the button for Escape from the roles.
    bool ask(QMessageBox::ButtonRole yesRole, QMessageBox::ButtonRole noRole) {
        QPushButton* yes = box_->addButton(QObject::tr("&Ja"), yesRole);
        box_->addButton(QObject::tr("&Nein"), noRole);
        box_->setDefaultButton(yes);
        box_->exec();
        return box_ && box_->clickedButton() == yes;
    }

private:
    QPointer<QMessageBox> box_;
};

}  // namespace

void QtUserPrompts::setMainWindow(QWidget* window, std::function<void(int)> showSettingsDialog) {
    mainWindow_ = window;
    showSettingsDialog_ = std::move(showSettingsDialog);
}

UserPrompts::Answer QtUserPrompts::showMessage(const std::string& text, const std::string& caption,
                                               Icon icon, Buttons buttons) {
    if (!canShowWidgets()) return Answer::NotShown;

    ModalBox box(icon, fromLatin1(caption), fromLatin1(text), QApplication::focusWidget());
    if (buttons == Buttons::YesNo)
        return box.ask(QMessageBox::YesRole, QMessageBox::NoRole) ? Answer::Yes : Answer::No;
    box.tell();
    return Answer::Ok;
}

void QtUserPrompts::offerSettingsDialog(const std::string& question, const std::string& caption) {
    if (!canShowWidgets()) return;

    const bool wanted =
        ModalBox(Icon::Warning, translated(caption), translated(question), mainWindow_)
            .ask(QMessageBox::ActionRole, QMessageBox::ActionRole);
    if (wanted && mainWindow_ && showSettingsDialog_) showSettingsDialog_(kFirstSettingsPage);
}
