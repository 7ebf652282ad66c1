/*
 * Checks that personal data can be written to one backup file and brought back from it, and that a
 * bad file or a failed write leaves existing data alone. The usual path is to fill the store
 * through the fixture, take the backup as a byte string, change or delete files, restore, and
 * compare contents at once and again after a restart. Expected backups are assembled from a header
 * and one record per file, independently of the code that writes them. Backups and restores share
 * one sandbox path, so a test that needs an earlier backup keeps its bytes.
 */
#include "personal/backup/backup.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <regex>

#include <QCheckBox>
#include <QDate>

#include "base/encoding/utfutils.h"
#include "base/util/latin1.h"
#include "config/settings/profile.h"
#include "facade/objects/attributes.h"
#include "personal/backup/backupremindermessagebox.h"
#include "personal/backup/personalfiles.h"
#include "support/anotheruser.h"
#include "support/filesizelimit.h"
#include "userbooktest.h"

namespace {

// The mode as a plain number, to compare with octal literals such as 0600u. Symbolic links are
// followed, and a set-uid or sticky bit would show up in the result as well.
unsigned permissionsOf(const std::filesystem::path& path) {
    return static_cast<unsigned>(std::filesystem::status(path).permissions());
}

// Seven bytes: six letters and the byte 0x1A. The damaged cases below rely on that length when
// they replace the header by means of substr(7).
const std::string kHeader = "BACKUP\x1A";

// The length byte counts the whole name text, brackets included, so that text must fit into one
// byte. The text is taken as it stands, which lets tests build records whose size is negative,
// empty or far too large.
std::string record(const std::string& nameText, const std::string& content) {
    return "FILE" + std::string(1, static_cast<char>(nameText.size())) + nameText + content;
}

// Example: name "wb.ki" with content "x" gives the name text "(wb.ki;1)", nine characters, so the
// record is "FILE", the byte 9, "(wb.ki;1)" and "x". The opening bracket thus lies five bytes
// behind the start of a record, which is why searches for a bracket below subtract 5.
std::string fileRecord(const std::string& name, const std::string& content) {
    return record('(' + name + ';' + std::to_string(content.size()) + ')', content);
}

class Backups : public UserBookTest {
protected:
    // Overwrites whatever backup lies at path_. Tests that go on to compare with an earlier backup
    // must have kept its bytes.
    bool restore(const std::string& bytes) {
        support::writeFile(path_, bytes);
        return Backup::restoreAndReload(path_);
    }

    // A failed backup is reported but does not end the test, and the bytes returned are then just
    // what lies at path_.
    std::string backUp() {
        EXPECT_TRUE(Backup::backupPersonalData(path_));
        return support::readFile(path_);
    }

    // Reads the files as they are at the time of the call, so the order of calls matters: call it
    // before a change to get the old state, after it to get the new one.
    static std::string recordsOf(const std::string& baseName) {
        std::string records;
        // This order is part of the expected format, since whole backups are compared byte for
        // byte. The full-text index comes last, which lets a test cut it off at the start of the
        // next book's first record.
        for (const char* extension : {".utf", ".ki", ".ld", ".pco", ".fi"}) {
            const std::string name = baseName + extension;
            records += fileRecord(name, support::readFile(personalFilePath(baseName, extension)));
        }
        return records;
    }

    const std::string path_ = support::sandboxPath("Benutzerdaten.qlb");
};

TEST_F(Backups, BringEverythingBackIntoANewInstallation) {
    // Taken before the book is added, so this list does not name it. Writing it back later makes
    // the installation one that has never known book 3, and the restore has to register the book
    // itself.
    const std::string list = support::readFile(bookList());
    const std::string text =
        objectText(addEntry(catalogAdd(addUserBook(3), "Blumen"), "Rose", "Dorn"));
    // The bookmark points at the entry "Rose": first child of the first folder in book 3. After
    // the restore its source must give the same text again, which shows that links between the two
    // databases survive.
    AnchorUtils::createBookmark("Eigen", catalogAllBookmarks(),
                                catalogChildren(catalogChildren(book(3))[0])[0], "");
    addRemark("Notiz", "Tür"_l1);
    const std::string backup = backUp();
    EXPECT_TRUE(backup == kHeader + recordsOf("userbk3") + recordsOf("kelvo"));

    std::filesystem::remove_all(personalPath());
    support::writeFile(bookList(), list);
    restart();
    ASSERT_EQ(contentsOf(catalogAllUserBooks()), "");
    // It has the id that the restored bookmark has, and is still held.
    ObjectPtr folder = catalogAdd(catalogAllRemarks(), "Neu");

    ASSERT_TRUE(restore(backup));
    // The first run sees what the restore loaded into the running program, the second what a fresh
    // start reads from disk.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 3(Blumen(Rose))");
        // "Dorn" stands only in the entry's text and not in its title, so this hit needs the
        // full-text index to have come back too.
        EXPECT_EQ(search(3, "Dorn", true), Texts{text});
        EXPECT_EQ(contentsOf(catalogAllRemarks()), "Notiz");
        EXPECT_EQ(objectText(AnchorUtils::anchorSource(catalogChildren(catalogAllBookmarks())[0])),
                  text);
        EXPECT_STREQ(
            AnchorUtils::anchorTextANSI(AnchorUtils::getArticleAnchors(article())[0]).c_str(),
            "Tür"_l1);
        // Let go only after the first run, so the restore takes place while an object of the old
        // store is still held, and none is carried into the restart.
        folder = {};
        restart();
    }

    // By now the book is listed. A second restore must find that line and not add another, so the
    // list stays the same to the byte.
    const std::string listed = support::readFile(bookList());
    ASSERT_TRUE(restore(backup));
    EXPECT_EQ(support::readFile(bookList()), listed);
    EXPECT_THAT(prompts.texts(), testing::IsEmpty());
}

TEST_F(Backups, AndTheNotesAreKeptFromOtherUsers) {
    int number = 3;
    // With 0022 a file created with the usual 0666 would end up as 0644, readable by all. The 0600
    // expected below therefore cannot be left to the user's mask, and 0077 checks that a strict
    // mask does no harm.
    for (const mode_t mask : {0022, 0077}) {
        SCOPED_TRACE(mask);
        // The mask belongs to the whole process, so the old one is put back before anything is
        // checked or the next pass begins.
        const mode_t previous = ::umask(mask);
        addEntry(catalogAdd(addUserBook(number++), "Blumen"), "Rose", "Dorn");
        addRemark("Notiz", "Tür"_l1);
        backUp();
        restart();
        ::umask(previous);

        const std::string folder = support::homePath(".tolvane");
        EXPECT_EQ(permissionsOf(folder), 0700u);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            EXPECT_EQ(permissionsOf(entry.path()), entry.is_directory() ? 0700u : 0600u)
                << entry.path();
        }
        EXPECT_EQ(permissionsOf(path_), 0600u);
        // Needs a process that may take on another user's identity. The home folder is opened to
        // others first, so that its own mode cannot be what refuses the access.
        if (support::mayActAsAnotherUser()) {
            ::chmod(support::homePath().c_str(), 0755);
            EXPECT_EQ(support::openAsAnotherUser(path_, O_RDONLY), EACCES);
            EXPECT_EQ(support::openAsAnotherUser(personalPath("kelvo.pco"), O_RDONLY), EACCES);
        }
    }
}

TEST_F(Backups, BringBackABookThatIsStillListed) {
    addEntry(addUserBook(3), "Rose");
    const std::string backup = backUp();
    // Only the files go; the book list keeps its line for book 3. The restore meets a book that is
    // registered but has no files.
    std::filesystem::remove_all(personalPath());
    restart();

    ASSERT_TRUE(restore(backup));
    // The restart sits in the loop's step, so the first check comes straight after the restore and
    // the second after a restart.
    for (int run = 0; run < 2; ++run, restart())
        EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 3(Rose)");
}

// As in a data directory that the user may not write, which takes no line for the dictionary.
TEST_F(Backups, BringBackADictionaryThatTheBookListCannotTake) {
    addEntry(addUserBook(3), "Rose");
    support::writeFile(path_, kHeader + recordsOf("userbk3") + recordsOf("kelvo"));
    std::filesystem::remove_all(personalPath());
    std::string list = support::readFile(bookList());
    const std::size_t line = list.find("13 userbk3.LD");
    ASSERT_NE(line, list.npos);
    // The line break stays, so an empty line takes the place of the entry. Padding with line
    // breaks then brings the list to exactly 64 KiB without adding any entry.
    list.erase(line, list.find('\n', line) - line);
    constexpr std::size_t kFullList = 64 * 1024;
    support::writeFile(bookList(), list + std::string(kFullList - list.size(), '\n'));
    restart();
    ASSERT_EQ(contentsOf(catalogAllUserBooks()), "");

    {
        // Leaves room for a single byte behind the full list, so a line for the dictionary can be
        // begun but not finished. The limit ends with the block, before the restarts.
        const support::FileSizeLimit fullList(kFullList + 1);
        ASSERT_TRUE(Backup::restoreAndReload(path_));
    }
    // Not even a part of the line may stay behind, or the next start would read a broken entry.
    EXPECT_EQ(support::readFile(bookList()).size(), kFullList);
    // The book must also appear after a restart although the list has no line for it; its files in
    // the personal folder have to be enough.
    for (int run = 0; run < 2; ++run, restart())
        EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 3(Rose)");
}

// An administrator's dictionary is known to the network by its line alone: where the network's
// list cannot take it, the restore has not brought it back.
TEST_F(Backups, FailWhereTheNetworkListCannotTakeAnAdministratorsDictionary) {
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    addEntry(addUserBook(3), "Rose");
    support::writeFile(path_, kHeader + recordsOf("nuserbk3") + recordsOf("kelvo"));
    std::filesystem::remove_all(personalPath());
    constexpr std::size_t kFullList = 64 * 1024;
    // Filled with line breaks alone, the network's list is full but names no dictionary. The
    // program is stopped and started again with this list as its source.
    support::writeFile(support::sandboxPath("app/data/net_ld.ml"), std::string(kFullList, '\n'));
    stop();
    start("hglocal://net_ld.ml");

    {
        const support::FileSizeLimit fullList(kFullList + 1);
        EXPECT_FALSE(Backup::restoreAndReload(path_));
    }
    EXPECT_EQ(contentsOf(catalogAllUserBooks()), "");
}

// Laid out by hand as the format describes it, the description too, with a name in capitals: the
// station's role registers the dictionary, the administrator's only writes its files.
TEST_F(Backups, RegisterADictionaryLaidOutByHandOnlyInItsOwnRole) {
    addEntry(addUserBook(3), "Rose");
    std::string bytes = kHeader;
    for (const char* extension : {".utf", ".ki"})
        bytes += fileRecord(std::string("userbk3") + extension,
                            support::readFile(personalPath(std::string("userbk3") + extension)));
    // The name has its extension in capitals, and one line has several spaces between its columns.
    // Both must be accepted, and the file must land under the lower-case name that is checked
    // further down.
    bytes += fileRecord("userbk3.LD",
                        "Kuserbk3\nC\nP\nL1\nBEigenes 3\nV0\nSdeu\nT0\nIuserbk3.ki 1 0\n"
                        "Duserbk3.pco 1 1000000000 32 1\n"
                        "Duserbk3.utf   1000000001 2000000000 16 1\nE\n");
    for (const char* extension : {".pco", ".fi"})
        bytes += fileRecord(std::string("userbk3") + extension,
                            support::readFile(personalPath(std::string("userbk3") + extension)));
    bytes += recordsOf("kelvo");
    const std::string list = support::readFile(bookList());
    // Takes the line out together with one of its line breaks, so no empty line remains. The
    // assertion behind it proves that the pattern matched; otherwise the book would still be
    // listed and the test would show nothing.
    const std::string unlisted = std::regex_replace(list, std::regex("\n13 userbk3\\.LD\n"), "\n");
    ASSERT_NE(unlisted, list);
    // Stops the program before its files are taken away and leaves it stopped. Each caller starts
    // it again, the second time to take on the administrator's role.
    const auto forget = [&] {
        stop();
        std::filesystem::remove_all(personalPath());
        support::writeFile(bookList(), unlisted);
    };

    forget();
    start();
    ASSERT_TRUE(restore(bytes));
    EXPECT_THAT(support::readFile(bookList()), testing::HasSubstr("13 userbk3.LD"));
    restart();
    EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 3(Rose)");

    forget();
    start();
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    ASSERT_TRUE(restore(bytes));
    EXPECT_TRUE(support::exists(personalPath("userbk3.ld")));
    // In this role the restore succeeds and writes the files, yet neither the station's list nor
    // the network's gains a line.
    EXPECT_EQ(support::readFile(bookList()), unlisted);
    EXPECT_EQ(support::readFile(support::sandboxPath("app/data/net_ld.ml")), "");
}

// The user is told that nothing was restored, so nothing may have been: neither the own files nor
// the network's dictionaries, which the files in the backup would have replaced.
TEST_F(Backups, LeaveEveryFileAsItWasWhereTheNetworkListCannotTakeADictionary) {
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    addEntry(addUserBook(3), "Rose");
    backUp();
    // Changes the state after the backup was taken. Without this the backup would equal the files
    // in place, and a restore that wrongly wrote them could not be noticed.
    ASSERT_TRUE(AnchorUtils::createBookmark("Zeichen", catalogAllBookmarks(),
                                            addEntry(book(3), "Tulpe"), ""));
    constexpr std::size_t kFullList = 64 * 1024;
    support::writeFile(support::sandboxPath("app/data/net_ld.ml"), std::string(kFullList, '\n'));
    stop();
    start("hglocal://net_ld.ml");
    ASSERT_TRUE(identifyServer.identify(kPassword));
    // Reads the network dictionary's five files from the installation's data folder, which the
    // snapshot of the personal files is compared separately from.
    const auto shared = [] {
        Files files;
        for (const char* extension : {".utf", ".ki", ".ld", ".pco", ".fi"}) {
            const std::string name = std::string("nuserbk3") + extension;
            files[name] = support::readFile(support::sandboxPath("app/data/" + name));
        }
        return files;
    };
    const Files before = personalFiles();
    const Files sharedBefore = shared();

    {
        const support::FileSizeLimit fullList(kFullList + 1);
        EXPECT_FALSE(Backup::restoreAndReload(path_));
    }
    EXPECT_TRUE(personalFiles() == before);
    EXPECT_TRUE(shared() == sharedBefore);
}

TEST_F(Backups, HoldTheFilesThatAreInUseInTheInstallation) {
    addUserBook(0);
    stop();
    const std::string installed = support::sandboxPath("app/data/");
    // The files are moved, not copied, so the personal folder holds no second set that could be
    // used instead.
    for (const std::string name : {"kelvo", "userbk0"}) {
        for (const char* extension : {".utf", ".ki", ".ld", ".pco", ".fi"})
            std::filesystem::rename(personalPath(name + extension), installed + name + extension);
    }
    start();
    const ObjectPtr bookmark = addBookmark("Zeichen");
    const ObjectPtr entry = addEntry(book(0), "Rose");
    // Precondition: the bookmark and the entry were written to the installation's files and no
    // personal copy was made. Only then does the backup have to look there.
    ASSERT_FALSE(support::exists(personalPath("kelvo.pco")));

    const std::string backup = backUp();
    ASSERT_TRUE(bookmark->erase() && entry->erase());
    ASSERT_TRUE(restore(backup));
    EXPECT_EQ(contentsOf(catalogAllBookmarks()), "Zeichen");
    EXPECT_EQ(contentsOf(book(0)), "Rose");
}

TEST_F(Backups, KeepTitlesThatLookLikeRecordsOrKeys) {
    // Each title resembles something that a stored record might contain, such as a key with a
    // value or a reference. Read as structure instead of text, it would change the object or its
    // neighbours.
    const std::string titles[] = {"Path=LD0x1 0x5", "x Dest=0x2",
                                  "Src=0x1@wb",     "ObjectID=0x2",
                                  "Parent=0x1",     "DeletedObject=1",
                                  "Type=Anchor",    "DocumentType=collection",
                                  "KELVOType=BOOK", "Title=",
                                  "%O0X00000002",   "%RC0X00000001",
                                  "a$$$$b::::c|d;", "?!"};
    addUserBook(0);
    for (const std::string& title : titles) {
        // Every title is used three times: for an entry, for a folder of remarks and for the
        // remark inside it. The position set afterwards rewrites the remark, so its title has to
        // survive a second write as well.
        const ObjectPtr entry = addEntry(book(0), UtfUtils::ansi2utf(title), "Text");
        ASSERT_TRUE(entry) << title;
        const std::string stored = UtfUtils::ansi2utf(title);
        const ObjectPtr remark = AnchorUtils::createRemark(
            stored, "Notiz", catalogAdd(catalogAllRemarks(), stored), entry, "");
        EXPECT_TRUE(AnchorUtils::modifyAnchorAttribute(remark, "Position", "0x1 0x2")) << title;
    }
    ASSERT_TRUE(restore(backUp()));
    restart();

    Texts found;
    for (const ObjectPtr& entry : catalogChildren(book(0))) {
        // The title read from the entry is the key for all the checks that follow: the remark, its
        // folder and its source must agree with it.
        const std::string title = found.emplace_back(catalogTitleAnsi(entry));
        const ObjectPtr remark = AnchorUtils::getArticleAnchors(entry)[0];
        EXPECT_EQ(objectText(entry), composeUserEntry(UtfUtils::ansi2utf(title), "Text"));
        EXPECT_EQ(catalogTitleAnsi(remark), title);
        EXPECT_EQ(catalogTitleAnsi(AnchorUtils::catalogOfAnchor(remark)), title);
        EXPECT_EQ(AnchorUtils::anchorTextANSI(remark), "Notiz") << title;
        EXPECT_TRUE(isSameObject(AnchorUtils::anchorSource(remark), entry)) << title;
    }
    // Compared without order, because the book need not list its entries in the order in which
    // they were added.
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(titles));
}

TEST_F(Backups, CutOrHostileFilesChangeNothing) {
    addEntry(addUserBook(0), "Rose");
    const std::string whole = backUp();
    // Makes the present state differ from the backup, so a damaged file that was restored even in
    // part would show up in the comparison.
    addEntry(book(0), "Tulpe");
    const Files before = personalFiles();

    // Each with the personal database behind it, as a whole backup has.
    const std::string start = kHeader + fileRecord("userbk0.fi", "damage");
    // The damaged record stands behind one that would already overwrite userbk0.fi. If files were
    // replaced while the backup is still being read, that index would be spoilt before the bad
    // record is met.
    const auto hostile = [&start](const std::string& records) {
        return start + records + recordsOf("kelvo");
    };
    // First come an empty file, a wrong last header byte, cuts within a record, a cut between two
    // records of one book, and a byte too many. Then come records with an empty name, with a size
    // that is negative, absent or the largest signed 64-bit number, a file that occurs twice,
    // names that do not belong or that lead out of the folder, and descriptions that name other
    // files.
    const std::string cases[] = {
        "",
        "BACKUP!" + whole.substr(7),
        whole.substr(0, 9),
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 1),
        whole.substr(0, whole.find("(userbk0.pco;") - 5),
        whole + "x",
        hostile(record("", "")),
        hostile(record("(kelvo.ki;-1)", "")),
        hostile(record("(kelvo.ki;)", "")),
        hostile(record("(kelvo.ki;9223372036854775807)", "x")),
        hostile(fileRecord("userbk0.fi", "twice")),
        hostile(fileRecord("wb.ki", "x")),
        hostile(fileRecord("kelvo.qlb", "x")),
        hostile(fileRecord("../kelvo.ki", "x")),
        hostile(fileRecord("..\\kelvo.ki", "x")),
        hostile(fileRecord("userbk0.ld", "KWB\nE\n")),
        hostile(fileRecord("userbk0.ld", "Kuserbk0\n D/tmp/victim.utf 1 9 16 1\nE\n")),
        hostile(fileRecord("userbk0.ld", "Kuserbk0\nIuserbk0.ki/../kelvo.ki 1 0\nE\n")),
    };
    for (const std::string& bytes : cases) {
        // The loop variable refers into the array, so the difference of the pointers is the index
        // of the case. A copy would make it meaningless.
        EXPECT_FALSE(restore(bytes)) << "case " << &bytes - cases;
        EXPECT_TRUE(personalFiles() == before) << "case " << &bytes - cases;
    }
    EXPECT_EQ(contentsOf(book(0)), "Rose Tulpe");

    // Cut between two books, or behind the header, a backup reads as whole; the user is asked.
    for (const std::string& bytes : {kHeader, whole.substr(0, whole.find("(kelvo.utf;") - 5)}) {
        support::writeFile(path_, bytes);
        EXPECT_TRUE(Backup::isRestorable(path_));
        EXPECT_TRUE(Backup::mayBeIncomplete(path_));
    }
    // The counterpart: an uncut backup must not make the program ask.
    support::writeFile(path_, whole);
    EXPECT_FALSE(Backup::mayBeIncomplete(path_));
}

TEST_F(Backups, AFailedWriteDamagesNeitherTheDataNorAnEarlierBackup) {
    addEntry(addUserBook(0), "Rose");
    // The remark alone has 50000 characters, more than the limit of 40000 bytes set below, so
    // neither the database nor a backup that holds it can be written in full.
    addRemark("Lang", std::string(50000, 'x'));
    const std::string backup = backUp();
    addEntry(book(0), "Tulpe");
    const Files before = personalFiles();
    {
        const support::FileSizeLimit fullDisk(40000);
        EXPECT_FALSE(Backup::restoreAndReload(path_));
        EXPECT_FALSE(Backup::backupPersonalData(path_));
        EXPECT_FALSE(Backup::makeSafetyCopy());
    }
    EXPECT_TRUE(personalFiles() == before);

    // A folder under the name of a book's file cannot be read as a file. The backup must fail
    // then, not leave that file out, and the earlier backup at path_ must stay.
    support::makeFolder(personalPath("userbk5.utf"));
    EXPECT_FALSE(Backup::backupPersonalData(path_));
    EXPECT_FALSE(Backup::backupPersonalData(nullptr));
    EXPECT_TRUE(support::readFile(path_) == backup);
}

TEST_F(Backups, ABookWithoutItsFulltextIndexDoesNotKeepTheOldOne) {
    addEntry(addUserBook(0), "Rose", "Dorn");
    const std::string backup = backUp();
    // Cuts out one record, from its "FILE" to the start of the next: the index is the last file of
    // its book, and kelvo.utf follows.
    const std::size_t index = backup.find("(userbk0.fi;") - 5;
    ASSERT_TRUE(restore(backup.substr(0, index) + backup.substr(backup.find("(kelvo.utf;") - 5)));
    // The index from before the restore must be gone: if it had stayed, "Dorn" would be found.
    // Titles are still searchable without it.
    EXPECT_EQ(search(0, "Dorn", true), Texts{});
    EXPECT_EQ(search(0, "Rose").size(), 1u);
}

TEST_F(Backups, HoldTheAdministratorsFilesAndRegisterOnlyTheirOwnRole) {
    addUserBook(3);
    const std::string ofStation = backUp();
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    addUserBook(1);
    AnchorUtils::createBookmark("Zeichen", catalogAllBookmarks(), addEntry(book(1), "Rose"), "");
    // The administrator's backup holds the network's dictionary and both databases, but not the
    // station's book 3.
    EXPECT_TRUE(backUp() ==
                kHeader + recordsOf("nuserbk1") + recordsOf("kelvo") + recordsOf("nkelvo"));
    EXPECT_TRUE(Backup::restoreAndReload(path_));
    // As the format lays out an administrator's backup, without the database that holds the
    // bookmark. That stays.
    EXPECT_TRUE(restore(kHeader + recordsOf("nuserbk1") + recordsOf("kelvo")));

    // The station's backup is accepted, but its book 3 does not appear among the administrator's
    // dictionaries, and the bookmark in his own database is untouched.
    EXPECT_TRUE(restore(ofStation));
    EXPECT_EQ(contentsOf(catalogAllUserBooks()), "Eigenes 1(Rose)");
    EXPECT_EQ(contentsOf(catalogAllBookmarks()), "Zeichen");
}

// Each laid out by hand as the format describes it: an administrator's backup holds the network's
// dictionaries and then the station's database. This program writes the administrator's own
// database behind it, and a backup may be cut between two books, or right behind its header.
TEST_F(Backups, BringBackWhatEveryLayoutOfAnAdministratorsBackupHolds) {
    addRemark("Station", "vorher");
    // Taken before the remark "Später" is added, so the station's database in the cases differs
    // from the one that is in place when they run.
    const std::string station = recordsOf("kelvo");
    const std::string stationRecords = support::readFile(personalPath("kelvo.pco"));
    addRemark("Später", "nachher");
    becomeAdministrator();
    ASSERT_TRUE(identifyServer.identify(kPassword));
    const ObjectPtr bookmark = AnchorUtils::createBookmark("Zeichen", catalogAllBookmarks(),
                                                           addEntry(addUserBook(1), "Rose"), "");
    ASSERT_TRUE(bookmark);
    const std::string dictionary = recordsOf("nuserbk1");
    const std::string administrator = recordsOf("nkelvo");

    ASSERT_TRUE(bookmark->erase());
    addEntry(book(1), "Tulpe");
    // Book 1 now holds "Rose" and "Tulpe" and the bookmark is gone. This is the state that each
    // case starts from.
    const std::string later = backUp();
    const std::string laterStationRecords = support::readFile(personalPath("kelvo.pco"));
    ASSERT_NE(laterStationRecords, stationRecords);

    // Whatever a layout does not hold must stay as it was. The first case brings back the book
    // with "Rose" alone, but without the administrator's database the erased bookmark stays
    // erased. The bare header leaves "Rose Tulpe".
    const struct {
        std::string bytes;
        bool mayBeIncomplete;
        QString entries, bookmarks;
        bool withStation;
    } cases[] = {
        {kHeader + dictionary + station, false, "Rose", "", true},
        {kHeader + dictionary + station + administrator, false, "Rose", "Zeichen", true},
        {kHeader + dictionary, true, "Rose", "", false},
        {kHeader, true, "Rose Tulpe", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Puts back all three sets of files, so that nothing restored by the case before can be
        // mistaken for the result of this one.
        ASSERT_TRUE(restore(later));
        const Files before = personalFiles();
        support::writeFile(path_, c.bytes);
        EXPECT_EQ(Backup::mayBeIncomplete(path_), c.mayBeIncomplete);

        ASSERT_TRUE(Backup::restoreAndReload(path_));
        EXPECT_EQ(contentsOf(book(1)), c.entries);
        EXPECT_EQ(contentsOf(catalogAllBookmarks()), c.bookmarks);
        EXPECT_TRUE(support::readFile(personalPath("kelvo.pco")) ==
                    (c.withStation ? stationRecords : laterStationRecords));
        if (c.bytes == kHeader) {
            EXPECT_TRUE(personalFiles() == before);
        }
    }
}

// Whose folder was made for the administrator has no station's database.
TEST_F(Backups, BringBackTheStoreOfANewAdministrator) {
    becomeAdministrator();
    stop();
    std::filesystem::remove_all(personalPath());
    start("hglocal://net_ld.ml");
    ASSERT_TRUE(identifyServer.identify(kPassword));
    const ObjectPtr bookmark = AnchorUtils::createBookmark("Zeichen", catalogAllBookmarks(),
                                                           addEntry(addUserBook(1), "Rose"), "");
    // Precondition: the new folder has no station database, so the backup has to do without it and
    // still be restorable.
    ASSERT_FALSE(support::exists(personalPath("kelvo.pco")));

    const std::string backup = backUp();
    ASSERT_TRUE(bookmark->erase());
    ASSERT_TRUE(restore(backup));
    EXPECT_EQ(contentsOf(catalogAllBookmarks()), "Zeichen");
}

TEST_F(Backups, AreDueMoreThanThirtyDaysAfterTheFirstChange) {
    const auto store = [](const std::string& date) {
        writeProfileString("Settings", "oldestPersonalChangeDate", date);
    };
    // Text that is no date counts as no change at all and not as a very old one; "1.1" lacks the
    // year.
    for (const char* invalid : {"", "32.1.2020", "1.13.2020", "1.1", "x"}) {
        store(invalid);
        EXPECT_FALSE(Backup::isPersonalDataModified()) << invalid;
        EXPECT_EQ(Backup::daysSincePersonalDataModified(), 0) << invalid;
    }
    // A date in the future, noted under a clock set wrong, gives way to today at the next change.
    const struct {
        int days, afterChange;
    } cases[] = {{-400, 0}, {-2, 0}, {0, 0}, {30, 30}, {31, 31}};
    // A date of 31 days ago stays when another change is made and is due; 30 days is not yet due.
    // A date 400 days ahead first gives -400, and the next change sets it to today, hence 0.
    for (const auto& [days, afterChange] : cases) {
        store(toLatin1(QDate::currentDate().addDays(-days).toString("d.M.yyyy")));
        EXPECT_EQ(Backup::daysSincePersonalDataModified(), days);
        Backup::modifiedPersonalData();
        EXPECT_EQ(Backup::daysSincePersonalDataModified(), afterChange) << days;
        EXPECT_EQ(BackupReminderMessagebox::isDue(), afterChange > 30);
    }
    {
        // The last case above left a backup due. Ticking the box must end the reminders even
        // though the dialog is then dismissed by reject.
        BackupReminderMessagebox reminder;
        reminder.show();
        support::screenshot(reminder, "backup-reminder");
        reminder.findChild<QCheckBox*>()->click();
        reminder.reject();
    }
    EXPECT_FALSE(BackupReminderMessagebox::isDue());
    // A finished backup clears the noted date, so nothing counts as modified any more.
    Backup::backupedPersonalData();
    EXPECT_FALSE(Backup::isPersonalDataModified());
}

}  // namespace
