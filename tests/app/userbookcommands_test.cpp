/*
 * Drives the user dictionary, backup and restore menus of the running program through its real
 * dialogs, and checks the result in the hit list, the tabs, the article text and the files on
 * disk. Dialogs are answered by handlers that have to be set up before the command that opens
 * them, so the steps read inside out: the answer first, the command last. Where one dialog leads
 * to another, the handler of the first sets up the next before it presses its button. Several
 * tests end by checking that no prompt was left over, and some quit and start the program again to
 * see what was really stored.
 */
#include <filesystem>
#include <regex>

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTextEdit>

#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "personal/annotations/anchorutils.h"
#include "personal/backup/backup.h"
#include "personal/backup/backupremindermessagebox.h"
#include "personal/catalogs/cataloginfo.h"
#include "support/endlessfiles.h"
#include "support/filedialog.h"
#include "support/filesizelimit.h"
#include "support/programtest.h"

namespace {

using support::chooseNextFile;
using support::onNextDialog;
using support::press;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Compared with the whole text of the message box, not searched for in it. The damaged, the
// oversized and the endless backup all have to end in this same message.
constexpr char kNotRestored[] = "persönliche Daten konnten nicht importiert werden";

// The helpers wrap one menu command each, together with the dialogs it opens, so that a test reads
// as a list of user actions.
class UserBookMenus : public support::ProgramTest {
protected:
    static void chooseSymbol(QDialog& dialog) {
        dialog.findChild<QListWidget*>()->setCurrentRow(0);
        press(dialog, "OK");
    }

    // Nothing is awaited until the returned function runs, so it can be passed as the step that
    // follows a file choice. The text is captured by value because both lambdas outlive this call.
    // A dialog that is no message box makes the cast to a reference throw.
    static std::function<void()> expectMessage(const QString& text) {
        return [text] {
            onNextDialog(
                [text](QDialog& box) { EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), text); });
        };
    }

    void createBook() {
        onNextDialog([](QDialog& dialog) {
            dialog.findChild<QLineEdit*>()->setText("Gärtnerei");
            chooseSymbol(dialog);
        });
        choose("Neues Benutzerwörterbuch");
    }

    // The command also decides which button closes the editor: "Neuer Eintrag" ends with
    // "Erzeugen", any other with "Ändern". The handler captures the arguments by reference, so the
    // editor has to open and close before this method returns.
    void write(const QString& command, const QString& title, const QString& text) {
        onNextDialog([&](QDialog& editor) {
            editor.findChild<QLineEdit*>()->setText(title);
            editor.findChild<QTextEdit*>()->setPlainText(text);
            press(editor, command == "Neuer Eintrag" ? "Erzeugen" : "Ändern");
        });
        choose(command);
    }

    // The file choice is set up before "Ja" is pressed, since that press leads on to the file
    // dialog. Pass a handler as the last argument when a message or question is expected after the
    // file is chosen; the default expects none.
    void restore(
        const std::string& path, std::function<void()> then = [] {}) {
        onNextDialog([&](QDialog& question) {
            chooseNextFile(path, then);
            press(question, "Ja");
        });
        choose("Persönliche Daten wiederherstellen");
    }

    // The text comes back as Latin-1 bytes. Plain ASCII can be compared directly, but a literal
    // with umlauts has to go through toLatin1 first, or its UTF-8 bytes would not match.
    std::string shownText() { return toLatin1(articleText()); }
    // The number is part of the file name: 1 gives datensicherung1.qlb in the user's data folder.
    static std::string safetyCopy(int number) {
        return support::homePath(".tolvane/data/datensicherung" + std::to_string(number) + ".qlb");
    }

    const std::string backup_ = support::sandboxPath("sicherung.qlb");
};

TEST_F(UserBookMenus, OwnTitlesAreShownAsTyped) {
    createBook();
    // Most of these titles hold characters outside Latin-1, and the last one a vertical bar. The
    // first three characters of each are plain ASCII, so the search below brings the list to the
    // right place without depending on the special ones.
    const QString titles[] = {"Dvořák",        "Laut ʃ €",     "Zug – „x“",
                              "Quaste αβγ Ωά", "Haus [ˈhaʊs]", "Rohr | Stab"};
    for (const QString& title : titles) {
        search(title.left(3));
        write("Neuer Eintrag", title, "Text");
        EXPECT_EQ(tabs().tabText(tabs().currentIndex()), title);
        EXPECT_EQ(window().windowTitle(), title + " – Tolvane");
        EXPECT_THAT(hits(), Contains(title));
    }
}

TEST_F(UserBookMenus, WriteChangeExportAndImport) {
    // Before there is a user dictionary, there is nothing to write to or to export.
    for (const char* label : {"Neuer Eintrag", "Eintrag ändern", "Benutzerwörterbuch exportieren"})
        EXPECT_FALSE(command(label)->isEnabled()) << label;

    createBook();
    search("Quitte");
    // The second paragraph is made of characters that a markup could take for its own; they have
    // to reach the article unchanged.
    write("Neuer Eintrag", "Quitte", "gelb\n\n@ \\ { } ~ < & Tür");
    EXPECT_THAT(shownText(), HasSubstr(toLatin1("@ \\ { } ~ < & Tür")));
    EXPECT_THAT(hits(), Contains("Quitte"));
    support::screenshot(window(), "userbook-window");

    write("Eintrag ändern", "Quittenbaum", "duftet");
    EXPECT_THAT(shownText(), HasSubstr("duftet"));
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), "Quittenbaum");
    // Contains compares whole titles, so "Quittenbaum" does not count as "Quitte" and the old
    // title must really be gone.
    EXPECT_THAT(hits(), Not(Contains("Quitte")));

    // The name is typed without an extension, yet the import below reads garten.usl, so the export
    // has to add it.
    onNextDialog([](QDialog& chooser) {
        auto* books = chooser.findChild<QListWidget*>();
        books->setCurrentRow(0);
        chooseNextFile(support::sandboxPath("garten"));
        press(chooser, "Exportieren");
    });
    choose("Benutzerwörterbuch exportieren");
    chooseNextFile(support::sandboxPath("garten.usl"), [] {
        onNextDialog([](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), "Gärtnerei");
            chooseSymbol(dialog);
        });
    });
    choose("Benutzerwörterbuch importieren");
    // The import makes a second dictionary beside the first instead of merging into it, so the
    // same title is listed twice.
    EXPECT_EQ(hits().count("Quittenbaum"), 2);

    // Only the beginning of a header, with no content after it.
    support::writeFile(support::sandboxPath("kaputt.usl"), "Version20:");
    chooseNextFile(support::sandboxPath("kaputt.usl"),
                   expectMessage("Benutzerwörterbuch konnte nicht importiert werden"));
    choose("Benutzerwörterbuch importieren");

    restart();
    // The first dictionary took number 0, so this is the imported copy, read after a restart.
    open("Quittenbaum", "USERBK1");
    EXPECT_THAT(shownText(), HasSubstr("duftet"));
}

TEST_F(UserBookMenus, EveryTabOfAChangedEntryShowsItsNewTitle) {
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");
    choose("Neuer Reiter");
    write("Eintrag ändern", "Quittenbaum", "duftet");
    ASSERT_EQ(tabs().count(), 2);
    // The title is checked before the tab is made current, so a tab in the background has to be
    // renamed without being visited.
    for (int index : {0, 1}) {
        EXPECT_EQ(tabs().tabText(index), "Quittenbaum") << index;
        tabs().setCurrentIndex(index);
        EXPECT_THAT(shownText(), HasSubstr("duftet")) << index;
    }
}

TEST_F(UserBookMenus, AnEntryMayBecomeShorterThanItsMarkersReach) {
    createBook();
    // 13 characters repeated 20 times give 260. The marker ranges run from 16 to 256 and from 240
    // to 256, so both fit this text, while both begin beyond the eight characters of the text that
    // replaces it.
    write("Neuer Eintrag", "Quitte", QString("gelb und süß ").repeated(20));
    for (const char* range : {"0x00000010 0x00000100", "0x000000f0 0x00000100"})
        ASSERT_TRUE(AnchorUtils::createSimpleMarker(tabs().currentEntry(), range, "MARKER0"));

    write("Eintrag ändern", "Quitte", "übergroß");
    // Both markers have to outlive the change, and following either must still show the new text
    // although its range lies past the end.
    const ObjectList markers = AnchorUtils::getArticleAnchors(tabs().currentEntry());
    EXPECT_EQ(markers.count(), 2);
    for (const ObjectPtr& marker : markers) {
        catalogBrowse(marker);
        EXPECT_THAT(shownText(), HasSubstr(toLatin1("übergroß")));
    }
}

TEST_F(UserBookMenus, BackUpAndRestore) {
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");
    chooseNextFile(backup_);
    choose("Persönliche Daten sichern");
    EXPECT_FALSE(Backup::isPersonalDataModified());

    write("Eintrag ändern", "Quitte", "grün und hart");
    choose("Neuer Reiter");
    write("Neuer Eintrag", "Quendel", "Kraut");
    search("Qu");

    const std::string cut = support::sandboxPath("halb.qlb");
    // The first 300 bytes of a real backup: it begins correctly and then breaks off.
    support::writeFile(cut, support::readFile(backup_).substr(0, 300));
    restore(cut, expectMessage(kNotRestored));
    // Room for each of the files, but not for a safety copy of them all.
    {
        // One byte less than the backup itself takes. The limit lasts as long as this object, so
        // the block has to close before the restore that is meant to succeed.
        const support::FileSizeLimit fullDisk(support::readFile(backup_).size() - 1);
        restore(backup_, expectMessage(kNotRestored));
    }
    // Quendel was written after the backup, so finding it shows that neither failed restore
    // replaced the data.
    EXPECT_THAT(hits(), Contains("Quendel"));

    restore(backup_);
    EXPECT_THAT(hits(), Not(Contains("Quendel")));
    // The second tab showed Quendel, which the backup does not hold, so that tab goes and the one
    // with Quitte stays, back at its old text.
    ASSERT_EQ(tabs().count(), 1);
    EXPECT_THAT(shownText(), HasSubstr("gelb"));

    // The successful restore saved the state it replaced. Going back to that copy brings the later
    // text and Quendel again, and is itself preceded by a second copy.
    restore(safetyCopy(1));
    EXPECT_THAT(shownText(), HasSubstr("hart"));
    EXPECT_THAT(hits(), Contains("Quendel"));
    EXPECT_TRUE(support::exists(safetyCopy(2)));
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

// The dictionary laid out by hand, as the format describes a backup, without the personal database
// that every whole backup of this program ends with.
TEST_F(UserBookMenus, AskBeforeRestoringABackupThatMayBeIncomplete) {
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");
    std::string dictionaries = "BACKUP\x1A";
    for (int number = 0; number < 10; ++number) {
        const std::string baseName = "userbk" + std::to_string(number);
        for (const char* extension : {".utf", ".ki", ".ld", ".pco", ".fi"}) {
            const std::string path = support::homePath(".tolvane/data/" + baseName + extension);
            if (!support::exists(path)) continue;
            const std::string content = support::readFile(path);
            // Each file is stored as "FILE", one byte with the length of the bracketed part, that
            // part, and the content. For a userbk0.ld of 57 bytes the part is "(userbk0.ld;57)"
            // and the length byte 15.
            const std::string name =
                '(' + baseName + extension + ';' + std::to_string(content.size()) + ')';
            dictionaries +=
                "FILE" + std::string(1, static_cast<char>(name.size())) + name + content;
        }
    }
    // Files that do not exist are skipped above, so this makes sure that at least one was packed.
    ASSERT_NE(dictionaries.find("(userbk"), std::string::npos);
    support::writeFile(backup_, dictionaries);
    // Written after the files were read, so this entry tells the present state from the backed up
    // one.
    write("Neuer Eintrag", "Quendel", "Kraut");

    const auto restoreAnswering = [this](const QString& answer) {
        restore(backup_, [answer] {
            onNextDialog([answer](QDialog& box) {
                EXPECT_THAT(dynamic_cast<QMessageBox&>(box).text().toStdString(),
                            HasSubstr("möglicherweise keine vollständige Sicherung"));
                support::screenshot(box, "incomplete-backup");
                press(box, answer);
            });
        });
        search("Qu");
    };
    // Declining has to leave everything as it was, which includes making no safety copy.
    restoreAnswering("Nein");
    EXPECT_THAT(hits(), Contains("Quendel"));
    EXPECT_FALSE(support::exists(safetyCopy(1)));

    restoreAnswering("Ja");
    EXPECT_THAT(hits(), Contains("Quitte"));
    EXPECT_THAT(hits(), Not(Contains("Quendel")));
    EXPECT_TRUE(support::exists(safetyCopy(1)));
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

// One question, about the file that is written. The desktop's file dialog asks only about the name
// as it was typed, and Qt's own would ask about a file of that name, which the backup leaves alone.
TEST_F(UserBookMenus, AsksOnceBeforeABackupReplacesAFile) {
    const auto backUpAnswering = [this](const std::string& typedName, const QString& answer) {
        chooseNextFile(typedName, [answer] {
            onNextDialog([answer](QDialog& box) {
                EXPECT_THAT(dynamic_cast<QMessageBox&>(box).text().toStdString(),
                            HasSubstr("sicherung.qlb"));
                press(box, answer);
            });
        });
        choose("Persönliche Daten sichern");
    };
    const std::string bare = support::sandboxPath("sicherung");
    support::writeFile(backup_, "precious");
    // Both spellings lead to the same file, sicherung.qlb, so both have to ask about it.
    for (const std::string& typedName : {bare, backup_})
        backUpAnswering(typedName, "Nein");
    EXPECT_EQ(support::readFile(backup_), "precious");
    EXPECT_FALSE(support::exists(bare));

    // Now a file of the bare name exists too. The question must still name sicherung.qlb, and
    // after "Ja" only that file may change.
    support::writeFile(bare, "other");
    backUpAnswering(bare, "Nein");
    EXPECT_EQ(support::readFile(backup_), "precious");
    backUpAnswering(bare, "Ja");
    EXPECT_TRUE(Backup::isRestorable(backup_));
    EXPECT_EQ(support::readFile(bare), "other");
}

// Both commands have to give up with their usual message instead of reading on without end.
TEST_F(UserBookMenus, RestoreAndImportRefuseFilesThatNeverEnd) {
    const std::string path = support::sandboxPath("endlos");
    for (const support::EndlessFile kind : support::kEndlessFiles) {
        support::makeEndlessFile(kind, path);
        restore(path, expectMessage(kNotRestored));
        chooseNextFile(path, expectMessage("Benutzerwörterbuch konnte nicht importiert werden"));
        choose("Benutzerwörterbuch importieren");
    }
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

TEST_F(UserBookMenus, EachUserOfADataDirectoryKeepsDictionariesOfTheirOwn) {
    const std::string folder = getDatabasePath();
    // The order matters: the program quits under the old home, and the settings are opened for the
    // new one before the shared folder is written into them. Clearing the boxes lets the checks
    // that follow see only the prompts of this start.
    const auto startAs = [&](const std::string& home) {
        quit();
        setenv("HOME", home.c_str(), 1);
        support::makeFolder(home + "/.tolvane");
        initSettings(home + "/.tolvane", "tolvane");
        writeProfileString("database", "host", folder);
        prompts.boxes.clear();
        ASSERT_TRUE(start());
    };
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");

    startAs(support::sandboxPath("zweite"));
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
    search("Qu");
    EXPECT_THAT(hits(), Not(Contains("Quitte")));
    createBook();
    write("Neuer Eintrag", "Quendel", "Kraut");

    startAs(support::homePath());
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
    search("Qu");
    EXPECT_THAT(hits(), Contains("Quitte"));
    EXPECT_THAT(hits(), Not(Contains("Quendel")));
    // Removes the first user's dictionary. The second user must still find Quendel afterwards, and
    // the first must start without a prompt.
    ASSERT_TRUE(LocalDatabaseProt::GetProtocol()->removeBook("USERBK0"));

    startAs(support::sandboxPath("zweite"));
    search("Qu");
    EXPECT_THAT(hits(), Contains("Quendel"));
    startAs(support::homePath());
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

// The list of books belongs to the data directory, the dictionaries to the user's folder: a library
// copied or installed afresh on another machine names none of them.
TEST_F(UserBookMenus, DictionariesAndTheirNotesComeAlongToADataDirectoryThatDoesNotListThem) {
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");
    onNextDialog([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("title")->setEditText("Obst");
        press(dialog, "Einfügen");
    });
    choose("Lesezeichen");
    quit();

    const std::string moved = support::sandboxPath("neue Bibliothek");
    std::filesystem::copy(getDatabasePath(), moved, std::filesystem::copy_options::recursive);
    const std::string list = moved + "/data/all_ld.ml";
    // One newline is put back for the two that the pattern takes, so the lines before and after
    // stay separate.
    const std::string unlisted =
        std::regex_replace(support::readFile(list), std::regex("\n10 userbk0\\.LD\n"), "\n");
    // Had the pattern matched nothing, the dictionary would still be listed and the test would
    // prove nothing.
    ASSERT_NE(unlisted, support::readFile(list));
    support::writeFile(list, unlisted);
    writeProfileString("database", "host", moved);

    ASSERT_TRUE(start());
    // The start has to find the dictionary without adding it to the library's list.
    EXPECT_EQ(support::readFile(list), unlisted);
    search("Qu");
    EXPECT_THAT(hits(), Contains("Quitte"));
    open("Quitte");
    EXPECT_THAT(shownText(), HasSubstr("gelb"));
    const ObjectList notes = AnchorUtils::getArticleAnchors(tabs().currentEntry());
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(plainBookText(objectTitle(notes[0])), "Obst");
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

TEST_F(UserBookMenus, RemindUntilThatIsSwitchedOff) {
    writeProfileString("Settings", "oldestPersonalChangeDate", "1.1.2020");
    QString reminder;
    onNextDialog([&](QDialog& dialog) { reminder = dialog.windowTitle(); });
    // Sends the signal by hand instead of starting again. The title is read right after it, so the
    // dialog has to come and go within this line; without one the string stays empty and the check
    // fails.
    emit window().started();
    EXPECT_EQ(reminder, "Erinnerung zur Sicherung");

    onNextDialog([](QDialog& settings) {
        settings.findChild<QTabWidget*>()->setCurrentIndex(3);
        support::screenshot(settings, "settings-reminder");
        press(settings, "Nach 30 Tagen an die Sicherung erinnern");
        press(settings, "OK");
    });
    choose("Einstellungen");
    EXPECT_FALSE(BackupReminderMessagebox::isDue());
}

TEST_F(UserBookMenus, FollowTheRightsAndTheEdition) {
    const char* const changes[] = {"Neues Benutzerwörterbuch", "Benutzerwörterbuch importieren",
                                   "Persönliche Daten sichern",
                                   "Persönliche Daten wiederherstellen"};
    const std::string folder = getDatabasePath();
    support::writeFile(folder + "/KELVO.LC", std::string(40, '\0'));
    writeProfileInt("Settings", "DefaultIdentification", 0);
    restart();
    for (const char* label : changes)
        EXPECT_FALSE(command(label)->isEnabled()) << label;

    ASSERT_TRUE(identifyServer.changePassword("geheim") && identifyServer.identify("geheim"));
    createBook();
    write("Neuer Eintrag", "Quitte", "gelb");
    // The identification does not last beyond the restart: the entry can still be read, but no
    // longer changed.
    restart();
    EXPECT_THAT(shownText(), HasSubstr("gelb"));
    EXPECT_FALSE(command("Neuer Eintrag")->isEnabled());
    EXPECT_FALSE(command("Eintrag ändern")->isEnabled());

    // Without this file the commands are missing from the menus altogether, whereas lacking rights
    // only disabled them.
    std::remove((folder + "/tvres.dat").c_str());
    restart();
    for (const char* label : changes)
        EXPECT_EQ(command(label), nullptr) << label;
}

}  // namespace
