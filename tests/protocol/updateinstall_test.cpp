/*
 * Installs updates from archives built on the spot and checks what they leave on disk, in searches
 * and in the prompts. One fixture updates single books through the protocol, the other a whole
 * edition through a factory with file names of its own. Members are packed into a container of
 * three files, the container into a dated archive, and the archive is handed to the installation.
 * Where an update must be refused, snapshots of the library before and after are compared, so a
 * half-finished installation shows.
 */
#include <filesystem>
#include <map>

#include "base/files/fileutils.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"
#include "base/messages/resstring.h"
#include "bookdb/update/install/editionupdate.h"
#include "bookdb/update/install/updatepaths.h"
#include "bookdb/update/updateinfo.h"
#include "bookmaker/packwriters.h"
#include "bookmaker/pagedfilewriter.h"
#include "config/network/identificationserver.h"
#include "storage/index/keyedfile.h"
#include "support/testfactory.h"
#include "userdatatest.h"

namespace {

using namespace testing;
using bookmaker::Member;
using Members = std::vector<Member>;
using support::readFile;
using support::sandboxPath;

// The two refusals differ in what they may leave behind. After kFailed the library must be exactly
// as before; after kBroken new files may lie there, but no old one may have changed.
constexpr unsigned kFailed = msg::kUpdateFailed;
constexpr unsigned kBroken = msg::kUpdateFileBroken;

// Takes the left list by value, so a sum such as `complete + ...` leaves the named list as it is.
// The order is kept, and with it the place of the first and the last member.
Members operator+(Members left, const Members& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

class UpdateTest : public UserDataTest {
protected:
    void SetUp() override {
        // The library is chosen before the engine starts, and its path is kept for the tests that
        // look at the files themselves.
        root = support::useSampleLibrary();
        data = root + "/data/";
        start();
    }

    /// The three files of a container.
    static Members container(const std::string& name, const Members& members) {
        // The container is written under a scratch name and only its bytes are put under `name`.
        // So it can carry a name under which it could not well be written, such as "..U".
        const std::string scratch = sandboxPath("container");
        EXPECT_TRUE(bookmaker::writeFileSystem(scratch + ".bof", members));
        Members files;
        for (const char* extension : {".bof", ".idx", ".fsi"})
            files.push_back({name + extension, readFile(scratch + extension)});
        return files;
    }

    // The default date is for tests that are not about dates; those that are pass their own.
    static std::string package(const Members& members, const std::string& date = "2030-01-01") {
        const std::string path = sandboxPath("package");
        EXPECT_TRUE(bookmaker::writeUpdateArchive(path, members, date));
        return path;
    }

    // Maps each path below the library to the file's whole content. Two equal snapshots mean that
    // no file was added, removed or changed; empty directories and permissions are not covered.
    std::map<std::string, std::string> installedFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files[entry.path()] = readFile(entry.path());
        }
        return files;
    }

    static unsigned permissionsOf(const std::string& path) {
        return static_cast<unsigned>(std::filesystem::status(path).permissions());
    }

    std::string root;
    std::string data;
};

class BookUpdate : public UpdateTest {
protected:
    /// As the update dialog does it.
    bool install(const std::string& path) {
        std::string first, info;
        // Both early returns come before startInstall, so they owe no endInstall. Behind
        // startInstall, endInstall is called whether or not the installation worked.
        if (!protocol().unpackUpdateFiles(path, data, first, info)) return false;
        const std::string book = protocol().getUpdateBookName(first);
        // True means that the book takes an update of this date, as the table in
        // MustBeOfALaterMonthThanTheBooksOwn shows.
        if (!protocol().isUpdateOlder(info, book)) return false;
        protocol().startInstall();
        const bool installed = protocol().installUpdate(info, book);
        EXPECT_TRUE(protocol().endInstall());
        return installed;
    }

    // A complete set by name only: the content is a dummy word, enough for tests that are about
    // names, missing members or space. The order matters, as one test drops the last member.
    static Members updateFiles(const std::string& book) {
        Members members;
        for (const char* suffix : {"_upd.ki", "_upd.fi", "_upd.bof", "_upd.idx", "_upd.upd"})
            members.push_back({book + suffix, "new"});
        return members;
    }

    static std::string titleAfter(const std::string& id) { return at(id)->getNext()->Title(); }
};

TEST_F(BookUpdate, BringsNewChangedAndHiddenEntries) {
    // The neighbours are noted while Durst is still visible. Once the update hides it, the one
    // before must lead straight to the one behind.
    const std::string beforeHidden = at(entryId("WB", "Durst"))->getPrev()->IDString();
    const std::string behindHidden = titleAfter(entryId("WB", "Durst"));
    EXPECT_FALSE(protocol().getLastUpdateDate("WB"));
    ASSERT_TRUE(install(support::sampleUpdateArchive()));

    for (const char* title : {"Computer", "Container", "Maus", "Windrad", "Wolke"}) {
        const Texts hits = search("WB", title);
        ASSERT_THAT(hits, SizeIs(1)) << title;
        const ObjectPtr entry = at(hits[0]);
        EXPECT_EQ(entry->Title(), title);
        // The first 80 characters of the markup are enough to tell the update's text from the
        // book's old one.
        EXPECT_THAT(entry->getDataBuffer(),
                    StartsWith(support::sampleUpdate().find(title)->markup.substr(0, 80)));
        // Going back and forth again, and forth and back, shows that the entry is linked in on
        // both sides and not only reachable from one.
        EXPECT_EQ(entry->getPrev()->getNext()->Title(), title);
        EXPECT_EQ(entry->getNext()->getPrev()->Title(), title);
    }
    EXPECT_EQ(titleAfter(search("WB", "Computer")[0]), "Container");
    // These words are found only in the full text, and both must give the very id that the title
    // gives.
    EXPECT_EQ(search("WB", "Zeiger", true), search("WB", "Maus"));
    EXPECT_EQ(search("WB", "Nagetier", true), search("WB", "Maus"));
    EXPECT_THAT(search("WB", "Durst"), IsEmpty());
    EXPECT_EQ(titleAfter(beforeHidden), behindHidden);

    EXPECT_EQ(protocol().getLastUpdateDate("WB")->month, 3);
    EXPECT_EQ(permissionsOf(C_LexDescription::getExistingFileName("WB_upd.ki")), 0644u);
    // The unpacked container has served its purpose once the book's files are installed, and must
    // be gone.
    EXPECT_FALSE(fileExists(data + "wbu.bof") || fileExists(data + "wbu.fsi"));
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(BookUpdate, MustBeOfALaterMonthThanTheBooksOwn) {
    // Gives WB an update of March 2026, the month against which the cases below are measured.
    support::installSampleUpdate();
    support::writeFile(data + database().books().front()->shortName + "_upd.upd",
                       "$INFO:2026-03-01\nPHYS-CHG:1 2\n");
    restart();
    // Only the month counts: for WB the last day of March 2026 is refused and the first of April
    // accepted. A date that cannot be read, as well as a book that is not known, does not stand in
    // the way.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"2026-03-31", "WB", false},  {"2025-12-01", "WB", false}, {"2026-04-01", "WB", true},
        {"2027-01-01", "WB", true},   {"bald", "WB", true},        {"2001-01-01", "LEX", true},
        {"2001-01-01", "NONE", true},
    };
    for (const auto& [date, book, accepted] : cases)
        EXPECT_EQ(protocol().isUpdateOlder(date, book), accepted) << date << ' ' << book;
    EXPECT_FALSE(protocol().getLastUpdateDate("NONE"));
}

TEST_F(BookUpdate, ListsTheBooksWithAnUpdateAddress) {
    EXPECT_EQ(protocol().getUpdateableBookCount(), 2);
    EXPECT_EQ(protocol().getUpdatableBookShortName(1), "LEX");
    EXPECT_EQ(protocol().getUpdatableBookTitle(1), " Kleines Bilderlexikon");
    // The index runs from 0 to 1 here. One past the end and a negative one both give an empty
    // text, and the sum is empty only if both do.
    EXPECT_EQ(protocol().getUpdatableBookTitle(2) + protocol().getUpdatableBookShortName(-1), "");
}

TEST_F(BookUpdate, ABrokenOrHostileOneChangesNoInstalledFile) {
    support::installSampleUpdate();
    // Makes menu.bof a file in use by LEX. The update of a book named MEN would come in a
    // container named MENU, that name and a U, and so fall on this file although the case of the
    // letters differs.
    database().findBook("LEX")->fileSystem = "*menu";
    support::writeFile(data + "menu.bof", "pictures");
    // Taken after the preparations above, so that only the installations can make a difference.
    const auto before = installedFiles();

    const Members complete = updateFiles("WB");
    Members damaged = container("WBU", complete + Members{{"WB.lem", std::string(90000, 'x')}});
    // Index 0 is the .bof, the first extension in container(). Its two companions stay whole and
    // were written for the full length, so the loss of 40 bytes has to be noticed.
    damaged[0].bytes.resize(damaged[0].bytes.size() - 40);
    const struct {
        const char* what;
        Members members;
        unsigned message;
    } cases[] = {
        {"container is a book's file", container("MENU", updateFiles("MEN")), kBroken},
        {"last member missing", container("WBU", {complete.begin(), complete.end() - 1}), kFailed},
        {"optional member empty", container("WBU", complete + Members{{"WB.mwc", ""}}), kFailed},
        {"container cut short", damaged, kFailed},
        {"no container", {{"WBU.bof", "junk"}}, kFailed},
        {"long name", container("ABCDEFGHIJKLU", updateFiles("ABCDEFGHIJKL")), kBroken},
        {"dots for a name", container("..U", updateFiles("..")), kBroken},
        {"book's file beside it", container("WBU", complete) + Members{{"WB.KI", "x"}}, kBroken},
        {"book list first", {{"all_ld.ml", "x"}}, kBroken},
    };
    for (const auto& [what, members, message] : cases) {
        // Clears the prompts of the case before, so that exactly one message is expected for each
        // case.
        prompts.boxes.clear();
        EXPECT_FALSE(install(package(members))) << what;
        EXPECT_THAT(prompts.shownTexts(),
                    ElementsAre(StartsWith(utf8FromLatin1(ResString(message).getString()))))
            << what;

        // A refused name leaves its container lying there.
        auto after = installedFiles();
        // Only for kBroken are files unknown to `before` left out of the comparison. Such a
        // leftover would count against a kFailed case that came later in the table, so mind the
        // order when adding one.
        std::erase_if(after, [&](const auto& file) {
            return message == kBroken && !before.contains(file.first);
        });
        EXPECT_TRUE(after == before) << what;
    }
    // The installation has to check the name itself: an empty one, and one that contains a path,
    // are refused even when no container was unpacked before.
    for (const char* name : {"", "../WB", "/WB"})
        EXPECT_FALSE(protocol().installUpdate("", name)) << name;
}

TEST_F(BookUpdate, AFullDiskKeepsTheUpdateBefore) {
    support::installSampleUpdate();
    const auto before = installedFiles();
    std::string first, info;
    // Unpacked without a limit, so that only the installation runs out of room. The snapshot is
    // older than the container, so the container too must be gone afterwards.
    ASSERT_TRUE(protocol().unpackUpdateFiles(
        package(container("WBU", updateFiles("WB") + Members{{"WB.lem", std::string(9000, 'x')}})),
        data, first, info));
    {
        // The member of 9000 bytes cannot be written under a limit of 5000, while the five small
        // files before it can. What was already put in place must therefore be taken back.
        const support::FileSizeLimit limit(5000);
        EXPECT_FALSE(protocol().installUpdate(info, "WB"));
    }
    EXPECT_TRUE(installedFiles() == before);
}

// An edition with its own container name and list of regular files. Instead of inserting a map it
// keeps the content, so the test can see which maps arrived and in what order.
struct MultimediaEdition : support::TestFactory {
    const char* packedUpdateFileNameBody() const override { return "pack"; }
    const char* const* updateFileNames() const override {
        // A null pointer ends the list. The array is static because the caller gets a pointer to
        // it that must stay valid after the return.
        static constexpr const char* kNames[] = {"x.ki", "x.bof", "x.idx", "x.upd", nullptr};
        return kNames;
    }
    bool insertMapFromFile(const char* path) const override {
        maps.push_back(readFile(path));
        return true;
    }

    mutable std::vector<std::string> maps;
};

class EditionUpdate : public UpdateTest {
protected:
    // Without these features the edition refuses any update, as the end of
    // PutsEachMemberInItsPlace shows.
    EditionUpdate() { multimedia.multimediaFeatures = true; }

    /// Each of the files holds that word.
    static Members regularFiles(const std::string& word) {
        const std::string scratch = sandboxPath("x");
        // A real index and a real paged file, not dummies, because an incremental update has to
        // read and merge them. The word is the key in .ki, the text in .bof and a line in .upd, so
        // a merge can be checked in each of them.
        keyed_file index;
        const S_key_data record{.value = 7};
        index.createAndOpenforWrite(scratch + ".ki");
        index.put(word, &record, false);
        index.close();
        bookmaker::writePagedFile(scratch + ".bof", word);
        support::writeFile(scratch + ".upd", word + '\n');

        Members files;
        for (const std::string extension : {".ki", ".bof", ".idx", ".upd"})
            files.push_back({"x" + extension, readFile(scratch + extension)});
        return files;
    }

    bool install(const Members& members, const std::string& date = "2030-01-01") {
        // The container bears the name that packedUpdateFileNameBody answers, since the factory is
        // given only the archive's path.
        return multimedia.installUpdateFromPackedFileSystem(
            package(container("pack", members), date).c_str(), true);
    }

    const Members ventora = {{"ventora.bof", "v"}, {"ventora.idx", "v"}, {"ventora.fsi", "v"}};
    MultimediaEdition multimedia;
};

TEST_F(EditionUpdate, PutsEachMemberInItsPlace) {
    ASSERT_TRUE(install(regularFiles("one") + ventora +
                        Members{{"search.ini", "s"},
                                {"1.update_map", "first"},
                                {"3.update_map", "third"},
                                {"bild.jpg", "j"}}));
    // Names on the factory's list, the ventora files and search.ini go straight into the directory
    // for updates, while a media file goes into `update` below it.
    for (const char* name : {"x.ki", "ventora.fsi", "search.ini", "update/bild.jpg"})
        EXPECT_EQ(permissionsOf(updates::updatesPath(name)), 0644u) << name;
    EXPECT_FALSE(fileExists(updates::updatesPath("update/x.ki")) || fileExists(data + "pack.bof"));
    // Only the map with number 1 is inserted; number 3, which stands behind a gap, is not.
    EXPECT_THAT(multimedia.maps, ElementsAre("first"));
    EXPECT_TRUE(updates::isVentoraUpdated() && multimedia.updateInstalledDuringProgramExecution());
    EXPECT_EQ(UpdateInfo::getCurrentRegularUpdatePath(), "data");

    // With this flag set, media are not copied but only noted as not installed. An update without
    // media leaves no note, one with film.avi does, and the note stays until it is cleared.
    multimedia.usbMedium = true;
    ASSERT_TRUE(install(regularFiles("two")));
    EXPECT_FALSE(multimedia.wasUpdateMediaNotInstalled(""));
    ASSERT_TRUE(install(regularFiles("three") + Members{{"film.avi", "f"}}));
    EXPECT_FALSE(fileExists(updates::updatesPath("update/film.avi")));
    EXPECT_TRUE(multimedia.wasUpdateMediaNotInstalled(""));
    multimedia.forgetThatUpdateMediaWasNotInstalled("");
    EXPECT_FALSE(multimedia.wasUpdateMediaNotInstalled(""));

    multimedia.multimediaFeatures = false;
    EXPECT_FALSE(install(regularFiles("four")));
}

TEST_F(EditionUpdate, TwoInOneRunGiveTwoGenerationsInANetwork) {
    // As a network client each installation gets a directory with the next number. The second one
    // does not write over the first, whose files keep their content, and the current path moves on
    // to number 2.
    identifyServer.setNetworkClient(true);
    ASSERT_TRUE(install(regularFiles("one") + ventora));
    ASSERT_TRUE(install(regularFiles("two") + ventora));
    EXPECT_EQ(readFile(data + "regularupdate1/x.upd"), "one\n");
    EXPECT_EQ(readFile(data + "regularupdate2/x.upd"), "two\n");
    EXPECT_TRUE(fileExists(data + "ventoraupdate2/ventora.bof"));
    EXPECT_EQ(UpdateInfo::getCurrentRegularUpdatePath(), "data/regularupdate2");
    EXPECT_EQ(protocol().getCurrentVentoraUpdatePath(), "data/VentoraUpdate2");
}

TEST_F(EditionUpdate, MustBeLaterThanTheDefaultBooksUnlessToldOtherwise) {
    const std::string book = database().books().front()->shortName;
    // Files for the default book that carry the date 2030-01-15. Once they are installed, this is
    // the date that a further update has to pass.
    Members own;
    for (const char* suffix : {"_upd.ki", "_upd.fi", "_upd.bof", "_upd.idx", "_upd.upd"})
        own.push_back({book + suffix, "$INFO:2030-01-15\nPHYS-CHG:1 2\n"});
    ASSERT_TRUE(install(regularFiles("one") + own));
    EXPECT_TRUE(protocol().isUpdatePresent());

    // Here the day counts: an update of the same date is refused, and the one of 2030-01-16 at the
    // end is accepted.
    EXPECT_FALSE(install(regularFiles("two"), "2030-01-15"));
    EXPECT_THAT(prompts.shownTexts(),
                ElementsAre(EndsWith(utf8FromLatin1(ResString(msg::kUpdateOld).getString()))));
    // The exemption covers a single installation. The same update goes through once and is refused
    // again right after.
    updates::dontCheckNextUpdateForNewerVersion();
    EXPECT_TRUE(install(regularFiles("two"), "2030-01-15"));
    EXPECT_FALSE(install(regularFiles("two"), "2030-01-15"));
    EXPECT_TRUE(install(regularFiles("two"), "2030-01-16"));
}

TEST_F(EditionUpdate, AnIncrementalOneIsMergedOrChangesNothing) {
    multimedia.incrementalUpdate = true;
    // The first update finds nothing to merge with and is installed as it is; the second is joined
    // to it.
    ASSERT_TRUE(install(regularFiles("one")));
    ASSERT_TRUE(install(regularFiles("two")));

    char text[16] = {};
    // Reads at most 15 characters into 16 zeroed bytes, so the text is terminated whatever the
    // file holds.
    cfread(text, 1, sizeof text - 1, cfopen(data + "x.bof", "r").get());
    EXPECT_STREQ(text, "onetwo");
    EXPECT_EQ(readFile(data + "x.upd"), "one\ntwo\n");
    keyed_file index;
    index.openForRead(data + "x.ki");
    EXPECT_TRUE(index.find("one", SEARCH_EQUAL) == 0 && index.find("two", SEARCH_EQUAL) == 0);
    const auto before = installedFiles();
    // The merge must not leave its intermediate files beside the result.
    EXPECT_THAT(before, Each(Key(Not(AnyOf(HasSubstr(".saved"), HasSubstr(".merged"))))));

    const Members good = regularFiles("three");
    Members badIndex = good;
    badIndex[0].bytes = "junk";
    // In turn: an index that is no index, a set whose .upd is missing, a member whose path climbs
    // out of the directory, and one with an absolute path. Each must be refused before the merged
    // files change.
    for (const Members& members :
         {badIndex, Members(good.begin(), good.end() - 1) + Members{{"search.ini", "s"}},
          good + Members{{"../../escape", "x"}}, good + Members{{sandboxPath("escape"), "x"}}}) {
        EXPECT_FALSE(install(members)) << members.back().name;
        EXPECT_TRUE(installedFiles() == before) << members.back().name;
    }
}

}  // namespace
