/*
 * Fills the file, view, extras and help menus with the commands that concern the whole program.
 * The constructor adds them all once, and their functions later act on the window, the global
 * options or the book protocol. A changed text size is stored first and then announced by a
 * signal, while a new network connection has the books read again before the window lists them.
 */
#include "app/window/programcommands.h"

#include <algorithm>

#include <QAction>

#include "app/about/aboutbox.h"
#include "app/help/helpengine.h"
#include "app/network/networkdialogs.h"
#include "app/settings/configurationdialog.h"
#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/registry/booklist.h"
#include "config/network/identificationserver.h"
#include "config/options/kelvooptions.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr int kTextSizeStep = 2;

int textSize() {
    return globalKelvoOptions()->markerOptions.GetTextSize();
}

}  // namespace

// The window's menus must exist by now. The order of calls is the order in the menu, so in
// `kExtras` the network commands stand above the settings.
ProgramCommands::ProgramCommands(KelvoWidget& window) : window_(window) {
    using enum MainMenus::Menu;
    const MainMenus& menus = window.menus();

    menus.addSeparator(kFile);
    // Not every desktop has a standard key for it.
    menus.add(
        kFile, tr("&Beenden"), [&window] { window.close(); }, Qt::CTRL | Qt::Key_Q);

    addTextSizeCommands();
    addNetworkCommands();

    menus.addSeparator(kExtras);
    menus.add(
        kExtras, tr("&Einstellungen …"),
        [&window] { window.slotShowConfigurationDialog(ConfigurationDialog::kAppearancePage); },
        Qt::CTRL | Qt::Key_Comma);

    menus.add(
        kHelp, tr("&Hilfe"), [] { HelpEngine::showHelp(HelpEngine::kWelcome); },
        QKeySequence::HelpContents);
    menus.addSeparator(kHelp);
    menus.add(kHelp, tr("Über &Tolvane"), [&window] { showAboutBox(&window); });
}

void ProgramCommands::addTextSizeCommands() {
    using enum MainMenus::Menu;
    const MainMenus& menus = window_.menus();
    menus.addSeparator(kView);
    menus.add(
        kView, tr("Schrift ver&größern"), [this] { setTextSize(textSize() + kTextSizeStep); },
        QKeySequence::ZoomIn);
    menus.add(
        kView, tr("Schrift ver&kleinern"), [this] { setTextSize(textSize() - kTextSizeStep); },
        QKeySequence::ZoomOut);
    menus.add(
        kView, tr("Normale &Schriftgröße"),
        [this] { setTextSize(databaseFactory()->defTextSize()); }, Qt::CTRL | Qt::Key_0);
}

void ProgramCommands::addNetworkCommands() {
    using enum MainMenus::Menu;
    const MainMenus& menus = window_.menus();
    menus.addSeparator(kExtras);
    // Asked once, while the menus are filled: a later change of this state does not swap the
    // commands. An administrator gets these two and no command to connect.
    if (identifyServer.isNetworkAdmin()) {
        menus.add(kExtras, tr("Als Administrator &identifizieren …"),
                  [this] { identifyAdministrator(&window_); });
        menus.add(kExtras, tr("&Passwort ändern …"),
                  [this] { changeAdministratorPassword(&window_); });
        return;
    }
    QAction* link =
        menus.add(kExtras, tr("Mit &Netzwerk verbinden …"), [this] { connectToNetwork(); });
    const auto enable = [link] { link->setEnabled(!isConnectToNetwork()); };
    // Qt runs slots in the order they were connected, and `add` has already connected the command
    // itself. So this sees the state after the attempt: the action goes grey after a success and
    // stays usable after a failure.
    connect(link, &QAction::triggered, this, enable);
    enable();
}

// Steps that overshoot end at the limit: one below the largest size, a step of 2 goes up by 1. The
// options are set before the signal, because the window rereads its styles on it.
void ProgramCommands::setTextSize(int size) {
    COptionsMarker& options = globalKelvoOptions()->markerOptions;
    options.SetTextSize(
        std::clamp(size, ConfigurationDialog::kSmallestFont, ConfigurationDialog::kLargestFont));
    options.WriteOptions();
    emit textSizeChanged();
}

void ProgramCommands::connectToNetwork() {
    // A false answer leaves the book list and the window as they are.
    if (!connectToNetworkFolder(&window_)) return;
    // Leaving install mode reads the book list again.
    LocalDatabaseProt& protocol = *LocalDatabaseProt::GetProtocol();
    protocol.startInstall();
    protocol.endInstall();
    window_.booksChanged();
}
