/*
 * Runs whole installations from a copy of the sample medium, with a script answering the dialogs,
 * and examines what they leave in the data folder. A test first prepares the medium and the
 * installed books, then queues its answers in the order in which the pages and questions will
 * appear, and only then calls `install`. Where an installation is to fail, the folder's contents
 * are recorded beforehand and must show no difference afterwards.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "base/files/creationmask.h"
#include "base/messages/messageids.h"
#include "config/network/identificationserver.h"
#include "install/installer/installbooks.h"
#include "install/installhost.h"
#include "install/installtest.h"
#include "install/maintenance/uninstallbook.h"
#include "install/maintenance/updatebooks.h"
#include "support/anotheruser.h"
#include "support/endlessfiles.h"

namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr char kSourcePage[] = "Neues Buch installieren";
constexpr char kLicencePage[] = "Lizenzvereinbarung";
constexpr char kOptionsPage[] = "Bestand Erweitern";
constexpr char kCopyPage[] = "Bestand erweitern";
constexpr char kCancelled[] = "Installation abgebrochen";

// Follows links and gives a plain number, to be compared with octal modes.
unsigned permissionsOf(const std::filesystem::path& path) {
    return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

// The fixture is its own `InstallHost`, so that the offer of sound settings is counted instead of
// opening anything.
class Installer : public InstallTest, public InstallHost {
protected:
    void SetUp() override {
        InstallTest::SetUp();
        InstallHost::install(this);
        // Without options, `copy` takes the files directly in the folder but none from subfolders.
        std::filesystem::copy(buildPath("samples/medium"), medium_);
    }

    void offerSoundSettings() override { ++soundOffers_; }

    // The folder is removed between stopping and starting, so that the program starts without its
    // old data.
    void startWithoutBooks() {
        stop();
        std::filesystem::remove_all(dataPath());
        start();
    }

    void addLines(const std::string& lines) {
        writeFile(medium_ + "/KELVO.INF", readFile(medium_ + "/KELVO.INF") + lines);
    }

    // 64 << 20 bytes are the 0x4000000 of the command. `resize_file` sets the length without the
    // test having to write the content. The command spells the name in capitals, unlike the file.
    void addLargeFile() {
        writeFile(medium_ + "/gross.bin", "");
        std::filesystem::resize_file(medium_ + "/gross.bin", 64 << 20);
        addLines("F 0x4000000 0;GROSS.BIN\n");
    }

    DialogScript& chooseFolder(const std::string& folder) {
        // The folder is captured by value because the handler runs only later, during `install`,
        // when the argument may be gone.
        return user.on(kSourcePage, [folder](QDialog& page) {
            page.findChild<QLineEdit*>()->setText(fromPath(folder));
            screenshot(page, "install-source");
            press(page, "Weiter >>");
        });
    }

    DialogScript& goToCopying() {
        return chooseFolder(medium_).on(kLicencePage, "Annehmen").on(kOptionsPage, "Weiter >>");
    }

    /// True when the book was installed.
    static bool install() {
        // `installNow` reports cancelling, hence the negation. `endInstall` must answer false,
        // whichever way the installation ended.
        const bool cancelled = InstallBooks(false, false, 0, protocol()).installNow();
        EXPECT_FALSE(protocol().endInstall()) << "install mode was left on";
        return !cancelled;
    }

    // The boxes stand in the reverse order of the groups, with the full text index first, so the
    // index counts down from it.
    static QCheckBox& box(QDialog& page, InstallOptions::FileGroups group) {
        return *page.findChildren<QCheckBox*>().at(InstallOptions::kFullTextIndex - group);
    }

    const std::string medium_ = sandboxPath("Datenträger");
    int soundOffers_ = 0;
};

TEST_F(Installer, GoesBackAndForthAndLeavesOutAGroup) {
    startWithoutBooks();
    addLargeFile();
    std::vector<int> progress;

    // A folder without a medium brings up a question that names it; "Ja" leads back to the source
    // page.
    chooseFolder(sandboxPath("nirgends")).on("nirgends/DATA", "Ja");
    chooseFolder(medium_).on(kLicencePage, [](QDialog& page) {
        EXPECT_THAT(page.findChild<QPlainTextEdit*>()->toPlainText().toStdString(),
                    HasSubstr("Sie dürfen es auf beliebig vielen Rechnern"));
        screenshot(page, "install-licence");
        press(page, "<< Zurück");
    });
    // The source page still holds the folder after going back, so nothing is typed in again.
    user.on(kSourcePage, "Weiter >>").on(kLicencePage, "Annehmen");
    user.on(kOptionsPage, [](QDialog& page) {
        EXPECT_EQ(labelText(page, "bookName_"), "Kleines Fremdwörterbuch");
        EXPECT_EQ(labelText(page, "spaceRequired_"), "64 Megabyte");
        // Unticked only this once. The page is passed again after going back, and the missing
        // index at the end shows that the choice was kept.
        box(page, InstallOptions::kFullTextIndex).click();
        screenshot(page, "install-options");
        press(page, "<< Zurück");
    });
    user.on(kLicencePage, "Annehmen").on(kOptionsPage, "Weiter >>");
    // Presses nothing, as the page closes by itself when the copying is done. The handler only
    // listens to the progress bar.
    user.on(kCopyPage, [&](QDialog& page) {
        QObject::connect(page.findChild<QProgressBar*>(), &QProgressBar::valueChanged,
                         [&](int value) {
                             progress.push_back(value);
                             if (value < 60) screenshot(page, "install-copying");
                         });
    });
    ASSERT_TRUE(install());

    EXPECT_THAT(prompts.texts(), ElementsAre(loadString(msg::kInstallDone)));
    ASSERT_GT(progress.size(), 1u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(soundOffers_, 1);

    EXPECT_THAT(search("WBFREMD", "Allee"), SizeIs(1));
    EXPECT_FALSE(exists(dataPath("wbfremd.fi")));
    // The line of kind 4 is missing as well: the index lines end with `wbfremd.ka` and the next
    // line follows at once.
    EXPECT_THAT(readFile(dataPath("wbfremd.ld")),
                HasSubstr("\nIwbfremd.ki 1\nIwbfremd.ka 2\nDwbfremd "));
}

TEST_F(Installer, InstallsBooksThatNoOtherUserMayChange) {
    // The installing user's mask, and what the book's files and a new data folder get.
    constexpr struct {
        mode_t mask;
        unsigned file;
        unsigned folder;
    } kCases[] = {{0022, 0644, 0755}, {0077, 0600, 0700}, {0000, 0644, 0755}};
    // New files get 0666 and folders 0777 less the mask. `keepOthersFromWriting` adds 0022 to it,
    // so even a mask of 0000 ends in 0644 and 0755, while the stricter 0077 stays as it is.
    for (const auto& [mask, file, folder] : kCases) {
        SCOPED_TRACE(mask);
        startWithoutBooks();
        // The start may have made the folder again, under the old mask. It has to be the
        // installation that creates it.
        std::filesystem::remove_all(dataPath());
        const mode_t previous = ::umask(mask);
        keepOthersFromWriting();  // As at the program's start.
        goToCopying();
        // The mask belongs to the whole process and is restored before the assertion, which leaves
        // the test when it fails.
        const bool installed = install();
        ::umask(previous);
        ASSERT_TRUE(installed);

        EXPECT_EQ(permissionsOf(dataPath()), folder);
        int books = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataPath())) {
            if (!entry.path().filename().string().starts_with("wbfremd")) continue;
            ++books;
            EXPECT_EQ(permissionsOf(entry.path()), file) << entry.path();
        }
        // Without this the loop would also pass if it had met no file of the book.
        EXPECT_GT(books, 3);
        // Opening for reading succeeds. Changing a file fails because of its own mode, creating
        // one because of the folder's.
        if (mask == 0022 && mayActAsAnotherUser()) {
            EXPECT_EQ(openAsAnotherUser(dataPath("wbfremd.ld"), O_RDONLY), 0);
            EXPECT_EQ(openAsAnotherUser(dataPath("wbfremd.ld"), O_WRONLY), EACCES);
            EXPECT_EQ(openAsAnotherUser(dataPath("new.ld"), O_WRONLY | O_CREAT), EACCES);
        }
    }
}

TEST_F(Installer, ClosesADataFolderOpenToEveryUsersWriting) {
    // As an earlier version left it.
    ::chmod(dataPath().c_str(), 0777);
    goToCopying();
    ASSERT_TRUE(install());
    // Only the bit for other users is checked; what the group may do is left open.
    EXPECT_EQ(permissionsOf(dataPath()) & S_IWOTH, 0u);
}

TEST_F(Installer, ReadsMediaThatWereNotCopiedFromTheMedium) {
    startWithoutBooks();
    chooseFolder(medium_).on(kLicencePage, "Annehmen").on(kOptionsPage, [](QDialog& page) {
        box(page, InstallOptions::kMedia).click();
        press(page, "Weiter >>");
    });
    ASSERT_TRUE(install());

    const Texts hits = search("WBFREMD", "Schall", true);
    ASSERT_THAT(hits, SizeIs(1));
    // The media file stayed behind, and yet the sound must come back byte for byte as the sample
    // has it.
    EXPECT_FALSE(exists(dataPath("wbfremd_med.fsd")));
    EXPECT_EQ(protocol().readFromFileSystem(at(hits[0]), "klang.adp"),
              sampleBook("WBFREMD").source.packedFiles.at("klang.adp"));
}

TEST_F(Installer, GivesTheIdOfARemovedBookToAnother) {
    // The list is replaced while the program is stopped, so that the next start finds the id 32
    // taken by `lex.ld`.
    stop();
    writeFile(dataPath("all_ld.ml"), "32 lex.ld\n");
    start();
    user.on("Bilderlexikon", "Ja");
    ASSERT_EQ(UninstallBook(protocol()).doUninstall({256, 1}), 1);

    goToCopying();
    ASSERT_TRUE(install());
    EXPECT_THAT(search("WBFREMD", "Allee"), SizeIs(1));
}

TEST_F(Installer, CarriesOutTheRarerCommands) {
    const std::string folder = sandboxPath("cd");
    // The description in `Data` must win: if this one were used, `MISSING` would have to be asked
    // for.
    writeFile(folder + "/kel-vo.inf", "F 1 0;MISSING\nP\n");
    // `M` cuts `abcd` down to its first two bytes, whereas the 1 of `F` does not shorten `Teil`.
    // `D` asks for the next medium before `A` appends to the same file, and `C` fills `%51` in the
    // copied `NEU.LD`. The `%s` in the last line must be shown as it stands.
    writeFile(folder + "/Data/kelvo.inf",
              "N CDROM\nF 3 0;WB.LEM\nM 2 0;WB.HIC\nF 1 0;Teil\nDZweite CD\nA 1 0;TEIL\n"
              "F 1 0;NEU.LD\nC 51;NEU.LD\nC 1;FEHLT.TXT\nQ100%s fertig\n");
    writeFile(folder + "/Data/wb.lem", "neu");
    writeFile(folder + "/Data/wb.hic", "abcd");
    writeFile(folder + "/Data/teil", "eins");
    writeFile(folder + "/Data/neu.ld", "I%51\\neu.ki 1\n");
    for (const char* name : {"wb.lem", "wb.mwc", "wb_upd.fi"})
        writeFile(dataPath(name), "alt");
    // Taken after the old files were written, so that replacing or removing them counts as a
    // difference.
    const FolderContents before = contentsOf(dataPath());

    // This medium has no licence, so the options page follows the source page directly.
    chooseFolder(folder).on(kOptionsPage, [](QDialog& page) {
        EXPECT_FALSE(box(page, InstallOptions::kPictures).isVisible());
        press(page, "Weiter >>");
    });
    user.on("Zweite CD", [&](QDialog& question) {
        // Swaps the medium: `eins` has been copied by now, and `zwei` is what gets appended.
        writeFile(folder + "/Data/teil", "zwei");
        // Time for ticks, which must not go on behind the question.
        QTimer::singleShot(50, &question, [&question] { press(question, "OK"); });
    });
    user.on("fehlt.txt", "OK");
    ASSERT_TRUE(install());

    FolderContents after = contentsOf(dataPath());
    // `wb.mwc` and `wb_upd.fi` are named by no command, and yet they must not stay as they were.
    EXPECT_THAT(differences(before, after),
                ElementsAre("neu.ld", "teil", "wb.hic", "wb.lem", "wb.mwc", "wb_upd.fi"));
    EXPECT_EQ(after["wb.lem"], "neu");
    EXPECT_EQ(after["wb.hic"], "ab");
    EXPECT_EQ(after["teil"], "einszwei");
    EXPECT_EQ(after["neu.ld"], "I" + folder + "/neu.ki 1\nI" + folder + "/NEU.FI 4\n");
    EXPECT_THAT(prompts.texts(), testing::Contains("100%s fertig"));
    EXPECT_EQ(soundOffers_, 0);
}

TEST_F(Installer, CancellingLeavesAnInstalledBookWhole) {
    // The medium would replace the first of these files, while the second belongs to the installed
    // edition only. Both must survive a cancelled installation.
    writeFile(medium_ + "/wbfremd.bof", "another edition");
    writeFile(dataPath("wbfremd.lem"), "of the installed edition");
    addLargeFile();
    // The new book is registered ahead of the missing file, so cancelling there must leave no
    // trace of it in the list.
    addLines("L 77 NEU.LD\nF 1 0;FEHLT.BIN\nF 1 0;WB.KI\n");
    const FolderContents before = contentsOf(dataPath());

    // "OK" looks for the file again, so the question comes a second time and is then cancelled.
    goToCopying().on("Datenträger/FEHLT.BIN", "OK").on("FEHLT.BIN", "Cancel").on(kCancelled, "OK");
    EXPECT_FALSE(install());
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());

    // It would open, but cannot be read; and it lies off the medium.
    std::filesystem::create_symlink("/proc/self/mem", medium_ + "/fehlt.bin");
    // Refused straight after the source page, with the offending command in the message, and
    // before the licence is shown.
    chooseFolder(medium_).on("F 1 0;FEHLT.BIN", "OK");
    EXPECT_FALSE(install());
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());
    std::filesystem::remove(medium_ + "/fehlt.bin");
    // An ordinary file, though empty, lets the installation get as far as copying, where the
    // button stops it.
    writeFile(medium_ + "/fehlt.bin", "");

    goToCopying().on(kCopyPage, " Abbrechen ").on(kCancelled, "OK");
    EXPECT_FALSE(install());
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());

    EXPECT_THAT(search("WBFREMD", "Schall", true), SizeIs(1));
    EXPECT_THAT(prompts.boxes, IsEmpty());
}

TEST_F(Installer, GoesOnWhenRoomHasBeenMade) {
    // Two different halves, so that a piece written twice or left out after the interruption would
    // show.
    const std::string bytes = std::string(100'000, 'a') + std::string(100'000, 'b');
    writeFile(medium_ + "/lang.bin", bytes);
    addLines("F 200000 0;LANG.BIN\n");

    // The limit of 150,000 bytes falls into the second half. The first "OK" tries again with the
    // disk still full; only the second question lifts the limit before it answers.
    std::optional<FileSizeLimit> fullDisk(150'000);
    goToCopying().on("nicht mehr genug", "OK").on("nicht mehr genug", [&](QDialog& question) {
        fullDisk.reset();
        press(question, "OK");
    });
    ASSERT_TRUE(install());
    // Compared outside the macro, which would otherwise print 200,000 characters on failure.
    EXPECT_TRUE(readFile(dataPath("lang.bin")) == bytes);
}

TEST_F(Installer, FailsWhenTheBookListCannotBeWritten) {
    addLines("L 77 NEU.LD\n");
    writeFile(medium_ + "/wbfremd.bof", "another edition");
    writeFile(dataPath("wbfremd.lem"), "of the installed edition");
    // Blank lines push the list beyond the limit set below, so that rewriting it must fail. It has
    // to be padded before the limit exists.
    writeFile(dataPath("all_ld.ml"), readFile(dataPath("all_ld.ml")) + std::string(100'000, '\n'));
    const FolderContents before = contentsOf(dataPath());

    const FileSizeLimit fullDisk(100'000);
    goToCopying().on("all_ld.ml", "OK").on(kCancelled, "OK");
    EXPECT_FALSE(install());
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());
    EXPECT_THAT(prompts.boxes, IsEmpty());
}

TEST_F(Installer, WritesNoBookLineThroughALinkThatAnotherUserPutInTheListsPlace) {
    // Another user of a data folder that several may write points the list at a private file.
    startWithoutBooks();
    const std::string victim = homePath("private.txt");
    writeFile(victim, "mine\n");
    // `create_symlink` fails if the name is already taken.
    std::filesystem::remove(dataPath("all_ld.ml"));
    std::filesystem::create_symlink(victim, dataPath("all_ld.ml"));

    goToCopying().on("all_ld.ml", "OK").on(kCancelled, "OK");
    EXPECT_FALSE(install());
    // The list may be neither written through the link nor put in its place: the private file
    // keeps its text and the link is still there.
    EXPECT_EQ(readFile(victim), "mine\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dataPath("all_ld.ml")));
}

TEST_F(Installer, RefusesAMediumBeforeTouchingAnything) {
    writeFile(sandboxPath("x"), "from outside");
    std::filesystem::create_symlink(sandboxPath("x"), medium_ + "/AUSSEN.TXT");
    // The whole program folder is compared, since `../x` would land outside the data folder.
    const FolderContents before = contentsOf(sandboxPath("app"));
    // In turn: a name that leaves the folder, a link that does so under another spelling, a
    // hierarchy that is cut short or comes only after the `L` line, an id that an installed book
    // holds, and an id that is not allowed. Apart from the third, each begins with a valid
    // command, which must not be carried out either.
    const std::pair<const char*, const char*> cases[] = {
        {"F 1 0;WBFREMD.HIC\nF 12 0;../x\n", "F 12 0;../x"},
        {"F 1 0;WBFREMD.HIC\nF 12 0;aussen.txt\n", "F 12 0;aussen.txt"},
        {"M 1 0;WBFREMD.HIC\nL 77 NEU.LD\nF 1 0;WBFREMD.HIC\n", "keine Hierarchiedatei"},
        {"F 1 0;WBFREMD.HIC\nL 31 WBFREMD.LD\n", "vergeben ist:\nKleines Bilderlexikon"},
        {"F 1 0;WBFREMD.HIC\nL 2 WBFREMD.LD\n", "L 2 WBFREMD.LD"},
    };
    for (const auto& [description, message] : cases) {
        writeFile(medium_ + "/KELVO.INF", description);
        chooseFolder(medium_).on(message, "OK");
        EXPECT_FALSE(install());
    }
    EXPECT_THAT(differences(before, contentsOf(sandboxPath("app"))), IsEmpty());
    EXPECT_THAT(prompts.boxes, IsEmpty());
}

TEST_F(Installer, NamesAFolderBeyondLatin1AsItIsCalled) {
    // The emoji lies beyond the 16-bit range and takes two units in a `QString`, so the message
    // must not split it.
    const std::string folder = sandboxPath("Носитель 😀");
    std::filesystem::create_directory(folder);
    // "Nein" ends the installation, where "Ja" would return to the source page.
    chooseFolder(folder).on("Носитель 😀/DATA", "Nein");
    EXPECT_FALSE(install());
}

TEST_F(Installer, TakesADescriptionThatNeverEndsForNone) {
    const FolderContents before = contentsOf(sandboxPath("app"));
    for (const EndlessFile kind : kEndlessFiles) {
        makeEndlessFile(kind, medium_ + "/KELVO.INF");
        // The same question as for a folder without a medium, so the file must have been given up
        // as no description at all.
        chooseFolder(medium_).on("Datenträger/DATA", "Nein");
        EXPECT_FALSE(install()) << nameOf(kind);
    }
    EXPECT_THAT(differences(before, contentsOf(sandboxPath("app"))), IsEmpty());
}

TEST_F(Installer, GoesOnOnlyWhileTheChosenGroupsFit) {
    // 0x10000000000 is 2^40 bytes, a terabyte. Without the pictures 1049599 + 1 = 1049600 bytes
    // remain, exactly 1025 kilobytes, shown as 1 megabyte. Without the media it is one byte less,
    // which rounds down to 1024 kilobytes and is still shown in that unit.
    writeFile(medium_ + "/KELVO.INF", "S 1049599 0\nS 1 6\nS 0x10000000000 7\nS 0x10000000000 8\n");
    chooseFolder(medium_).on(kLicencePage, "Annehmen").on(kOptionsPage, [](QDialog& page) {
        EXPECT_EQ(labelText(page, "spaceRequired_"), "Nicht genug freier Speicherplatz!");
        EXPECT_FALSE(isEnabled(page, "Weiter >>"));
        box(page, InstallOptions::kPictures).click();
        EXPECT_EQ(labelText(page, "spaceRequired_"), "1 Megabyte");
        EXPECT_TRUE(isEnabled(page, "Weiter >>"));
        box(page, InstallOptions::kMedia).click();
        EXPECT_EQ(labelText(page, "spaceRequired_"), "1024 Kilobyte");
        press(page, "<< Zurück");
    });
    user.on(kLicencePage, "Annehmen").on(kOptionsPage, "Abbrechen");
    EXPECT_FALSE(install());
    // The user's open views are left alone, because cancelling came before any copying.
    EXPECT_THAT(callback.calls, testing::Not(testing::Contains("closeAllOpenViews")));
}

TEST_F(Installer, AnAdministratorChangesNothingWithoutThePassword) {
    // The server is dropped before the path changes, so that none set up for the old path is used
    // further.
    identifyServer.reset();
    C_IdentificationServer::setIdentifyPath(sandboxPath("app"));
    writeFile(C_IdentificationServer::passwordFileName(), std::string(64, 'x'));
    ASSERT_TRUE(identifyServer.isNetworkAdmin());
    const FolderContents before = contentsOf(dataPath());

    // One question for each of the three operations below. "OK" is pressed with nothing typed in,
    // so each of them must refuse.
    user.on("Passwort", "OK").on("Passwort", "OK").on("Passwort", "OK");
    EXPECT_FALSE(install());
    EXPECT_EQ(UninstallBook(protocol()).doUninstall({256, 1}), 0);
    EXPECT_FALSE(UpdateBooks::doUpdate(sampleUpdateArchive()));
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());
}

}  // namespace
