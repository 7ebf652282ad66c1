/*
 * Maps the program's own message kinds and button sets to a ModalBox, and its answer back to a
 * Result. All three show functions end in showText(): a message number is loaded as text, and
 * Latin-1 text becomes a QString on the way.
 */
#include "viewer/widgets/uimessagebox.h"

#include <QApplication>

#include "base/messages/messageids.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

QMessageBox::Icon iconOf(UIMessageBox::MessageType type) {
    switch (type) {
        case UIMessageBox::Error: return QMessageBox::Critical;
        case UIMessageBox::Warning: return QMessageBox::Warning;
        case UIMessageBox::Information:
        case UIMessageBox::Success: return QMessageBox::Information;
        // Reached by Plain, and by numbers outside the enumeration, which its int base allows.
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

UIMessageBox::Result UIMessageBox::show(TextRef text, ButtonOptions buttons, MessageType type) {
    return showText(fromLatin1(text), buttons, type);
}

UIMessageBox::Result UIMessageBox::showText(const QString& text, ButtonOptions buttons,
                                            MessageType type) {
    ModalBox box(iconOf(type), messageText(msg::kProgramName), text, nullptr);
    if (buttons == YesNo) return box.ask() ? ResultYes : ResultNo;
    if (buttons == OkCancel) return box.confirm() ? ResultOk : ResultCancel;
    // tell() gives no answer, so closing the box by Escape also counts as ResultOk.
    box.tell();
    return ResultOk;
}

UIMessageBox::Result UIMessageBox::show(int messageId, ButtonOptions buttons, MessageType type) {
    return show(loadString(messageId), buttons, type);
}

void UIMessageBeep::beep(BeepTypes) {
    QApplication::beep();
}
