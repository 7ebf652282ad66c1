/*
 * Checks which books a search covers when they are switched singly, through a table of books or
 * through a union of tables, and tests the bit field on its own. The database holds the current
 * selection, while the tables live in a list that is saved to and loaded from the profile. A table
 * or union changes the selection when it is passed to activateBookTable.
 */
#include "bookdb/tables/booktableslist.h"
#include "bookdb/tables/infinitebitfield.h"
#include "config/settings/profile.h"
#include "installation.h"

using testing::ElementsAre;

namespace {

class BookTables : public Installation {
protected:
    BookTables() {
        load(10, "user", "Iu.ki 1");
        // Four index lines of three types, so that a walk over one type can be told from the
        // others: two lines of type 1, one of type 4 and one of type 2.
        load(30, "a", "Ia.ki 1\nIa.fi 4\nIb.ki 1\nIa.ka 2");
        load(31, "b");
    }

    int addTable(const char* title, const char* book) {
        // A local that ends with this call, so the pointer given to add must not be used later.
        // The id is read after add, and the tests count on it following the highest one known.
        BookTable table;
        table.setTitle(title);
        EXPECT_TRUE(table.activateBook(book, true));
        tables.add(&table);
        return table.getId();
    }

    void saveAndLoad() {
        tables.save();
        *tables.getDesk() = DeskTable();
        // Desk and union are emptied between saving and loading, so whatever the tests find
        // afterwards was read back from the profile.
        tables.getGlobalUnion()->setEmpty();
        tables.load();
    }

    int activeIndexCount(int id) {
        database.PositionToLexicon(id);
        int count = 0;
        C_LexDescription::IndexFileIterator index;
        // The first call sets up the iterator and the later ones move it on; if the first finds
        // nothing, the count stays 0.
        for (bool more = database.getFirstActiveIndexFile(index); more;
             more = database.getActiveIndexFile(index))
            ++count;
        return count;
    }

    BookTablesList tables;
};

using Activation = BookTables;

TEST_F(Activation, SelectsAllBooksSomeOrOne) {
    EXPECT_THAT(activeIds(), ElementsAre(7, 10, 30, 31));
    EXPECT_THAT(activeIds(kLocalUserBooks | kLocalDefaultDatabases), ElementsAre(7, 10));
    // Nothing is selected yet, and still the line above lists all four ids: no selection means
    // every book.
    EXPECT_FALSE(database.AnyLexActive());

    EXPECT_TRUE(database.ActivateLexicon("a"));
    // Switching on an active book succeeds again but does not count twice; the 3 below are the ids
    // 7, 10 and 30.
    EXPECT_TRUE(database.ActivateLexicon("a"));
    EXPECT_TRUE(database.activateBook(10, true));
    EXPECT_EQ(database.activeCount(), 3);
    EXPECT_THAT(activeIds(), ElementsAre(7, 10, 30));

    // Without this, id 7 would stay in the search beside the one chosen book.
    database.DeactivateDefaultDBs();
    EXPECT_TRUE(database.ActivateOneLexicon("b"));
    EXPECT_THAT(activeIds(), ElementsAre(31));
    EXPECT_FALSE(database.ActivateOneLexicon("none"));

    // Before the unknown name only 31 was on; now 10 is back as well. The outcome is everything
    // but a, with 7 still off since DeactivateDefaultDBs.
    EXPECT_TRUE(database.DeactivateLexicon("a"));
    EXPECT_THAT(activeIds(), ElementsAre(10, 31));
}

TEST_F(Activation, WalksTheIndexesOfTheActiveType) {
    EXPECT_EQ(activeIndexCount(30), 2);
    // The call returns the type in force before it, hence first the key index and then the
    // alternate one. It does not toggle: after the second call the walk still counts the single
    // alternate index of book 30.
    EXPECT_EQ(database.ActivateIndexType(kToAlternateIndex), kKeyIndex);
    EXPECT_EQ(database.ActivateIndexType(kToAlternateIndex), kAlternateKeyIndex);
    EXPECT_EQ(activeIndexCount(30), 1);
    EXPECT_EQ(activeIndexCount(7), 0);

    database.ActivateIndexType(kFulltextIndex);
    EXPECT_EQ(activeIndexCount(7), 1);
    EXPECT_EQ(activeIndexCount(10), 0);
}

TEST_F(BookTables, TheDeskStoresTheBooksThatAreOffIt) {
    writeProfileString("NOT-USED-BOOKS", "Lexicon0", "UNINSTALLED");
    // Lexicon1 is missing and Lexicon0 names no loaded book, yet this entry takes effect. Saving
    // later closes the gap: USER and A move to the first two places and the old third one is
    // emptied.
    writeProfileString("NOT-USED-BOOKS", "Lexicon2", "a");
    tables.load();
    EXPECT_TRUE(database.ActivateOneLexicon(""));
    EXPECT_THAT(activeIds(), ElementsAre(7, 10, 31));

    tables.getDesk()->activateBook("user", false);
    saveAndLoad();
    EXPECT_EQ(getProfileString("NOT-USED-BOOKS", "Lexicon0"), "USER");
    EXPECT_EQ(getProfileString("NOT-USED-BOOKS", "Lexicon1"), "A");
    EXPECT_EQ(getProfileString("NOT-USED-BOOKS", "Lexicon2"), "");
    EXPECT_EQ(tables.getDesk()->getActiveBooksCnt(), 1);

    // An empty desk stays empty.
    database.activateAllLexicons(true);
    tables.getDesk()->setEmpty();
    database.activateBookTable(tables.getDesk());
    EXPECT_THAT(activeIds(), ElementsAre(7));
}

// A desk that was never loaded must not overwrite the stored one, or book a would come back into
// the search.
TEST_F(BookTables, SavingBeforeLoadingLeavesTheDeskAsItIs) {
    writeProfileString("NOT-USED-BOOKS", "Lexicon0", "a");
    saveAndLoad();
    EXPECT_TRUE(database.ActivateOneLexicon(""));
    EXPECT_THAT(activeIds(), ElementsAre(7, 10, 31));
}

TEST_F(BookTables, UserTablesAreAddedChangedAndRemovedForGood) {
    tables.load();
    const int first = addTable("eins", "a");
    addTable("zwei", "b");
    addTable("drei", "user");
    saveAndLoad();
    ASSERT_EQ(tables.getCnt(), 3);

    BookTable changed = *tables.getByTitle("zwei");
    // Works on a copy, so the list learns of it only through change, which refuses a table it does
    // not hold, such as the default one.
    changed.activateBook(30, 1);
    EXPECT_TRUE(tables.change(changed));
    EXPECT_FALSE(tables.change(BookTable()));
    tables.remove(*tables.getById(first));
    EXPECT_EQ(tables.getCnt(), 2);
    saveAndLoad();

    ASSERT_EQ(tables.getCnt(), 2);
    EXPECT_EQ(*tables.get(0), changed);
    EXPECT_STREQ(tables.get(1)->getTitle(), "drei");
    EXPECT_EQ(tables.getById(first), nullptr);
    // The tables had the ids 1 to 3, and the removed 1 is not given out again.
    EXPECT_EQ(addTable("vier", "a"), 4);
}

TEST_F(BookTables, SectionsWithoutATitleOrBehindAGapAreNotRead) {
    for (const auto& [section, title, id] :
         {std::tuple("BookTable1", "", 1), {"BookTable2", "zwei", 5}, {"BookTable4", "vier", 9}}) {
        writeProfileString(section, "Title", title);
        writeProfileInt(section, "ID", id);
    }
    // BookTable1 is skipped for its missing title without ending the reading, but the absent
    // BookTable3 ends it. Only zwei with id 5 is read, so the next id is 6 and not 10.
    tables.load();
    EXPECT_EQ(tables.getCnt(), 1);
    EXPECT_EQ(addTable("neu", "a"), 6);
}

TEST_F(BookTables, AUnionIsItsMembersOrElseTheDesk) {
    tables.load();
    UnionTable& all = *tables.getGlobalUnion();
    // With no member the union stands for the desk, here the books 10, 30 and 31; the temporary
    // union has no such fallback.
    EXPECT_EQ(all.getMarkedBooksCnt(), 3);
    EXPECT_EQ(tables.getTemporaryUnion()->getMarkedBooksCnt(), 0);
    EXPECT_FALSE(all.sameContent(*tables.getTemporaryUnion()));

    all.activateTable(addTable("eins", "a"), 1);
    all.activateTable(addTable("zwei", "user"), 1);
    saveAndLoad();
    database.activateBookTable(&all);
    EXPECT_THAT(activeIds(), ElementsAre(7, 10, 30));

    all.activateTable(1, 0);
    saveAndLoad();
    EXPECT_FALSE(all.isTableActive(1));
    all.activateTable(2, 0);
    saveAndLoad();
    EXPECT_FALSE(all.isTableActive(2));

    // As a member of itself the union marks no books, not the desk's 3, and counting must end
    // instead of following itself round.
    all.activateTable(BookTablesList::kGlobalUnionId, 1);
    EXPECT_EQ(all.getMarkedBooksCnt(), 0);
}

TEST(Bitfield, KeepsItsSizeAndIgnoresBitsOutsideIt) {
    InfiniteBitfield bits(256, 0);
    for (const int bit : {37, 255, 256, 65535, -1})
        bits.setBit(bit, 1);
    // Reading gives the masked byte, not 0 or 1: 37 is 4 * 8 + 5, so bit 5 of its byte is set,
    // which is 32.
    EXPECT_EQ(bits[37], 32);
    EXPECT_NE(bits[255], 0);
    for (const int bit : {36, 256, 65535, -1})
        EXPECT_EQ(bits[bit], 0) << bit;
    EXPECT_FALSE(bits.initialize(10, 1));

    InfiniteBitfield small(40, 1);
    // With false nothing changes. With true the content is taken over but the size stays 40, so
    // bit 37 arrives and bit 255 does not.
    small.setBits(bits, false);
    EXPECT_EQ(small, InfiniteBitfield(40, 1));
    small.setBits(bits, true);
    small.setBit(37, 0);
    EXPECT_EQ(small, InfiniteBitfield(40, 0));
    EXPECT_NE(small, InfiniteBitfield(41, 0));
}

}  // namespace
