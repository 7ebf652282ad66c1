/*
 * Checks the collections that are kept in files between sessions: the history, the saved searches
 * and the folders. The tests write real files in a sandbox, and restart() stands for a new session
 * by releasing the global collections and loading them again, while the database in memory stays.
 * Files are compared as text in which '|' replaces the separator byte, one line for each item.
 * User files must end up in the user's folder, while the installation may be read but not written.
 */
#include <filesystem>

#include "base/encoding/utfutils.h"
#include "objects/anchors/anchor.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/mapcollection.h"
#include "objects/stored/searchrescollection.h"
#include "objectstest.h"

namespace {

class Stored : public ObjectsTest {
protected:
    /// A file's text with '|' for the separator.
    static std::string userFile(const std::string& name) {
        std::string text = support::readFile(userPath(name));
        // A separator byte inside a title also turns into '|', so a line can show more of them
        // than it has fields.
        std::replace(text.begin(), text.end(), '\x96', '|');
        return text;
    }

    // The reverse of userFile(): each '|' becomes the separator byte, so a text written this way
    // cannot contain a real '|'.
    static void write(const std::string& path, std::string text) {
        std::replace(text.begin(), text.end(), '|', '\x96');
        support::writeFile(path, text);
    }

    static std::string userPath(const std::string& name) {
        return support::homePath(".tolvane/data/" + name);
    }

    // The results of loading are ignored, since a collection may have no file yet. References to
    // collections taken before this call must not be used after it.
    static void restart() {
        releaseGlobalCollections();
        theGlobalHistory()->loadExternCollection();
        theGlobalSearchResult()->loadExternCollection();
        theGlobalAllMaps()->loadExternCollection();
    }

    static bool installationIsEmpty() {
        // Throws if the folder does not exist, so the sandbox has to provide it.
        return std::filesystem::is_empty(support::sandboxPath("app"));
    }

    /// The entry titled by a letter.
    ObjectPtr letter(char title) { return entry(title, std::string(1, title)); }

    // Joins the titles in list order. The history has the newest first, so visits to A, B and C
    // give "CBA".
    static std::string lettersOf(ExternCollection& collection) {
        std::string letters;
        for (const std::string& title : titlesOf(collection.members())) {
            letters += title;
        }
        return letters;
    }

    // Two anchors that point at each other, so following them never reaches a document.
    ObjectPtr circleOfAnchors() {
        db->add("ping", "Type=Anchor\nSrc=pong\n");
        db->add("pong", "Type=Anchor\nSrc=ping\n");
        return makeObjectById("ping");
    }
};

class History : public Stored {
protected:
    static HistoryCollection& history() { return *theGlobalHistory(); }

    void visit(std::string_view letters) {
        for (const char title : letters) {
            history().add(letter(title));
        }
    }
};

TEST_F(History, IsSavedInTheUsersFolderAndReloaded) {
    // No file exists yet, so loading answers false, and so does saving an empty history.
    EXPECT_FALSE(history().loadExternCollection());
    EXPECT_FALSE(history().saveExternCollection());
    visit("AB");
    // The title contains the separator byte itself. A line must therefore be split at its first
    // separator only, or the title would come back cut short.
    history().add(entry(0xFE, "x\x96y"));
    EXPECT_EQ(db->announcements, 3);
    // 0x41 is the letter A, since letter() uses the character code as entry point. The record
    // goes, but the history still saves and reloads the title.
    db->forget("0x00000041@book");

    ASSERT_TRUE(history().saveExternCollection());
    EXPECT_EQ(userFile("history.dat"),
              "D0x000000fe@book|x|y\nD0x00000042@book|B\nD0x00000041@book|A\n");
    EXPECT_TRUE(installationIsEmpty());

    restart();
    EXPECT_EQ(titlesOf(history().members()), (Titles{"x\x96y", "B", "A"}));
    EXPECT_EQ(history().members()[0]->Info(),
              "ObjectID=0x00000001@.HISTORY\nType=Anchor\nTAnchor=Dest\nLinkType=Refrence\n"
              "KELVOType=HISTORY\nSrc=0x000000fe@book\nTitle=x\x96y\n");
    // A, whose record is gone, was still listed after loading, but it is no longer in the file
    // once another visit has been saved.
    visit("C");
    ASSERT_TRUE(history().saveExternCollection());
    EXPECT_EQ(userFile("history.dat"),
              "D0x00000043@book|C\nD0x000000fe@book|x|y\nD0x00000042@book|B\n");
}

TEST_F(History, StartsFromTheInstallationsFileButNeverWritesIt) {
    const std::string shipped = support::sandboxPath("app/data/history.dat");
    // Only the last line is usable. The others, one unknown, one empty and one without a
    // separator, have to be skipped, and the carriage returns must not end up in the title.
    write(shipped, "junk\r\n\r\nDno separator\r\nD" + db->addEntry('A', "A") + "|A\r\n");
    const std::string before = support::readFile(shipped);
    restart();
    // restart() has already loaded the file, so this second load must not list A twice.
    EXPECT_TRUE(history().loadExternCollection());
    visit("B");
    ASSERT_TRUE(history().saveExternCollection());
    EXPECT_EQ(support::readFile(shipped), before);
    // From now on the user's own file is read instead of the shipped one, which does not know B.
    restart();
    EXPECT_EQ(lettersOf(history()), "BA");
}

TEST_F(History, SavingAnswersFalseWhenNothingIsWritten) {
    visit("A");
    // A folder in the place of the file makes writing fail, whatever rights the test runs with.
    support::makeFolder(userPath("history.dat"));
    EXPECT_FALSE(history().saveExternCollection());

    // With the obstacle gone, only setDontSave() can be the reason for the next false.
    std::filesystem::remove(userPath("history.dat"));
    history().setDontSave();
    EXPECT_FALSE(history().saveExternCollection());
    EXPECT_FALSE(support::exists(userPath("history.dat")));
}

TEST_F(History, GoesBackAndForwardLikeABrowser) {
    // B follows itself here and is listed once.
    visit("ABBC");
    EXPECT_EQ(lettersOf(history()), "CBA");
    // Already at the newest entry, so going forward stays there.
    EXPECT_EQ(history().getNext()->Title(), "C");
    history().getPrev();
    history().getPrev();
    // Two steps lead from C over B to A. The third finds nothing older and stays at A.
    EXPECT_EQ(history().getPrev()->Title(), "A");
    EXPECT_FALSE(history().canPrev());

    // A is the current entry, so neither the list nor the position changes.
    visit("A");
    EXPECT_EQ(history().getCurrentPos(), 2);
    // C is the newest entry, so the visit returns to position 0 and drops nothing.
    visit("C");
    EXPECT_EQ(history().getCurrentPos(), 0);
    EXPECT_EQ(lettersOf(history()), "CBA");

    // Beyond the three entries, so the position ends up at the last one, A. The visit to D then
    // drops the newer C and B, as a browser does, and gives "DA".
    history().setCurrentPos(7);
    visit("D");
    EXPECT_EQ(lettersOf(history()), "DA");
    EXPECT_EQ(history().getCurrentPos(), 0);

    // Nineteen visits and the two entries left make 21. The list holds 20, so the oldest, A, falls
    // out.
    visit("abcdefghijklmnopqrs");
    EXPECT_EQ(lettersOf(history()), "srqponmlkjihgfedcbaD");
}

TEST_F(History, FollowsAnchorsAndTakesOnlyDocuments) {
    // An anchor to an anchor to the entry; the history has to list the entry at the end of the
    // chain.
    const std::string link = db->addAnchor(db->addAnchor(db->addEntry('A', "A"), ""), "");
    EXPECT_TRUE(history().add(makeObjectById(link)));
    visit("B");
    // Refused are a circle without an end, a collection, an entry of the history itself and an
    // empty handle.
    for (const ObjectPtr& refused : {circleOfAnchors(), makeObjectById(db->addCollection(1)),
                                     history().members()[1], ObjectPtr()}) {
        EXPECT_FALSE(history().add(refused));
    }
    EXPECT_EQ(lettersOf(history()), "BA");
}

TEST_F(History, ForgetsAnEntryOrAWholeBook) {
    visit("ABACA");
    history().add(make("ObjectID=0x1@OTHER\nType=Document\nTitle=O\n"));
    // Moves the position down the list, so removing entries has to bring it back into range for
    // the add() at the end.
    history().setCurrentPos(5);
    history().removeReferenceToObject(letter('A'));
    EXPECT_EQ(lettersOf(history()), "OCB");
    // O belongs to another book and must stay.
    history().removeReferencesToObjects("book");
    EXPECT_EQ(lettersOf(history()), "O");
    EXPECT_TRUE(history().add(letter('D')));
}

using Searches = Stored;

TEST_F(Searches, AreSavedAndReloadedWithTheirOptions) {
    COptionsSearch options;
    options.setFullTextSearch(true);
    options.setWordDistance(3);
    EXPECT_TRUE(theGlobalSearchResult()->add(db->makeQuery("Haus", options)));
    EXPECT_TRUE(theGlobalSearchResult()->add(db->makeQuery("Hof")));
    // A document is no search and is refused.
    EXPECT_FALSE(theGlobalSearchResult()->add(letter('A')));
    EXPECT_EQ(theGlobalSearchResult()->lastSearchResult()->Title(), "Hof?");
    ASSERT_TRUE(theGlobalSearchResult()->saveExternCollection());
    EXPECT_THAT(userFile("searches.dat"),
                testing::MatchesRegex("SHof\\|[^|]+\\|Hof\\?\nSHaus\\|[^|]+\\|Haus\\?\n"));
    EXPECT_TRUE(installationIsEmpty());

    // The line in front has one separator where a search needs two, so loading must skip it and
    // still read the others.
    write(userPath("searches.dat"), "Sone|separator\n" + userFile("searches.dat"));
    restart();
    const ObjectList searches = theGlobalSearchResult()->members();
    ASSERT_EQ(titlesOf(searches), (Titles{"Hof?", "Haus?"}));
    const ObjectPtr query = searches[1].as<Anchor>()->target();
    EXPECT_EQ(query.as<QueryCollection>()->getQueryString(), "Haus");
    EXPECT_TRUE(query.as<QueryCollection>()->searchOptions().isFullTextSearch());
    EXPECT_EQ(query.as<QueryCollection>()->searchOptions().getWordDistance(), 3);
    // A search that was only loaded does not count as the last result, as it has not been saved in
    // this session.
    EXPECT_FALSE(theGlobalSearchResult()->lastSearchResult());
}

TEST_F(Searches, KeepTheCaptionTheyWereListedWithElseTakeTheirOwn) {
    // Both lines lack options. The first also lacks a caption and gets that of its query; the
    // second keeps "Hof: 3", although the query would call itself "Hof?".
    write(userPath("searches.dat"), "SHaus||\nSHof||Hof: 3\n");
    restart();
    ASSERT_EQ(titlesOf(theGlobalSearchResult()->members()), (Titles{"Haus?", "Hof: 3"}));

    ASSERT_TRUE(theGlobalSearchResult()->add(db->makeQuery("Tor")));
    // Saving fills in the options that were empty in the file and leaves the loaded captions as
    // they are.
    ASSERT_TRUE(theGlobalSearchResult()->saveExternCollection());
    EXPECT_THAT(userFile("searches.dat"),
                testing::MatchesRegex(
                    "STor\\|[^|]+\\|Tor\\?\nSHaus\\|[^|]+\\|Haus\\?\nSHof\\|[^|]+\\|Hof: 3\n"));
}

TEST_F(Searches, ARepetitionIsOneThatDiffersOnlyInHowItIsPresented) {
    SearchResCollection& searches = *theGlobalSearchResult();
    COptionsSearch options;
    EXPECT_TRUE(searches.add(db->makeQuery("Haus", options)));
    // These three options only affect how hits are presented, so the search still equals the
    // newest one and is refused.
    options.setOutfileName("hits.txt");
    options.setFieldTitleString("Titel");
    options.setArtIdList("1,2");
    EXPECT_FALSE(searches.add(db->makeQuery("Haus", options)));
    options.setPhoneticSearch(true);
    EXPECT_TRUE(searches.add(db->makeQuery("Haus", options)));
    // The options are those of the newest search, so the case of the query alone makes the
    // difference.
    EXPECT_TRUE(searches.add(db->makeQuery("haus", options)));
}

class Folders : public Stored {
protected:
    static AllMapCollections& root() { return *theGlobalAllMaps(); }

    // Finds a folder by its number in the cache alone, so it has to exist already. The handle is a
    // temporary, so the reference is good only while the collection of folders keeps the folder.
    static MapCollection& folder(int number) {
        return *getCachedObjectPtr(std::to_string(number) + "@map").as<MapCollection>();
    }

    // The record must be in the database before its theme can be set, so the entry is made first.
    ObjectPtr themed(char title, int theme) {
        ObjectPtr object = letter(title);
        db->at(object->IDString()).theme = theme;
        return object;
    }
};

TEST_F(Folders, AreFilledSavedAndReloaded) {
    // The 0 makes it the user's own folder, written as "F 1" below; the 1 for Baum gives "F 0".
    root().add("Z\xE4hne", 0);
    root().add("Baum", 1);
    // Both -1 and a position past the end, such as the 5 below, append.
    folder(1).add(themed('A', 7), -1);
    folder(1).add(letter('B'), 5);
    folder(1).setBookName("lex");
    ASSERT_TRUE(root().saveExternCollection());
    EXPECT_EQ(userFile("AllMaps.dat"), "M2@map|Baum\nM1@map|Z\xE4hne\n");
    EXPECT_EQ(userFile("map_1.dat"), "F 1\nB lex\nD0x00000041@book|A\nD0x00000042@book|B\n");
    EXPECT_EQ(userFile("map_2.dat"), "F 0\n");
    EXPECT_TRUE(installationIsEmpty());

    restart();
    EXPECT_EQ(lettersOf(folder(1)), "AB");
    EXPECT_EQ(folder(1).getBookName(), "lex");
    // Without the reset, loading again could list A twice and count its theme twice.
    folder(1).reset();
    folder(1).loadExternCollection();
    EXPECT_EQ(folder(1).getThemeCnt(7), 1);
    EXPECT_FALSE(folder(2).isOwnMap());

    folder(2).rename("Zoo");
    ASSERT_TRUE(root().saveExternCollection());
    restart();
    // Numbers 1 and 2 came from the file, so the new folder must get 3 and not reuse one of them.
    root().add("Neu", 0);
    EXPECT_EQ(folder(3).Title(), "Neu");
    // The file holds the umlaut as the single byte E4, whereas the title in the list is UTF-8.
    EXPECT_EQ(titlesOf(root().members()), (Titles{"Neu", UtfUtils::ansi2utf("Z\xE4hne"), "Zoo"}));

    EXPECT_TRUE(folder(2).deleteFile());
    EXPECT_FALSE(support::exists(userPath("map_2.dat")));
    // Blocks the file of one folder, and that alone must make saving the whole collection answer
    // false.
    support::makeFolder(userPath("map_3.dat"));
    EXPECT_FALSE(root().saveExternCollection());
}

TEST_F(Folders, ANewOneDoesNotInheritTheFileOfARemovedOne) {
    root().add("Alt", 0);
    folder(1).add(letter('A'), -1);
    ASSERT_TRUE(root().saveExternCollection());
    EXPECT_TRUE(root().remove(&folder(1)));
    // Saved without the folder, so its number is free again after the restart and the new one
    // becomes folder 1, with the same file name.
    ASSERT_TRUE(root().saveExternCollection());

    restart();
    root().add("Neu", 0);
    ASSERT_TRUE(root().saveExternCollection());
    // If the old file had survived, this load would bring A into the new folder.
    restart();
    EXPECT_TRUE(folder(1).isEmpty());
}

TEST_F(Folders, MoveAndRemoveEntriesAndCountTheirThemes) {
    root().add("Mappe", 0);
    MapCollection& map = folder(1);
    // The same entry may be in a folder twice, and each occurrence counts towards its theme.
    for (const ObjectPtr& object : {themed('A', 7), letter('B'), letter('A')}) {
        EXPECT_TRUE(map.add(object, map.getCount()));
    }
    EXPECT_FALSE(map.add(circleOfAnchors(), -1));
    EXPECT_EQ(map.getThemeCnt(7), 2);

    // The two references to A have the same title, so these handles are kept to tell them apart
    // through the moves.
    const ObjectList entries = map.myChildren();
    // The first entry cannot go up nor the last one down, and entries[0] is not at position 1, so
    // these three calls change nothing.
    EXPECT_FALSE(map.moveReferenceToObjectUp(entries[0], 0));
    EXPECT_FALSE(map.moveReferenceToObjectDown(entries[2], 2));
    EXPECT_FALSE(map.moveReferenceToObjectDown(entries[0], 1));
    EXPECT_TRUE(map.moveReferenceToObjectDown(entries[0], 0));
    EXPECT_EQ(titlesOf(map.myChildren()), (Titles{"B", "A", "A"}));
    // Swaps the two references to A, which the titles cannot show, so the next line compares the
    // handle itself.
    EXPECT_TRUE(map.moveReferenceToObjectUp(entries[2], 2));
    EXPECT_EQ(map.myChildren()[1], entries[2]);

    // Position 0 now holds B, so the entry and the position do not match and nothing is removed.
    // With -1 the entry is removed wherever it is.
    EXPECT_FALSE(map.removeReferenceToObject(entries[0], 0));
    EXPECT_TRUE(map.removeReferenceToObject(entries[0], -1));
    EXPECT_EQ(lettersOf(map), "BA");
    EXPECT_EQ(map.getThemeCnt(7), 1);
    EXPECT_EQ(map.getThemeCnt(99), 1);
    EXPECT_EQ(map.getThemeCnt(100), 0);
}

TEST_F(Folders, AreProposedByContentThenThemeThenOwnership) {
    for (int number = 1; number <= 12; ++number) {
        // Number 3 is the only own folder, so it can be proposed for that reason alone.
        root().add(std::to_string(number), number == 3 ? 0 : 1);
    }
    const ObjectPtr wanted = themed('A', 7);
    EXPECT_FALSE(root().isObjectInAMap(wanted));
    folder(1).add(wanted, -1);
    folder(2).add(themed('B', 7), -1);

    int fitting = 0;
    // Folder 1 contains the entry, 2 has one of the same theme and 3 is the user's own, which
    // makes three that fit. The rest follow from the newest down, and as the list ends at ten, 5
    // and 4 are left out.
    EXPECT_EQ(titlesOf(root().getZMDMapList(wanted, &fitting)),
              (Titles{"1", "2", "3", "12", "11", "10", "9", "8", "7", "6"}));
    EXPECT_EQ(fitting, 3);
    EXPECT_EQ(titlesOf(root().getMapsIncludingObject(wanted)), Titles{"1"});
}

}  // namespace
