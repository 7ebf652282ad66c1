/*
 * Starts, stops and reopens the local database and checks which books, objects and hooks can be
 * reached after each step. Tests that need another library than the sample one call stop() before
 * start() with an address, as the engine already runs when a test begins. The protocol, the
 * database and the recorded callback are shared by the steps of a test, so the order of the calls
 * is part of what is checked.
 */
#include "base/hooks/bookservices.h"
#include "base/util/latin1.h"
#include "config/options/optionssearch.h"
#include "objects/stored/historycollection.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

using testing::ElementsAre;

namespace {

using Connection = support::EngineTest;

TEST_F(Connection, OpensASingleBookInPlaceOfAList) {
    stop();
    start("hglocal://lex.ld");
    // An address ending in a book file opens that book alone: LEX has a number and WB gives -1
    // until connectToLDB adds it to the running connection.
    EXPECT_EQ(protocol().getLexId("lex"), 33);
    EXPECT_EQ(protocol().getLexId("WB"), -1);

    EXPECT_FALSE(protocol().connectToLDB("missing.ld"));
    EXPECT_TRUE(protocol().connectToLDB("wb.ld"));
    EXPECT_GT(protocol().getLexId("WB"), 0);
}

TEST_F(Connection, ANewDatabaseGetsItsRootRecord) {
    ASSERT_TRUE(LocalDatabaseProt::Create("Titel", "Rechte", "Heim", "objs"));
    const ObjectPtr root = makeObjectById(hexId(100663297) + "@objs");
    ASSERT_TRUE(root && root->isCollection());
    EXPECT_EQ(root->Title(), "Titel");
    EXPECT_FALSE(LocalDatabaseProt::Create("Titel", "Rechte", "Heim", "../objs"));
}

TEST_F(Connection, ThatFailsIsReportedAndLeavesNothingBehind) {
    stop();
    EXPECT_FALSE(makeObjectById("hglocal://missing.ld"));
    EXPECT_THAT(prompts.texts(),
                testing::Contains("Die Datenbank konnte nicht geöffnet werden."_l1));
    // Both static pointers have to be null again after the failed open, or later calls would take
    // the database for an open one.
    EXPECT_EQ(LocalDatabaseProt::GetProtocol(), nullptr);
    EXPECT_EQ(LocalDatabaseProt::LocalDB, nullptr);
}

TEST_F(Connection, InstallModeClosesTheViewsAndReadsTheListAgain) {
    EXPECT_FALSE(protocol().endInstall());

    callback.display = 7;
    protocol().startInstall();
    protocol().startInstall();
    // The second startInstall closes the views again but doesn't destroy the full text display a
    // second time.
    EXPECT_THAT(callback.calls, ElementsAre("destroyFulltextSearchDisplay", "closeAllOpenViews",
                                            "closeAllOpenViews"));

    support::writeFile(database().getExistingFileName("all_ld.ml"), "31 lex.ld\n");
    EXPECT_TRUE(protocol().endInstall());
    // Install mode is over after the first endInstall, so a second call answers false, as does the
    // one made before startInstall.
    EXPECT_FALSE(protocol().endInstall());
    EXPECT_THAT(titlesOf(specialCollection(CollectionType::BOOK)->myChildren()),
                ElementsAre("Kleines Bilderlexikon"));
}

TEST_F(Connection, InstallModeEndsEvenWhenTheBooksAreGone) {
    stop();
    start("hglocal://lex.ld");
    protocol().startInstall();
    std::remove(database().getExistingFileName("lex.ld").c_str());

    EXPECT_FALSE(protocol().endInstall());
    EXPECT_NE(protocol().getErrorCode(), 0);
    EXPECT_FALSE(protocol().endInstall());
}

TEST_F(Connection, ReadingAndUpdatingExcludeEachOther) {
    const ObjectPtr house = entry("WB", "Haus");
    const auto descriptor = protocol().open(house, OpenMode::READ_DATA, {});
    {
        // Holds the lock until the closing brace; the update asked for below succeeds only because
        // the lock is gone by then.
        const LocalDatabaseProt::DatabaseLock reading(protocol());
        EXPECT_FALSE(protocol().isUpdateCurrentlyPossibleAndLock());
    }
    ASSERT_TRUE(protocol().isUpdateCurrentlyPossibleAndLock());
    // The lock doesn't nest: even the holder of the update is refused a second one.
    EXPECT_FALSE(protocol().isUpdateCurrentlyPossibleAndLock());

    char buffer[16];
    // An open descriptor survives the update. It answers -1 meanwhile and reads normally after
    // endUpdate, here 15 bytes into a buffer of 16.
    EXPECT_EQ(protocol().getData(*descriptor, buffer), -1);
    EXPECT_FALSE(protocol().open(house, OpenMode::READ_DATA, {}));
    protocol().endUpdate();
    EXPECT_EQ(protocol().getData(*descriptor, buffer), 15);
}

TEST_F(Connection, ServesTheHooksOnlyWhileItLasts) {
    COptionsSearch options;
    options.setCurrentBook("LEX");
    EXPECT_TRUE(BookServices::current().searchOnlyCurrentBook(options));
    EXPECT_FALSE(BookServices::current().readFileOfShownEntry("kogge.jpg"));
    callback.currentEntry = entry("LEX", "Alpen");
    EXPECT_TRUE(BookServices::current().readFileOfShownEntry("kogge.jpg"));

    stop();
    EXPECT_FALSE(BookServices::current().searchOnlyCurrentBook(options));
}

TEST_F(Connection, TheFirstCallbackIsTheOneThatIsCalled) {
    {
        // Its destruction must not disconnect the first callback, which still gets
        // updateCollectionTrees afterwards.
        const support::RecordedCallback second;
        EXPECT_TRUE(showGlobalResult(entry("WB", "Haus")));
        EXPECT_TRUE(second.calls.empty());
    }
    theGlobalHistory()->add(entry("WB", "Haus"));
    EXPECT_THAT(callback.calls, ElementsAre("showResult", "updateCollectionTrees"));
}

}  // namespace
