#include "personal/userbooks/newuserbooklogic.h"

#include "base/files/fileutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "install/maintenance/uninstallbook.h"
#include "personal/backup/backup.h"
#include "personal/backup/personalfiles.h"
#include "personal/userbooks/bookexport.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"

namespace {

/// A dictionary that did not load, as one that has lost its description, still has its entries.
bool saveForgottenBook(int index) {
    const std::string name = LocalDatabaseProt::newUserbookName(index);
    return !fileExists(personalFilePath(name, "utf")) || Backup::makeSafetyCopy();
}

}  // namespace

bool NewUserBookLogic::isUserBookInstalled(int index) {
    return LocalDatabaseProt::isUserBookInstalled(index);
}

bool NewUserBookLogic::isUserBookUninstalled(int index) {
    return UninstallBook::uninstalledUserbooks[index] != 0;
}

bool NewUserBookLogic::verifyInput(TextRef title, TextRef /*copyright*/, int index) {
    if (ascii::trimmed(title).empty()) {
        errorMessage("Sie müssen einen Buchtitel angeben."_l1);
    } else if (index < 0 || index >= maximumUserBooks()) {
        errorMessage("Sie müssen ein Buchsymbol auswählen."_l1);
    } else if (isUserBookUninstalled(index)) {
        errorMessage(
            "Dieses Buch wurde deinstalliert. Wenn Sie es neu erzeugen wollen, müssen Sie vorher "
            "das Programm beenden und wieder starten."_l1);
    } else {
        return true;
    }
    return false;
}

bool NewUserBookLogic::installUserBook(TextRef title, TextRef copyright, int index) {
    return verifyInput(title, copyright, index) && createInInstallMode(index, [&] {
               return LocalDatabaseProt::createUserBook(title, copyright, index, false);
           });
}

bool NewUserBookLogic::importUserBook(TextRef path, TextRef title, TextRef copyright, int index) {
    return verifyInput(title, copyright, index) && createInInstallMode(index, [&] {
               return BookExport::importBook(path, index, title, copyright);
           });
}

bool NewUserBookLogic::createInInstallMode(int index, const std::function<bool()>& create) {
    LocalDatabaseProt* protocol = LocalDatabaseProt::GetProtocol();
    // The books are closed for the creation and opened again. Without the personal folder, which
    // may have been moved away, the notes and dictionaries in it would stay closed until the next
    // start, and the desk would be saved without them.
    bool created = protocol && identifyServer.isNotNetAdminOrIdentified() &&
                   !isUserBookInstalled(index) && isDirectory(getWritePath()) &&
                   saveForgottenBook(index);
    if (created) {
        created = protocol->startInstall() && create();
        protocol->endInstall();
    }

    // Only now, as the books must not stay closed while a message waits for its answer.
    if (!created) {
        errorMessage(
            "Das Benutzerwörterbuch konnte nicht erzeugt werden.\nStellen Sie sicher, dass Sie auf "
            "das Verzeichnis, in dem die Tolvane installiert ist,\nalle Zugriffsrechte "
            "besitzen."_l1);
    }
    return created;
}
