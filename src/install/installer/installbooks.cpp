// The sequence of the pages.

#include "install/installer/installbooks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "base/files/fileutils.h"
#include "base/hooks/messagefactory.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"
#include "bookdb/update/install/stagedfiles.h"
#include "config/settings/uisettings.h"
#include "install/dialogs/installbooksdialog.h"
#include "install/installer/installshowlicense.h"
#include "install/installer/installsrcpath.h"
#include "install/installhost.h"
#include "install/installmessages.h"
#include "install/installmode.h"

namespace {

/// The books are created with the process's mask, which keeps others from writing. A data folder
/// that an earlier version left open to every user's writing is closed to others' writing.
void createDataFolder(const std::string& folder) {
    mkdir(folder.c_str(), ACCESSPERMS);  // A failure shows at the first file.
    struct stat status;
    if (::stat(folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & S_IWOTH) != 0)
        ::chmod(folder.c_str(), status.st_mode & ACCESSPERMS & ~S_IWOTH);
}

}  // namespace

InstallBooks::InstallBooks(bool, bool sourcePathGiven, int, DBAdminInterface& admin)
    : admin_(admin), sourcePathGiven_(sourcePathGiven) {
    initMemberVariables();
}

InstallBooks::~InstallBooks() = default;

bool InstallBooks::installNow() {
    static constexpr Direction (InstallBooks::*kSteps[])(Direction) = {
        &InstallBooks::setSourcePathStep, &InstallBooks::readInstallInfoStep,
        &InstallBooks::showLicenceStep,   &InstallBooks::showInstallOptionsStep,
        &InstallBooks::installBookStep,   &InstallBooks::showFinishMessageStep,
    };
    if (!mayChangeBooks()) cancel();

    Direction direction = kForward;
    for (int step = 0; !cancelled_ && step < std::ssize(kSteps); step += direction)
        direction = std::invoke(kSteps[step], this, direction);
    return cancelled_;
}

int InstallBooks::showModalUIDialog() {
    return InstallBooksDialog(InstallHost::current().mainWindow()).execWithInit(this);
}

InstallBooks::Direction InstallBooks::showInstallDialog(DialogLogic& page) {
    const ResultMode result = page.run();
    if (result == kCancel) cancel();
    return result == kBack ? kBackward : kForward;
}

InstallBooks::Direction InstallBooks::setSourcePathStep(Direction) {
    InstallSrcPath page;
    if (!std::exchange(sourcePathGiven_, false)) showInstallDialog(page);
    setSourcePath(page.installSrcPath());
    return kForward;
}

InstallBooks::Direction InstallBooks::readInstallInfoStep(Direction direction) {
    return direction == kForward && readInstallationInfo() ? kForward : kBackward;
}

InstallBooks::Direction InstallBooks::showLicenceStep(Direction direction) {
    const std::string english = fullSourceFileName("LICENCE.LBX");
    const bool inEnglish =
        uiSettings()->getUILanguage() == UILanguage::English && fileExists(english);
    InstallShowLicense page(inEnglish ? english : fullSourceFileName("LIZENZ.LBX"));
    return page.error() ? direction : showInstallDialog(page);
}

InstallBooks::Direction InstallBooks::showInstallOptionsStep(Direction) {
    return showInstallDialog(*options_);
}

InstallBooks::Direction InstallBooks::installBookStep(Direction) {
    const InstallMode mode(admin_);
    admin_.closeAllFileHandles();

    createDataFolder(fullDestinationFileName());
    showInstallDialog(*this);
    if (cancelled_) cleanupAfterCancel();
    return kForward;
}

InstallBooks::Direction InstallBooks::showFinishMessageStep(Direction) {
    const InstallCommand* own = findCommandWithType(InstallCommand::CommandType::FinishMessage);
    if (own && !own->text().empty())
        messageFactory()->InfoMessage(own->text().c_str());
    else
        messageFactory()->InfoMessage(msg::kInstallDone);
    return kForward;
}

bool InstallBooks::message(int messageId, UIMessageBox::ButtonOptions buttons, TextRef path,
                           TextRef secondPath) {
    std::string text;
    formatString(text, messageId, kPathMarks[0], kPathMarks[1]);
    const QString shown = QString::fromStdString(withPaths(text, {path, secondPath}));
    const UIMessageBox::Result answer = UIMessageBox::showText(shown, buttons, UIMessageBox::Error);
    return answer != UIMessageBox::ResultNo && answer != UIMessageBox::ResultCancel;
}
