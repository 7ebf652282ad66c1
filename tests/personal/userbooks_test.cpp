/*
 * Runs user dictionaries through creation in numbered slots, export to a file, import into another
 * slot, backup, removal and sorting, all below a sandboxed home. Exports and imports share the one
 * file at path_, so each call overwrites what the one before left there. The messages of creator_
 * are gathered for the tests to count or match. Several tests restart the program to tell what
 * lies on disk from what is merely loaded. In the administrator's role new books go to the shared
 * folder, under names such as nuserbk1, and no longer to the user's own.
 */
#include <sys/stat.h>

#include <cstdio>

#include <QListWidget>
#include <QMessageBox>

#include "base/strings/printf.h"
#include "base/util/latin1.h"
#include "facade/objects/attributes.h"
#include "install/maintenance/uninstallbook.h"
#include "personal/backup/backup.h"
#include "personal/userbooks/bookexport.h"
#include "personal/userbooks/exportuserbooksdlg.h"
#include "personal/userbooks/headwordsorter.h"
#include "personal/userbooks/qtnewuserbookdlg.h"
#include "support/filesizelimit.h"
#include "support/smalldisk.h"
#include "userbooktest.h"
#include "viewer/icons/bookicons.h"
#include "viewer/icons/catalogicons.h"

namespace {

using support::press;

// Keeps the messages in place of showing them, so that a refusal can be checked by its text or by
// the number of messages. They add up over a test until it clears them.
struct Creator : NewUserBookLogic {
    void errorMessage(TextRef text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

class UserBooks : public UserBookTest {
protected:
    // Leaves the export lying at path_ as well as returning its bytes; a later direct read or
    // import of path_ relies on that. A failed export is recorded but does not end the test.
    std::string exportOf(const ObjectPtr& dictionary) {
        EXPECT_TRUE(BookExport::exportBook(path_, dictionary));
        return support::readFile(path_);
    }

    // Overwrites path_ first, so the bytes of an earlier export must be kept in a string if they
    // are needed again. The copy is titled "Kopie" whatever title the export carries.
    bool import(const std::string& bytes, int index) {
        support::writeFile(path_, bytes);
        return creator_.importUserBook(path_, "Kopie", "", index);
    }

    // Overwrites as many characters as the new text has, so the length stays the same and later
    // parts keep their places: "Title:" with "Title:7fffffff" replaces the label and its eight
    // digits. The start must occur in the text, or replace() throws on the position npos.
    static std::string replaced(std::string text, const std::string& start,
                                const std::string& with) {
        return text.replace(text.find(start), with.size(), with);
    }

    const std::string path_ = support::sandboxPath("export.usl");
    Creator creator_;
};

TEST_F(UserBooks, TheDialogCreatesOneUnderAFreeSymbol) {
    // Leaves a gap at 2, so that the row in the list of symbols and the number of the slot differ.
    for (const int taken : {0, 1, 3})
        addUserBook(taken);
    QtNewUserBookDlg dialog;
    dialog.show();
    auto& symbols = *dialog.findChild<QListWidget*>();
    // Ten slots less the three taken ones.
    ASSERT_EQ(symbols.count(), 7);
    EXPECT_FALSE(enabledButtons(dialog).contains("OK"));

    dialog.findChildren<QLineEdit*>()[0]->setText("Wörter @ Co");
    answerNext("Sie müssen ein Buchsymbol auswählen.");
    press(dialog, "OK");
    ASSERT_TRUE(dialog.isVisible());

    // The free slots are 2, 4, 5 and so on, so row 1 stands for slot 4, which the checks below
    // look up.
    symbols.setCurrentRow(1);
    support::screenshot(dialog, "userbook-new");
    press(dialog, "OK");
    ASSERT_TRUE(dialog.install());
    EXPECT_EQ(titleOf(book(4)), "Wörter @ Co");
    EXPECT_EQ(catalogCreateIcon(book(4), Qt::white).toImage(),
              bookCreateIcon("userbk4", Qt::white).toImage());
}

TEST_F(UserBooks, TheDialogAsksBeforeATitleLosesCharacters) {
    QtNewUserBookDlg dialog;
    dialog.show();
    dialog.findChild<QListWidget*>()->setCurrentRow(0);
    dialog.findChildren<QLineEdit*>()[0]->setText("Preise in € – „neu“");
    dialog.findChildren<QLineEdit*>()[1]->setText("© Dvořák");

    // Filled while the question is open, because press() on "OK" returns when the question has
    // been answered.
    QString asked;
    support::onNextDialog([&](QDialog& question) {
        asked = dynamic_cast<QMessageBox&>(question).text();
        press(question, "Nein");
    });
    press(dialog, "OK");
    EXPECT_TRUE(asked.contains("€ – „ “ ř")) << asked.toStdString();
    ASSERT_TRUE(dialog.isVisible());

    support::onNextDialog([](QDialog& question) { press(question, "Ja"); });
    press(dialog, "OK");
    EXPECT_FALSE(dialog.isVisible());
    // Each lost character becomes one question mark, so both quotation marks around "neu" turn
    // into one each.
    EXPECT_EQ(dialog.getBookTitle(), "Preise in ? ? ?neu?");
    EXPECT_EQ(dialog.getBookCopyright(), "© Dvo?ák"_l1);
}

TEST_F(UserBooks, CreatingOneDestroysNoOther) {
    // Taken before any user dictionary exists, to be put back later as a list that names none.
    const std::string list = support::readFile(bookList());
    const std::string empty = exportOf(addUserBook(1));
    addEntry(addUserBook(0), "Rose");
    // Slot 0 is taken, so neither a new book nor an import may replace it, and its entry must
    // survive both attempts.
    EXPECT_FALSE(creator_.installUserBook("Neu", "", 0));
    EXPECT_FALSE(import(empty, 0));
    EXPECT_EQ(contentsOf(book(0)), "Rose");

    // A list that names none of them, as after a new installation, loses none of them either.
    support::writeFile(bookList(), list);
    restart();
    EXPECT_FALSE(creator_.installUserBook("Neu", "", 0));
    EXPECT_EQ(contentsOf(book(0)), "Rose");

    // One that has lost its description too is saved before a new one takes its place.
    ASSERT_TRUE(std::filesystem::remove(personalPath("userbk0.ld")));
    // Without userbk0.ld the restart no longer finds a book in slot 0, though its other files are
    // still there. That is why the creation below succeeds where the ones above were refused.
    restart();
    ASSERT_TRUE(creator_.installUserBook("Neu", "", 0));
    EXPECT_EQ(contentsOf(book(0)), "");
    // The test makes no backup itself; this one was written by the creation above, before it
    // replaced the files that were left.
    ASSERT_TRUE(Backup::restoreAndReload(personalPath("datensicherung1.qlb")));
    EXPECT_EQ(contentsOf(book(0)), "Rose");
}

// One of the user's folder that the list does not name is the user's all the same, also to remove.
// An administrator's belong to the network, whose list alone shares them and takes them away.
TEST_F(UserBooks, OnlyTheStationsOwnLoadWithoutTheirLines) {
    const std::string list = support::readFile(bookList());
    addEntry(addUserBook(2), "Rose");
    // Takes away the line that addUserBook() wrote, while the files in the user's folder stay.
    support::writeFile(bookList(), list);
    restart();
    ASSERT_EQ(contentsOf(book(2)), "Rose");
    // The name is matched without regard to case. The restart after it shows that the removal
    // lasts, though a mere missing line would not have kept the book away.
    ASSERT_TRUE(protocol().removeBook("USERBK2"));
    restart();
    EXPECT_FALSE(book(2));

    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    addEntry(addUserBook(1), "Rose");
    const std::string networkList = support::sandboxPath("app/data/net_ld.ml");
    ASSERT_THAT(support::readFile(networkList), testing::HasSubstr("21 nuserbk1.LD"));
    // The book's own files stay in the shared folder, so the missing line alone makes it vanish.
    support::writeFile(networkList, "");
    stop();
    start("hglocal://net_ld.ml");
    EXPECT_FALSE(book(1));
}

// A sync tool or a file manager moves the personal folder while the program runs.
TEST_F(UserBooks, NoneIsCreatedWhileThePersonalFolderIsAwayAndTheOthersStayOpen) {
    addEntry(addUserBook(0), "Rose");
    const std::string folder = support::homePath(".tolvane");
    const std::string away = support::homePath("moved");
    // Files that are already open follow the renamed folder, while a path below the old name leads
    // nowhere. So reading an open book can go on, but creating one must fail.
    ASSERT_EQ(::rename(folder.c_str(), away.c_str()), 0);
    EXPECT_FALSE(creator_.installUserBook("Neu", "", 1));
    EXPECT_EQ(creator_.messages.size(), 1u);
    ASSERT_EQ(::rename(away.c_str(), folder.c_str()), 0);

    EXPECT_EQ(contentsOf(book(0)), "Rose");
    // Checked with the folder back in place, as a half-made book could otherwise hide behind the
    // missing path.
    EXPECT_FALSE(book(1));
}

// Two separate grounds for refusal: a slot marked as removed, and an administrator who has not
// identified himself. The second must hold for imports too.
TEST_F(UserBooks, NoneIsCreatedInARemovedSlotOrByAnUnidentifiedAdministrator) {
    UninstallBook::uninstalledUserbooks.setBit(4, 1);
    EXPECT_FALSE(creator_.installUserBook("Neu", "", 4));
    // The marks are static and outlive this test. Cleared here, they also cannot be the cause of
    // the refusals in slot 4 further down.
    UninstallBook::uninstalledUserbooks.setBit(4, 0);
    EXPECT_THAT(creator_.messages, testing::ElementsAre(testing::HasSubstr("deinstalliert")));

    const std::string exported = exportOf(addUserBook(0));
    becomeAdministrator();
    // Taken after the change of role, which restarts the program and may itself write files.
    const Files before = personalFiles();
    EXPECT_FALSE(creator_.installUserBook("Neu", "", 4));
    EXPECT_FALSE(import(exported, 4));
    EXPECT_TRUE(personalFiles() == before);
}

// What the administrator imports or restores, the clients read, however strict the mask.
TEST_F(UserBooks, AnAdministratorsImportAndRestoreLieOpenToTheClients) {
    addEntry(addUserBook(0), "Dorn");
    const std::string exported = exportOf(book(0));
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    addEntry(addUserBook(1), "Rose");
    const std::string backup = support::sandboxPath("Benutzerdaten.qlb");
    ASSERT_TRUE(Backup::backupPersonalData(backup));
    const std::string shared = support::sandboxPath("app/data/");
    constexpr const char* kExtensions[] = {".ld", ".ki", ".fi", ".pco", ".utf"};
    // With the shared files gone, their presence later proves that the restore has written them
    // anew, and so under the strict mask.
    for (const char* extension : kExtensions)
        ASSERT_TRUE(std::filesystem::remove(shared + "nuserbk1" + extension)) << extension;

    // Takes all rights from group and others, so a file created the plain way would come out
    // unreadable to the clients. The results are kept in variables and asserted after the mask is
    // back, since a failing ASSERT leaves the test at once and would pass the mask on to later
    // tests.
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const bool imported = import(exported, 2);
    const bool restored = Backup::restoreAndReload(backup);
    ::umask(mask);
    ASSERT_TRUE(imported);
    ASSERT_TRUE(restored);
    // The first comes from the restore, the second from the import into slot 2.
    for (const char* baseName : {"nuserbk1", "nuserbk2"}) {
        for (const char* extension : kExtensions) {
            const std::string name = baseName + std::string(extension);
            struct stat status {};
            ASSERT_EQ(::stat((shared + name).c_str(), &status), 0) << name;
            // Both read bits, 0040 for the group and 0004 for others, must be set; other bits do
            // not matter.
            EXPECT_EQ(status.st_mode & 0044, 0044u) << name;
            EXPECT_FALSE(support::exists(personalPath(name))) << name;
        }
    }
    EXPECT_EQ(contentsOf(book(1)), "Rose");
    EXPECT_EQ(contentsOf(book(2)), "Dorn");
}

// Follows one book through the export dialog into slot 7, then changes each book in turn and
// checks that the other's entries and search keys stay as they were.
TEST_F(UserBooks, AnExportBecomesAnIndependentBookInAnotherSlot) {
    ASSERT_TRUE(creator_.installUserBook("Wörter @ Co"_l1, "© Müller"_l1, 0));
    const std::string rose = objectText(addEntry(catalogAdd(book(0), "Blumen"), "Rose", "Dorn"));
    // An entry renamed before the export must arrive under its new title and key, with nothing
    // left of "Alt".
    EXPECT_TRUE(Editor(addEntry(book(0), "Alt")).replaceUserBookEntry("Neu", "@1Neu"));

    // The button takes the selected book, and Return the one that the keys have reached, though
    // none is selected.
    int exports = 0;
    for (const bool pressesTheButton : {true, false}) {
        ExportUserbooksDlg dialog;
        dialog.show();
        QObject::connect(&dialog, &ExportUserbooksDlg::signalExportUserbook,
                         [&](const ObjectPtr& chosen) {
                             // Writes path_ anew for each round, so the checks below read the
                             // export that the Return key set off.
                             exportOf(chosen);
                             ++exports;
                         });
        EXPECT_FALSE(enabledButtons(dialog).contains("Exportieren"));
        auto& books = *dialog.findChild<QListWidget*>();
        if (pressesTheButton) {
            books.setCurrentRow(0);
            support::screenshot(dialog, "userbook-export");
            press(dialog, "Exportieren");
        } else {
            // NoUpdate moves the current row without selecting it, which is the state the arrow
            // keys can leave. The button goes by the selection and stays off; Return goes by the
            // current row.
            books.setCurrentRow(0, QItemSelectionModel::NoUpdate);
            EXPECT_FALSE(enabledButtons(dialog).contains("Exportieren"));
            QTest::keyClick(&books, Qt::Key_Return);
        }
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(exports, 2);

    std::string title;
    std::string copyright;
    ASSERT_TRUE(BookExport::importBookInfo(path_, title, copyright));
    EXPECT_STREQ(title.c_str(), "Wörter @ Co"_l1);
    EXPECT_STREQ(copyright.c_str(), "© Müller"_l1);
    ASSERT_TRUE(import(support::readFile(path_), 7));
    EXPECT_TRUE(support::exists(personalPath("userbk7.utf")));
    // A part of size 0, as hic is in the header that BothHeadersAreRead spells out, leaves no
    // empty file behind.
    EXPECT_FALSE(support::exists(personalPath("userbk7.hic")));
    EXPECT_EQ(contentsOf(book(7)), "Blumen(Rose) Neu");

    // The copy's keys still carry the id of the book that they were written in.
    for (const ObjectPtr& member : catalogChildren(book(0))) {
        // Deletes "Neu" from the original. "Rose" stays, as it lies one level deeper in the folder
        // "Blumen".
        if (objectIsTextDocument(member)) deleteCatalog(member, book(0));
    }
    EXPECT_EQ(search(7, "Neu"), Texts{"@1Neu"});
    // The first child of the book is "Blumen", and its first child the copied "Rose".
    const ObjectPtr copy = catalogChildren(catalogChildren(book(7))[0])[0];
    EXPECT_EQ(search(7, "Dorn", true), Texts{rose});
    EXPECT_TRUE(Editor(copy).replaceUserBookEntry("Tulpe", "@1Tulpe"));
    // Renaming must take the old key out of the copy's index and leave the original's key alone,
    // which the search in book 0 confirms.
    EXPECT_EQ(search(7, "Rose"), Texts{});
    EXPECT_EQ(search(7, "Tulpe"), Texts{"@1Tulpe"});
    EXPECT_EQ(search(0, "Rose"), Texts{rose});
    EXPECT_EQ(contentsOf(book(0)), "Blumen(Rose)");
}

TEST_F(UserBooks, BothHeadersAreRead) {
    addEntry(addUserBook(0), "Rose");
    std::string sizes = "Title:00000009\nCopyright:00000000\n";
    std::string parts = "Eigenes 0";
    for (const std::string extension : {"fi", "ki", "ld", "pco", "utf"}) {
        const std::string file = support::readFile(personalPath("userbk0." + extension));
        sizes += extension + formatted(":%08zx\n", file.size());
        parts += file;
    }
    // The first number is the length of the whole header, its own line and the empty one included:
    // 19 + 15 + 19 + 62 + 13 + 1 = 129, which is 81 in hexadecimal. Without the 13 characters of
    // the hic line it is 116, or 74.
    EXPECT_TRUE(exportOf(book(0)) == "Version20:00000081\n" + sizes + "hic:00000000\n\n" + parts);
    ASSERT_TRUE(import("Version20:00000074\n" + sizes + "\n" + parts, 1));
    EXPECT_EQ(contentsOf(book(1)), "Rose");
}

TEST_F(UserBooks, CutOrHostileExportsChangeNothing) {
    addEntry(addUserBook(0), "Rose");
    const std::string whole = exportOf(book(0));
    const Files before = personalFiles();
    // The header takes 129 bytes and the title 9, so 139 bytes end one byte into the first file.
    // The second case lacks just the last byte. The others keep their length but claim a header
    // shorter than it is, sizes far beyond the end of the file, or a part with an unknown name.
    const std::string cases[] = {
        whole.substr(0, 139),
        whole.substr(0, whole.size() - 1),
        replaced(whole, "Version20:", "Version20:00000001"),
        replaced(whole, "Title:", "Title:7fffffff"),
        replaced(whole, "ki:", "ki:ffffffff"),
        replaced(whole, "pco:", "xyz:"),
    };
    std::string title;
    std::string copyright;
    for (const std::string& bytes : cases) {
        // The difference of the addresses is the index of the case, as the loop runs over
        // references into the array.
        EXPECT_FALSE(import(bytes, 1)) << "case " << &bytes - cases;
        EXPECT_FALSE(BookExport::importBookInfo(path_, title, copyright));
    }
    // One message for each failed import; importBookInfo() reports by its result alone.
    EXPECT_EQ(creator_.messages.size(), std::size(cases));

    support::writeFile(path_, whole);
    {
        // No file may grow beyond 600 bytes within this block, which makes writing fail midway as
        // on a full disk.
        const support::FileSizeLimit fullDisk(600);
        // Called directly, as import() would first rewrite the export itself under the limit.
        EXPECT_FALSE(creator_.importUserBook(path_, "Kopie", "", 1));
        EXPECT_FALSE(BookExport::exportBook(path_, book(0)));
    }
    // The failed export was aimed at an existing file, which must come through unchanged.
    EXPECT_TRUE(support::readFile(path_) == whole);
    EXPECT_TRUE(personalFiles() == before);
    EXPECT_FALSE(NewUserBookLogic::isUserBookInstalled(1));

    ASSERT_TRUE(BookExport::exportBook(path_, "userbk0", "A\nDwb.bof", "B\r\nIwb.ki"));
    ASSERT_TRUE(BookExport::importBookInfo(path_, title, copyright));
    EXPECT_EQ(title + copyright, "ADwb.bofBIwb.ki");

    // A folder in the place of the description cannot be written as a file, so the import has to
    // fail.
    support::makeFolder(personalPath("userbk2.ld"));
    EXPECT_FALSE(BookExport::importBook(path_, 2, "Kopie", ""));
}

// Covers a sorter's whole range: an empty book, entries added and renamed while it is in use,
// erased entries, positions out of range and insertion in bulk.
TEST_F(UserBooks, ASorterPagesAlphabeticallyPastErasedEntries) {
    const ObjectPtr root = addUserBook(0);
    const int id = LocalDatabaseProt::getLexId(root);
    HeadwordSorter ofEmptyBook("userbk0", id, database());
    EXPECT_FALSE(ofEmptyBook.getObjectByIdx(0));
    EXPECT_FALSE(ofEmptyBook.isLast(root));
    EXPECT_EQ(ofEmptyBook.getObjectIdx(root), 0);

    const ObjectPtr d = addEntry(root, "Dahlie");
    const ObjectPtr b = addEntry(root, "Blaue Blume");
    const auto sorter = std::make_shared<HeadwordSorter>("userbk0", id, database());
    // Lexicon() refers to the book positioned to last, so this must come before the sorter is hung
    // in. From then on, the sorter follows additions and renamings in that book.
    ASSERT_TRUE(database().PositionToLexicon(id));
    database().Lexicon().userbookSorter = sorter;
    const ObjectPtr c = addEntry(root, "Calla");
    const ObjectPtr a = addEntry(root, "Zinnie");
    // Moves the entry from the last place to the first, which a sorter holding on to the old
    // headword would miss.
    ASSERT_TRUE(Editor(a).replaceUserBookEntry("Aster", "@1Aster"));
    EXPECT_FALSE(sorter->init());
    EXPECT_EQ(LocalDatabaseProt::getMaxOffset(a), 4);

    ObjectList members{d, {}, c, catalogAdd(root, "Zwiebeln"), a, article(), b};
    sorter->sort(members);
    // Seven members go in and five come out: the null and the article are dropped. The folder
    // leads in spite of its Z, and the entries follow by headword.
    EXPECT_EQ(titlesOf(members), (Texts{"Zwiebeln", "Aster", "Blaue Blume", "Calla", "Dahlie"}));
    EXPECT_TRUE(sorter->isFirst(a) && sorter->isLast(d));
    EXPECT_EQ(sorter->getObjectIdx(c), 2);

    // Leaves "Aster" and "Dahlie", with two erased entries between them for the calls below to
    // step over.
    ASSERT_TRUE(b->erase() && c->erase());
    // An index out of range is drawn to the nearest end, so -5 gives "Aster" and 9 "Dahlie".
    // Stepping past either end, or on from the root, which is no entry, gives null, shown as "?".
    EXPECT_EQ(
        titlesOf({a->getNext(), d->getPrev(), sorter->getObjectByIdx(1), sorter->getObjectByIdx(-5),
                  sorter->getObjectByIdx(9), a->getPrev(), d->getNext(), sorter->getNext(root)}),
        (Texts{"Dahlie", "Aster", "Dahlie", "Aster", "Dahlie", "?", "?", "?"}));
    ASSERT_TRUE(d->erase());
    // Nothing is left at or after index 1, so the sorter falls back to the last entry that
    // remains.
    EXPECT_EQ(objectTitle(sorter->getObjectByIdx(1)), "Aster");

    // Until the bulk insertion ends, a new key stays at the end of the list; ending it sorts the
    // list, and "0" comes before "Aster".
    sorter->startMultipleInsert();
    sorter->insert("0", root->ID());
    EXPECT_TRUE(sorter->isLast(root));
    sorter->endMultipleInsert();
    EXPECT_TRUE(sorter->isFirst(root));
}

}  // namespace

namespace {

/// The user's folder on a disk of its own, which a test can fill.
class UserBooksOnASmallDisk : public UserBooks {
protected:
    void SetUp() override {
        // The disk must be in place before the base class sets up the user's folder on it. Where
        // it cannot be mounted, the skip returns from here and the base's setup does not run.
        disk_.emplace(support::homePath(".tolvane/data"), 512 * 1024);
        if (!disk_->mounted()) GTEST_SKIP() << "no disk of our own";
        UserBooks::SetUp();
    }

    std::optional<support::SmallDisk> disk_;
};

// Tries different amounts of free space, from none to 12288 bytes, so that the creation can fail
// at different points. Each failure must clear away what was already written.
TEST_F(UserBooksOnASmallDisk, OneRefusedOnAFullDiskIsNotThereAtOnceNorAfterARestart) {
    addEntry(addUserBook(0), "Rose");
    for (const std::size_t pages : {0, 1, 2, 3}) {
        SCOPED_TRACE(std::to_string(pages) + " pages free");
        disk_->fill(pages * 4096);
        creator_.messages.clear();
        EXPECT_FALSE(creator_.installUserBook("Neu", "", 1));
        EXPECT_THAT(creator_.messages,
                    testing::ElementsAre(testing::HasSubstr("konnte nicht erzeugt werden")));
        EXPECT_FALSE(book(1)) << "at once";
        // Gives the restart room to work, so that a book missing afterwards is missing because
        // nothing of it was left to load.
        disk_->empty();
        restart();
        EXPECT_FALSE(book(1)) << "after a restart";
    }
    EXPECT_EQ(contentsOf(book(0)), "Rose");
    EXPECT_TRUE(creator_.installUserBook("Neu", "", 1)) << "the disk has room again";
}

}  // namespace
