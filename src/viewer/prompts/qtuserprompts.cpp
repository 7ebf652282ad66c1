/*
 * Shows messages and questions from code that knows only std::string in modal Qt boxes. The
 * Latin-1 calls turn their text into UTF-8 and hand it to the UTF-8 ones, and the delayed calls
 * queue that same path in the event loop, so that a plain message has one place where its box is
 * built. The offer of the settings builds a box of its own.
 */
#include "viewer/prompts/qtuserprompts.h"

#include <QApplication>
#include <QTimer>

#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

constexpr int kFirstSettingsPage = 0;

// A QCoreApplication alone is not enough, since widgets need a QApplication.
bool canShowWidgets() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// tr() reads its key as UTF-8, so a Latin-1 "ü", one byte, has to become two before the lookup.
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

}  // namespace

void QtUserPrompts::setMainWindow(QWidget* window, std::function<void(int)> showSettingsDialog) {
    mainWindow_ = window;
    showSettingsDialog_ = std::move(showSettingsDialog);
}

UserPrompts::Answer QtUserPrompts::showMessage(const std::string& text, const std::string& caption,
                                               Icon icon, Buttons buttons) {
    return showUtf8Message(fromLatin1(text).toStdString(), caption, icon, buttons);
}

UserPrompts::Answer QtUserPrompts::showUtf8Message(const std::string& text,
                                                   const std::string& caption, Icon icon,
                                                   Buttons buttons) {
    if (!canShowWidgets()) return Answer::NotShown;

    // Only the text is UTF-8 here; the caption is still Latin-1.
    ModalBox box(toQt(icon), fromLatin1(caption), QString::fromStdString(text),
                 QApplication::focusWidget());
    if (buttons == Buttons::YesNo) return box.ask() ? Answer::Yes : Answer::No;
    box.tell();
    return Answer::Ok;
}

void QtUserPrompts::tellLater(const std::string& text, const std::string& caption, Icon icon) {
    tellUtf8Later(fromLatin1(text).toStdString(), caption, icon);
}

void QtUserPrompts::tellUtf8Later(const std::string& text, const std::string& caption, Icon icon) {
    if (!canShowWidgets()) return;
    // The strings are captured as copies, since the caller's may be gone when the timer fires.
    // This object has to live until then.
    QTimer::singleShot(0, QCoreApplication::instance(), [this, text, caption, icon] {
        showUtf8Message(text, caption, icon, Buttons::Ok);
    });
}

void QtUserPrompts::offerSettingsDialog(const std::string& question, const std::string& caption) {
    if (!canShowWidgets()) return;

    const bool wanted =
        ModalBox(QMessageBox::Warning, translated(caption), translated(question), mainWindow_)
            .ask(QMessageBox::ActionRole, QMessageBox::ActionRole);
    // The window is tested after the answer, as it may have been destroyed while the box was open.
    if (wanted && mainWindow_ && showSettingsDialog_) showSettingsDialog_(kFirstSettingsPage);
}
