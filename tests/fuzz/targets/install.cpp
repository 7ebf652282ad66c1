/*
 * Installs a book from a medium in the sandbox whose description comes from the input. The input
 * has two halves: the first becomes KELVO.INF, which the licence reader and the installer both
 * read, and the second is only passed through the placeholder functions. After the installation
 * the library is restored, and the paths that this reports show whether anything was written
 * outside the data folder.
 */
#include <filesystem>

#include "fuzz/library.h"
#include "fuzz/target.h"
#include "install/installer/installbooks.h"
#include "install/installer/installshowlicense.h"
#include "install/installer/placeholders.h"
#include "protocol/localdatabaseprot.h"
#include "support/guitest.h"
#include "support/locations.h"

namespace fuzz {
namespace {

using support::homePath;
using support::readFile;
using support::sandboxPath;
using support::writeFile;

/// The install description of the sample medium, and the description of its book, which has
/// placeholders. The first also stands in for the licence.
class InstallTarget : public Target {
public:
    InstallTarget() {
        std::filesystem::copy(support::buildPath("samples/medium"), medium_);
        // The book list starts empty, and remember() comes after it, so each run installs into a
        // library without books.
        writeFile(Library::dataPath("all_ld.ml"), "");
        library_.remember();

        // A message box would wait for a user for ever. A timer of zero also fires in the box's
        // own event loop and closes it.
        QObject::connect(&escapeKey_, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        escapeKey_.start(0);
    }

    std::vector<std::string> seeds() override {
        const std::string book = readFile(medium_ + "wbfremd.ld");
        return {joined(readFile(medium_ + "KELVO.INF"), book),
                joined("TBuch\nF 5 0;WBFREMD.HIC\nM 0x10 7;WBFREMD.KI\nA 9 4;WBFREMD.KI\nS 1 6\n"
                       "C -4;WBFREMD.LD\nL 40 WBFREMD.LD\nJ 1\nN\nQFertig\n",
                       book),
                "DZweite Diskette\nP\n"};
    }

    void run(std::string_view input) override {
        const auto [description, book] = halvesOf(input);
        writeFile(medium_ + "KELVO.INF", description);
        InstallShowLicense(medium_ + "KELVO.INF").getLicenseText();
        withFullTextIndexLines(withPlaceholderFilled(book, {50, "/opt/data", false}));
        // The flag follows the input's length: 7 bytes give true, 8 give false.
        withPlaceholderFilled(book, {8, "", input.size() % 2 != 0});

        install();
        for (const std::string& path : library_.restore()) {
            // While a message is shown, Qt saves the settings and what it knows about the fonts.
            if (path.starts_with(homePath(".config/")) || path.starts_with(homePath(".cache/")))
                continue;
            require(path.starts_with(Library::dataPath()) || path == medium_ + "KELVO.INF",
                    "an installation writes only into the data folder");
        }
    }

private:
    void install() const {
        const Engine engine;
        LocalDatabaseProt& protocol = *LocalDatabaseProt::GetProtocol();
        InstallBooks installer(false, true, 0, protocol);
        installer.setSourcePath(medium_);
        // Leaving here is only possible before install mode starts, so startInstallMode() is
        // always followed by endInstallMode().
        if (!installer.readInstallationInfo() || !installer.prepareInstall()) return;

        protocol.startInstallMode();
        protocol.closeAllFileHandles();
        int percentage = 0;
        bool textsChanged = false;
        while (installer.continueInstall(&percentage, &textsChanged))
            require(percentage >= 0 && percentage <= 100, "progress is a percentage");
        require(protocol.endInstallMode(), "the books load after an installation");
    }

    // Comes before the timer, which needs a running application.
    support::GuiApplication application_;
    QTimer escapeKey_;
    Library library_;
    const std::string medium_ = sandboxPath("medium/");
};

}  // namespace

std::unique_ptr<Target> makeInstallTarget() {
    return std::make_unique<InstallTarget>();
}

}  // namespace fuzz
