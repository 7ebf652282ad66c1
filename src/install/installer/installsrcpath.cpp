/*
 * Holds the folder to install from in memory and writes each change straight through to the
 * profile under the key that the constructor reads, so a later object starts with that folder.
 */
#include "install/installer/installsrcpath.h"

#include "config/settings/profile.h"
#include "install/dialogs/promotioninstalldialog.h"
#include "install/installhost.h"

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kInstallPathKey = "InstallPath";

}  // namespace

InstallSrcPath::InstallSrcPath() : folder_(getProfilePath(kSection, kInstallPathKey)) {}

int InstallSrcPath::showModalUIDialog() {
    return PromotionInstallDialog(InstallHost::current().mainWindow()).execWithInit(this);
}

void InstallSrcPath::setInstallSrcPath(std::string_view folder) {
    folder_ = folder;
    writeProfileString(kSection, kInstallPathKey, folder_);
}
