/*
 * Shows installation errors in a box, given as text or as the id of a message to load, and refuses
 * changes to books, with a reason, when identifyServer does not permit them.
 */
#include "install/installmessages.h"

#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/uimessagebox.h"

void showInstallError(TextRef text) {
    UIMessageBox::show(text, UIMessageBox::Ok, UIMessageBox::Error);
}

void showInstallError(int messageId) {
    showInstallError(loadString(messageId));
}

bool mayChangeBooks() {
    if (identifyServer.isNotNetAdminOrIdentified()) return true;
    showInstallError(
        "Die Bücher einer Netzwerkinstallation lassen sich nur mit dem Passwort des "
        "Administrators ändern."_l1);
    return false;
}
