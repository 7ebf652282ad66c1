/*
 * Drives the pages that remove and update books through scripted dialogs, and checks what is left
 * in the data folder, the catalogue and the profile. A test queues its dialog steps on user first
 * and then starts the action, which meets them while it runs. Changes on disk are found by
 * comparing two results of contentsOf(dataPath()) with differences(). The list all_ld.ml tells the
 * engine which books there are, so several tests rewrite it and call restart() before they look at
 * the effect.
 */
#include <QListWidget>
#include <QTest>

#include "facade/databasesearchinterface.h"
#include "facade/objects/entrytext.h"
#include "install/installtest.h"
#include "install/maintenance/uninstallbook.h"
#include "install/maintenance/updatebooks.h"

namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

constexpr char kRemovalPage[] = "Bestand verkleinern";
constexpr char kUpdatePage[] = "Internetaktualisierung";

class Removal : public InstallTest {
protected:
    // The titles are captured by value because the step runs later, when choose() has long
    // returned. Returning the script lets a test chain the answers to the questions that follow
    // the page.
    DialogScript& choose(const QStringList& titles) {
        return user.on(kRemovalPage, [titles](QDialog& page) {
            EXPECT_FALSE(isEnabled(page, "Entfernen"));
            const auto* list = page.findChild<QListWidget*>();
            // Case has to count: with it "Wörterbuch" does not match "Fremdwörterbuch", whose w is
            // small. Each title must match an entry, since at(0) needs a result that is not empty.
            for (const QString& title : titles)
                list->findItems(title, Qt::MatchContains | Qt::MatchCaseSensitive)
                    .at(0)
                    ->setSelected(true);
            screenshot(page, "uninstall");
            press(page, "Entfernen");
        });
    }

    // A removal that stays incomplete is expected to end with kGoOn too, as the test with the
    // missing list shows.
    static void run() { EXPECT_EQ(UninstallBook(protocol()).run(), DialogLogic::kGoOn); }
};

TEST_F(Removal, TakesTwoNeighboursWithTheirAnnotationsAndNothingElse) {
    addAnchor(CollectionType::BOOKMARK, entryId("WB", "Haus"), "geht");
    addAnchor(CollectionType::BOOKMARK, entryId("WBFREMD", "Allee"), "geht auch");
    const std::string kept =
        addAnchor(CollectionType::BOOKMARK, entryId("LEX", "Kammerton"), "bleibt");
    FolderContents expected = contentsOf(dataPath());
    // The books' own files, and their icons.
    std::erase_if(expected, [](const auto& file) {
        // The prefix covers both books, as "wbfremd" also starts with "wb". The icons have the
        // book's name near their end and need conditions of their own.
        const std::string& name = file.first;
        return name.starts_with("wb") || name.ends_with("_WB_a.bmp") ||
               name.ends_with("_WBFREMD_a.bmp");
    });
    // The book that stays keeps its number 31, although 30 and 32 around it go.
    expected["all_ld.ml"] = "31 lex.ld\n";

    choose({"Wörterbuch", "Fremdwörterbuch", "Bilderlexikon"});
    // Bilderlexikon was selected as well, but "Nein" to its question keeps it: selecting a book
    // does not remove it yet.
    user.on("Bilderlexikon", "Nein").on("Wörterbuch", "Ja").on("Fremdwörterbuch", "Ja");
    run();

    EXPECT_THAT(callback.calls, testing::Contains("closeAllOpenViews"));
    EXPECT_THAT(protocol().getBookObjects(), ElementsAre(Key("LEX")));
    EXPECT_THAT(differences(expected, contentsOf(dataPath())), IsEmpty());
    restart();
    EXPECT_THAT(childrenOf(catalogue(CollectionType::BOOKMARK)), ElementsAre(kept));
}

TEST_F(Removal, TakesUserBooksAndHighIdsAndReportsAFailure) {
    // LEX is left out here, so WB alone must remain at the end. The number 300 does not fit into
    // one byte; cut to that width it would become 44.
    writeFile(dataPath("all_ld.ml"), "30 wb.ld\n300 wbfremd.ld\n");
    restart();
    addUserBook(3);
    choose({"Eigenes", "Fremdwörterbuch"}).on("Eigenes", "Ja").on("Fremdwörterbuch", "Ja");
    run();
    EXPECT_TRUE(UninstallBook::uninstalledUserbooks[3]);
    EXPECT_THAT(protocol().getBookObjects(), ElementsAre(Key("WB")));

    // With the list gone beforehand, the removal has to tell the user that it is incomplete.
    ASSERT_TRUE(std::filesystem::remove(dataPath("all_ld.ml")));
    choose({"Wörterbuch"}).on("Wörterbuch", "Ja").on("nicht vollständig entfernt", "OK");
    run();
}

// As after a removal cut short, or personal data restored from before one.
TEST_F(Removal, LeavesANoteOfABookThatIsGoneToSaySoAndToLeadBackOnceItIsThere) {
    const std::string note =
        addAnchor(CollectionType::BOOKMARK, entryId("WBFREMD", "Allee"), "Weg");
    const std::string books = readFile(dataPath("all_ld.ml"));
    // Takes WBFREMD out of the list, while its note stays in the personal data.
    writeFile(dataPath("all_ld.ml"), "30 wb.ld\n31 lex.ld\n");
    restart();

    EXPECT_THAT(childrenOf(catalogue(CollectionType::BOOKMARK)), ElementsAre(note));
    EXPECT_FALSE(DatabaseSearchInterface::browse(at(note)));
    EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("nicht installiert")));

    writeFile(dataPath("all_ld.ml"), books);
    restart();
    // The same note is found on the entry again, so its target survived the time without the book.
    EXPECT_THAT(anchorsOf(entryId("WBFREMD", "Allee")), ElementsAre(note));
}

class Update : public InstallTest {
protected:
    static QLineEdit& path(QDialog& page) { return *page.findChild<QLineEdit*>(); }
    // Searches anew on each call, because an update can give the entry another id.
    static std::string textOfMouse() { return objectText(at(search("WB", "Maus").at(0))); }
};

TEST_F(Update, ChangesAnEntryAndAsksBeforeASecondTime) {
    writeProfileString("Settings", "LastUpdatePath", buildPath("samples/updates/old.bup"));
    ASSERT_THAT(textOfMouse(), testing::Not(HasSubstr("Zeiger")));

    user.on(kUpdatePage, [](QDialog& page) {
        EXPECT_EQ(labelText(page, "lastUpdateState_"),
                  "---- das Buch wurde noch nie aktualisiert ----");
        // The stored path names old.bup, yet the page is expected to propose the sample archive.
        EXPECT_EQ(toPath(path(page).text()), sampleUpdateArchive());
        screenshot(page, "update");
        // The path must also be accepted with "file:" in front of it.
        path(page).setText("file:" + path(page).text());
        press(page, "Aktualisieren");
    });
    user.on("erfolgreich", "OK");
    EXPECT_EQ(UpdateBooks().run(), DialogLogic::kGoOn);
    EXPECT_THAT(textOfMouse(), HasSubstr("Zeiger"));

    // Taken after the first update, so that declining the second one can be shown to change no
    // file.
    const FolderContents updated = contentsOf(dataPath());
    user.on(kUpdatePage, [&](QDialog& page) {
        EXPECT_EQ(labelText(page, "lastUpdateState_"), "1. 3. 2026");
        // The first press meets "Nein" and leaves the page open; the second meets "Ja" and updates
        // again.
        press(page, "Aktualisieren");
        EXPECT_THAT(differences(updated, contentsOf(dataPath())), IsEmpty());
        press(page, "Aktualisieren");
    });
    user.on("bereits durchgeführt", "Nein").on("bereits durchgeführt", "Ja");
    user.on("erfolgreich", "OK");
    EXPECT_EQ(UpdateBooks().run(), DialogLogic::kGoOn);
    EXPECT_THAT(textOfMouse(), HasSubstr("Zeiger"));
}

TEST_F(Update, KeepsTheNotesOnAChangedEntryWithIt) {
    const std::string mouse = entryId("WB", "Maus");
    const Texts onMouse = {addAnchor(CollectionType::BOOKMARK, mouse, "Tier"),
                           addRemark(mouse, "Gerät", "fehlt noch")};
    const std::string onHouse = addAnchor(CollectionType::BOOKMARK, entryId("WB", "Haus"), "Bau");

    // updateBook() works without the page but still reports its success in a dialog, so the answer
    // must be queued before the call.
    user.on("erfolgreich", "OK");
    ASSERT_TRUE(UpdateBooks().updateBook(sampleUpdateArchive()));
    restart();

    const std::string changed = search("WB", "Maus").at(0);
    // Without a new id the checks below would prove nothing about notes that move along.
    ASSERT_NE(changed, mouse);
    EXPECT_THAT(anchorsOf(changed), testing::UnorderedElementsAreArray(onMouse));
    EXPECT_THAT(anchorsOf(search("WB", "Haus").at(0)), ElementsAre(onHouse));
    // Follows the source stored in the note itself, which must lead to the new text and not to the
    // old id.
    EXPECT_THAT(objectText(makeObjectById(at(onMouse[0])->Src())), HasSubstr("Zeiger"));
}

TEST_F(Update, FollowsTheKeyboardToAnotherBook) {
    const NotingBrowser browser;
    user.on(kUpdatePage, [&](QDialog& page) {
        QTest::keyClick(page.findChild<QListWidget*>(), Qt::Key_Down);
        EXPECT_EQ(path(page).text(), "LEX.bup");
        press(page, "Aktualisierungsdatei holen");
        // Reading the address waits for the browser to start, so it has to come after the press.
        EXPECT_EQ(browser.address(), "https://example.org/lexikon/aktuell");
        expectCancelledBrowsingToKeepThePath(page, "Durchsuchen ...");
        press(page, "Abbrechen");
    });
    EXPECT_EQ(UpdateBooks().run(), DialogLogic::kCancel);
    // The browsing check typed "/media/cdrom" last, but the path of the chosen book is what is
    // stored, in spite of the cancelled page.
    EXPECT_EQ(getProfileString("Settings", "LastUpdatePath"), "LEX.bup");
}

TEST_F(Update, IsRefusedForABookThatIsNotInstalled) {
    // A book is installed here, but none that can be updated, which is what
    // updatableBooksPresent() has to tell apart.
    writeFile(dataPath("all_ld.ml"), "32 wbfremd.ld\n");
    restart();
    const FolderContents before = contentsOf(dataPath());

    user.on("Keine Bücher vorhanden", "OK").on("nicht installiert", "OK");
    UpdateBooks update;
    EXPECT_FALSE(update.updatableBooksPresent());
    EXPECT_FALSE(update.updateBook(sampleUpdateArchive()));
    EXPECT_FALSE(update.updateBook(sandboxPath("missing.bup")));

    // The script answers the other two messages as dialogs; the unreadable archive alone is
    // reported through prompts.
    EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("missing.bup")));
    EXPECT_THAT(differences(before, contentsOf(dataPath())), IsEmpty());
}

}  // namespace
