/*
 * Follows the list of books from the file on disk to the loaded database, for local books, for
 * those of a network folder and for the personal database with id 7. The tests write lists and
 * descriptions, reload, and compare the loaded ids, the messages shown and the files left behind.
 * A list line holds an id and a description file, while id 0 leads to another list in the network.
 * Failures are meant to cost single books, not the start. Conditions that hold for the whole
 * process, such as a file mask or an open-file limit, are set in a child process.
 */
#include "bookdb/registry/booklist.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/filedescriptor.h"
#include "base/files/openfilelimit.h"
#include "bookdb/tables/booktableslist.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "installation.h"
#include "storage/files/datafilenames.h"
#include "support/childcheck.h"
#include "support/filesizelimit.h"
#include "support/samplelibrary.h"
#include "support/testfactory.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class BookList : public Installation {
protected:
    /// A network data folder with one book. Answers the path of its list.
    static std::string share(const std::string& folder, const std::string& furtherLines = {}) {
        // The furtherLines go behind the line of book 40, so a test can add broken entries or a
        // link to another list.
        const std::string data = support::sandboxPath(folder + "/data/");
        support::writeFile(data + "shared.ld",
                           "KSHARED\nUhome\nUupdates\nX*pictures\nDshared.txt 1 9\nE\n");
        support::writeFile(data + "shared.txt", "@1Hallo");
        support::writeFile(data + "pictures.fsi", "");
        support::writeFile(data + "net_ld.ml", "40 shared.ld\n" + furtherLines);
        return data + "net_ld.ml";
    }
};

TEST_F(BookList, AnEmptyInstallationGetsItsListAndItsPersonalDatabase) {
    ASSERT_TRUE(reload());

    // The personal database is loaded without a line in the list, which holds just a line break.
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "\n");
    EXPECT_THAT(loadedIds(), ElementsAre(7));
    EXPECT_EQ(database.getBookTitle("p"), "Kelvo - Interne Datenbank");
    EXPECT_TRUE(database.isDataAvailable(7));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(BookList, PersonalRecordsSurviveTheLossOfTheirDescription) {
    ASSERT_TRUE(reload());
    const std::string description = support::homePath(".tolvane/data/kelvo.ld");
    // The record stands on the third line, behind two empty ones, and is asked for below with
    // number 3.
    support::writeFile(support::homePath(".tolvane/data/kelvo.pco"), "\n\n@1years of notes");

    for (const bool cutShort : {false, true}) {
        // The first round has no description at all, the second one that breaks off after its
        // first line. In both it must be made anew without touching the file of records.
        unlink(description.c_str());
        if (cutShort) support::writeFile(description, "KP\n");
        ASSERT_TRUE(reload());

        S_result note(kUserObjectData, 7, 3);
        EXPECT_STREQ(database.getEntryData(&note), "@1years of notes");
    }
}

TEST_F(BookList, AFirstStartOnAFullDiskIsMadeUpForByTheNext) {
    {
        // Room for the description, but not for an index.
        const support::FileSizeLimit fullDisk(500);
        // The result is not checked, as this start may fail. The block ends the limit before the
        // next one.
        reload();
    }
    ASSERT_TRUE(reload());

    const S_result note(kUserObjectData, 7, 3);
    // Writing and finding a key shows that the index missing from the first start now exists.
    EXPECT_TRUE(database.write_key(note, "NOTE"));
    EXPECT_TRUE(database.isDataAvailable(7));
}

TEST_F(BookList, AnAdministratorHasAListAndADatabaseOfTheirOwn) {
    support::writeFile(root + "/KELVO.LC", "");
    // The old identity is dropped before the folder with the marker file is named, and both must
    // happen before reload.
    identifyServer.reset();
    C_IdentificationServer::setIdentifyPath(root);
    describe("a");
    write("net_ld.ml", "30 a.ld");

    ASSERT_TRUE(reload());
    EXPECT_EQ(database.getDBName(6), "N");
    EXPECT_EQ(database.getUserBookName(3), "nuserbk3");
    EXPECT_EQ(database.getUserBookLexId(3), 23);
    // Book 30 stands in net_ld.ml alone, so an administrator works on the network list itself.
    EXPECT_THAT(activeIds(kNetworkDefaultDatabases | kNetworkPublishedBooks), ElementsAre(6, 30));
}

TEST_F(BookList, LoadsLocalBooksInOrderAndThenThoseOfTheLastNetworkLine) {
    describe("a");
    describe("b", "Uhome\nUupdates\nBBuch B");
    describe("c");
    // Only the last line with id 0 is followed, so "/nowhere" causes no message. The empty line is
    // skipped, text behind the first file name is ignored, "A.LD" finds a.ld, and "end" stops the
    // reading before book 32.
    ASSERT_TRUE(loadList("7 kelvo.ld\n0 /nowhere/net_ld.ml\n0 " + share("net") +
                         "\n\n31 b.ld 2 c.ld\r\n30 A.LD\nend\n32 c.ld\n"));

    // Books keep the order of the list, 31 before 30, and those of the network come last.
    EXPECT_THAT(loadedIds(), ElementsAre(7, 31, 30, 40));
    EXPECT_THAT(prompts.texts(), IsEmpty());
    EXPECT_TRUE(identifyServer.isNetworkClient());
    EXPECT_THAT(activeIds(kNetworkPublishedBooks), ElementsAre(40));
    EXPECT_EQ(database.GetFileSystemName(40), '*' + support::sandboxPath("net/data/pictures"));
    S_result entry(kTextData, 40, 1);
    EXPECT_STREQ(database.getEntryData(&entry), "@1Hallo");

    // A client does not update the shared books.
    std::vector<std::string> updateable;
    // The shared description has the same U lines as book B, so only its origin keeps it from
    // being counted.
    EXPECT_EQ(database.SetUpdateableDescriptions(updateable), 1);
    EXPECT_THAT(updateable, ElementsAre("B Buch B"));
}

TEST_F(BookList, SkipsBrokenDescriptionsWithTheirMessages) {
    describe("good");
    describe("newer", "V102 5");
    write("cut.ld", "KCUT\n");
    ASSERT_TRUE(loadList("30 gone.ld\n31 cut.ld\n32 newer.ld\n33 good.ld\n34 good.ld\n0 " +
                         share("net", "41 lost.ld\n")));

    EXPECT_THAT(loadedIds(), ElementsAre(7, 33, 40));
    // Only the two missing files produce a shown text; the broken-off and the newer description
    // are left out without one.
    EXPECT_THAT(prompts.shownTexts(),
                ElementsAre("Das Buch " + dataPath("gone.ld") + " konnte nicht geöffnet werden.",
                            "Das Buch lost.ld in " + support::sandboxPath("net/data/") +
                                " konnte nicht geöffnet werden."));
    EXPECT_EQ(prompts.boxes[0].caption, "Fehlermeldung Tolvane");
}

TEST_F(BookList, KeepsTheLocalBooksWhenTheNetworkIsOutOfReach) {
    describe("a");
    // The first folder has 601 characters, more than the 512 that are accepted, and the second
    // does not exist.
    for (const std::string& folder : {'/' + std::string(600, 'x'), std::string("/nowhere")}) {
        // The messages of the round before would otherwise satisfy the checks below.
        prompts.boxes.clear();
        ASSERT_TRUE(loadList("30 a.ld\n0 " + folder + "/net_ld.ml"));

        EXPECT_THAT(loadedIds(), ElementsAre(7, 30));
        ASSERT_FALSE(prompts.boxes.empty());
        EXPECT_THAT(prompts.boxes.back().text, HasSubstr("im Netzwerk"));
        // A path that is too long is dropped as a whole, not cut, since a cut one would name
        // another folder.
        EXPECT_EQ(szNetworkPath(), folder.size() > 512 ? "" : "/nowhere/");
    }
}

TEST_F(BookList, StopsAtANetworkListThatLeadsBack) {
    // The network list names itself. Without a stop, reading it would go round for ever or load
    // book 40 again.
    const std::string list = share("net", "0 " + support::sandboxPath("net/data/net_ld.ml"));
    ASSERT_TRUE(loadList("0 " + list));
    EXPECT_THAT(loadedIds(), ElementsAre(7, 40));
}

TEST_F(BookList, ConvertsAListOfTheOlderLayout) {
    const std::string shared = share("net");
    support::writeFile(root + "/all_ld.ml", "3 a.ld\ntext\n10 b.ld\n0 " +
                                                support::sandboxPath("net/old.ml") +
                                                "\n0 /gone/old.ml\n30  c.ld\n");

    ASSERT_TRUE(C_LexDescription::createMLFileIfNecessary("all_ld.ml", dataPath("all_ld.ml")));
    // The line with id 3 and the one without an id are dropped. The old network list is replaced
    // by data/net_ld.ml in the same folder, and the unreachable one disappears. Other lines are
    // copied unchanged, including the two blanks in "30  c.ld".
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "10 b.ld\n0 " + shared + "\n30  c.ld\n\n");
    // The conversion also marks this installation as a client, in the profile and with a file in
    // the home folder.
    EXPECT_EQ(getProfileInt("Settings", "NetworkClient", 0), 1);
    EXPECT_TRUE(support::exists(support::homePath(".tolvane/KELVO.CLI")));
}

TEST_F(BookList, AddsOnlyLinesThatCanBeReadBack) {
    describe("a");
    ASSERT_TRUE(loadList("30 a.ld"));

    // Each line lacks an id or a name, has a blank within the name, or uses an id that is too
    // large.
    for (const char* line : {"", "b.ld", "31", "31 my book.ld", "70000 b.ld"})
        EXPECT_FALSE(database.AddLexicon(line)) << line;
    // Id 30 is already listed: the call succeeds and the file stays as it was.
    EXPECT_TRUE(database.AddLexicon("30 other.ld"));
    EXPECT_TRUE(database.AddLexicon("31 b.ld"));
    // The comma keeps the temporary limit alive until the call has returned. The list has 16 bytes
    // and the line needs 8 more, which exceeds 20. No part of the line may remain in the file.
    EXPECT_FALSE((support::FileSizeLimit(20), database.AddLexicon("32 c.ld")));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 a.ld\n31 b.ld\n");
    // Behind a line that ends as it should, no empty one.
    EXPECT_TRUE(database.AddLexicon("33 d.ld"));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 a.ld\n31 b.ld\n33 d.ld\n");
}

TEST_F(BookList, ConnectsOnceToAFolderThatAListCanName) {
    write("all_ld.ml", "30 a.ld");
    const std::string list = share("net");
    share("my net");

    std::string path;
    // A list line ends its file name at a blank, so this folder could be written but not read
    // back.
    EXPECT_FALSE(connectToNetwork(support::sandboxPath("my net")));
    EXPECT_FALSE(connectToNetwork("/nowhere", &path));
    // The path that was tried is handed out on failure too, so that a message can name it.
    EXPECT_EQ(path, "/nowhere/data/net_ld.ml");
    EXPECT_FALSE(isConnectToNetwork());

    EXPECT_TRUE(connectToNetwork(support::sandboxPath("net")));
    // The second connection succeeds without adding another line.
    EXPECT_TRUE(connectToNetwork(support::sandboxPath("net")));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 a.ld\n0 " + list + '\n');
}

using BookListDeathTest = BookList;

TEST_F(BookListDeathTest, TheMultimediaEditionEndsWithAFailureWhenABookIsIncomplete) {
    // The edition is switched on through the factory, and must be in place before the list is
    // loaded.
    support::TestFactory edition;
    edition.multimediaFeatures = true;
    describe("flat");

    for (const char* list : {"30 gone.ld", "30 flat.ld"})
        EXPECT_EXIT(loadList(list), testing::ExitedWithCode(EXIT_FAILURE), "");
}

// In a child, since the mask holds for the whole process. Whoever starts first makes the folder
// and the list through which every user of the installation finds its books.
TEST_F(BookListDeathTest, AStrictMaskKeepsThePersonalDatabasePrivateAndTheListReadable) {
    // An empty answer means success; any other text says what went wrong.
    const auto check = [&]() -> std::string {
        ::umask(S_IRWXG | S_IRWXO);
        if (!reload()) return "the list is not read";
        // Under this mask newly made folders would end up as 0700 and files as 0600. The first two
        // entries therefore need their permissions set explicitly, while the personal description
        // must stay closed to others.
        const struct {
            std::string path;
            mode_t permissions;
        } kExpected[] = {{root + "/data", 0755},
                         {dataPath("all_ld.ml"), 0644},
                         {support::homePath(".tolvane/data/kelvo.ld"), 0600}};
        for (const auto& [path, permissions] : kExpected) {
            struct stat status {};
            // The mode also contains the file type, which the mask removes before the comparison.
            if (::stat(path.c_str(), &status) != 0 || (status.st_mode & ACCESSPERMS) != permissions)
                return path;
        }
        return "";
    };
    support::expectPassesInAChild(check);
}

// Each book holds its hierarchy open; past the limit the window could open nothing more. The
// network's list, followed after the local one, loses its book too, and one message counts both.
TEST_F(BookListDeathTest, LeavesOutTheBooksThatTheOpenFileLimitCannotHold) {
    constexpr int kBooks = 200;
    std::vector<std::string> sources;
    // The ids run from 30 to 229, so "B30" is the first book and "B229" the last.
    for (int id = 30; id < 30 + kBooks; ++id) {
        const std::string number = std::to_string(id);
        sources.push_back("name: B" + number + "\nid: " + number + "\ntitle: B\n\n== Eins\ntext\n");
    }
    support::useBooks(sources);
    const std::string networkList = share("net");
    // The list is rewritten because its usual id 40 now belongs to a local book.
    support::writeFile(networkList, "250 shared.ld\n");
    support::writeFile(dataPath("all_ld.ml"),
                       support::readFile(dataPath("all_ld.ml")) + "0 " + networkList + "\n");
    const std::string list = support::readFile(dataPath("all_ld.ml"));
    ASSERT_TRUE(reload());
    // Without a lowered limit everything loads and no message appears, so what is missing later is
    // due to the limit.
    ASSERT_EQ(loadedIds().size(), kBooks + 2)
        << "the books, the network's and the personal database";
    EXPECT_THAT(prompts.boxes, IsEmpty());

    const auto check = [&]() -> std::string {
        // The books must give back their files first, or the count below would include them and
        // the new limit would leave room for all.
        database.UnloadLexicons();
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // Room for a few books beyond what the window keeps.
        limit.rlim_cur = openFileCount() + 150;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return "the limit cannot be lowered";
        // Off the desk: the last book, which is left out, and the first.
        writeProfileString("NOT-USED-BOOKS", "Lexicon0", "B229");
        writeProfileString("NOT-USED-BOOKS", "Lexicon1", "B30");
        if (!reload()) return "the list is not read";

        // The personal database is not counted.
        const int loaded = static_cast<int>(loadedIds().size()) - 1;
        // Both ends matter: the limit must leave out some books, but not all.
        if (loaded <= 0 || loaded >= kBooks) return std::to_string(loaded) + " books loaded";
        if (database.isDataAvailable(250)) return "the network's book is loaded";
        // The descriptors are held until the check returns, which proves that a hundred files can
        // be open at the same time besides the books.
        std::vector<FileDescriptor> spare;
        for (int i = 0; i < 100; ++i) {
            spare.push_back(FileDescriptor::open(dataPath("all_ld.ml")));
            if (!spare.back()) return "nothing left to open after " + std::to_string(i);
        }
        const std::vector<std::string> told = prompts.shownTexts();
        // One message has to name the limit and the number of books left out. The total is 201,
        // the local ones and the network's, so 60 loaded books would be reported as 141 missing.
        const bool tellsWhy =
            told.size() == 1 &&
            told[0].find("nur " + std::to_string(limit.rlim_cur) +
                         " gleichzeitig geöffnete Dateien") != std::string::npos &&
            told[0].find("geladenen Bücher: " + std::to_string(kBooks + 1 - loaded) + ".") !=
                std::string::npos;
        if (!tellsWhy) return "told: " + (told.empty() ? "nothing" : told[0]);
        // Books left out keep their lines, so a later start with a higher limit can load them.
        if (support::readFile(dataPath("all_ld.ml")) != list) return "the list changed";

        BookTablesList& tables = *BookTablesList::bookTablesList();
        // Loading and saving the desk rewrites the profile section from what is known about the
        // books. An entry for a book that is not loaded would be lost here if it were not carried
        // along.
        tables.load();
        if (tables.getDesk()->isBookActive("B30")) return "the first book is on the desk";
        tables.save();
        const std::string off = getProfileString("NOT-USED-BOOKS", "Lexicon0") + ' ' +
                                getProfileString("NOT-USED-BOOKS", "Lexicon1") + ' ' +
                                getProfileString("NOT-USED-BOOKS", "Lexicon2");
        // The loaded book comes first and the missing one behind it. The blank at the end shows
        // that the third entry is empty.
        if (off != "B30 B229 ") return "off the desk: " + off;
        return "";
    };
    // The lowered limit would otherwise stay in force for the tests that follow.
    support::expectPassesInAChild(check);
}

}  // namespace
