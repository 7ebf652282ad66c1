/*
 * Checks the object tree that the protocol presents, from the root through its special collections
 * and books down to the entries, against the sample books from which the library was composed. A
 * recursive walk verifies the link from child to parent and gathers the entries, which are then
 * compared by position with the sample's own list. Further tests page from text to text, with and
 * without an installed update, and ask for objects whose book does not exist. Where a test needs
 * another edition or an update, it changes that state first and has the engine start again before
 * it looks.
 */
#include "bookmaker/book/recoding.h"
#include "objects/collections/booktablecollection.h"
#include "support/enginetest.h"

using bookmaker::EntryKind;
using bookmaker::toBookEncoding;
using testing::ElementsAre;
using enum CollectionType;

namespace {

class Tree : public support::EngineTest {
protected:
    /// Checks every object below `parent`, and gathers the entries.
    static void walk(const ObjectPtr& parent, ObjectList& entries) {
        const ObjectList children = parent->myChildren();
        EXPECT_EQ(protocol().getChildCnt(parent), children.count());
        for (const ObjectPtr& child : children) {
            // A null child ends only this call of walk, since ASSERT_TRUE merely returns; the
            // callers go on with their own remaining children.
            ASSERT_TRUE(child);
            EXPECT_EQ(child->getFirstParent().getHGObject(), parent.getHGObject());
            // The id of an alias leads on to its entry.
            EXPECT_EQ(protocol().getObjectInfo(child->IDString()),
                      protocol().getRealObject(child)->Info());
            // Going down before going on appends the entries in the order in which they stand in
            // the book, which the comparison by position in EveryEntryIsReachedThroughItsChapters
            // needs.
            child->isCollection() ? walk(child, entries) : entries.addTail(child);
        }
    }

    // Keeps the order of the list, so one ElementsAre checks both the kinds and their sequence.
    static std::vector<std::string> kindsOf(const ObjectList& objects) {
        std::vector<std::string> kinds;
        for (const ObjectPtr& object : objects) {
            kinds.push_back(object->KELVOType());
        }
        return kinds;
    }
};

TEST_F(Tree, TheRootHoldsAllSpecialCollections) {
    const ObjectPtr root = makeObjectById("hyperroot");
    EXPECT_EQ(root->Title(), "Archiv");
    EXPECT_TRUE(root->myParents().empty());

    const ObjectList children = root->myChildren();
    EXPECT_THAT(kindsOf(children),
                ElementsAre("BOOKTABLE", "BOOK", "USERBOOK", "LINK", "BOOKMARK", "CATCHWORD",
                            "REMARK", "MARKER", "SEARCHRESULT", "HISTORY", "WASTEBASKET"));
    for (const ObjectPtr& child : children) {
        EXPECT_EQ(child.getRelevance(), 100);
        // The way back has to fit too: the kind read from the child leads to the same id, and the
        // child's id string leads to the same record.
        EXPECT_EQ(protocol().hyperRootChild(protocol().kelvoDocType(child)).id, child->ID());
        EXPECT_EQ(protocol().getObjectInfo(child->IDString()), child->Info());
        EXPECT_THAT(kindsOf(HGObject::retrieveFromNativeProtocol(child, OpenMode::PARENTS)),
                    ElementsAre("ROOT"));
    }
    // The record is compared as a whole, so the order of its lines, the spaces in the name and the
    // closing line break count as well.
    EXPECT_EQ(children[0]->Info(),
              "ObjectID=0xffffeffe@P\nType=Document\nDocumentType=collection\nTitle=RC::37\n"
              "Name=BOOKTABLE @ P\nSubdocs=3\nSequence=4096\nCollectionType=BookTableCollection\n"
              "KELVOType=BOOKTABLE\n");
}

TEST_F(Tree, EveryEntryIsReachedThroughItsChapters) {
    const ObjectList books = specialCollection(BOOK)->myChildren();
    ASSERT_EQ(books.count(), 3);
    for (int index = 0; index < books.count(); ++index) {
        // The collection lists the books in the order of the sample, so one index serves both.
        const bookmaker::ComposedBook& source = support::sampleBooks()[index];
        EXPECT_EQ(books[index]->Title(), toBookEncoding(source.source.title));

        ObjectList entries;
        walk(books[index], entries);
        // The counts must agree before the loop below indexes `entries` with a number that runs
        // along the sample's list.
        ASSERT_EQ(entries.count(), std::ssize(source.entries));
        for (int number = 0; const bookmaker::ComposedEntry& expected : source.entries) {
            const ObjectPtr& found = entries[number++];
            EXPECT_EQ(found->Title(), toBookEncoding(expected.source.title));
            // The two numbers are checked apart because they can differ: an alias has an entry
            // point of its own, while its target is the entry to which it leads.
            EXPECT_EQ(protocol().getEntryPoint(found), expected.entryPoint);
            EXPECT_EQ(protocol().getRealObject(found)->ID(), expected.target);
        }
    }
}

TEST_F(Tree, TheDeskAndTheTablesListTheirOwnBooks) {
    // The flag has to be set before the restart, so that the engine comes up with the desk in its
    // tree.
    edition.desk = true;
    restart();
    BookTablesList& tables = *BookTablesList::bookTablesList();
    // Of the three sample books these two are switched off on the desk, which leaves LEX. The new
    // table goes the other way: it holds just the book that is switched on.
    tables.getDesk()->activateBook("WB", false);
    tables.getDesk()->activateBook("WBFREMD", false);
    BookTable table;
    table.activateBook("WB", true);
    tables.add(&table);

    // One more than the eleven collections in TheRootHoldsAllSpecialCollections, namely the desk.
    EXPECT_EQ(makeObjectById("hyperroot")->myChildren().count(), 12);
    // Answers a name only for a collection of exactly one book. Otherwise the words "not one" fail
    // the comparison, and an empty list is never indexed.
    const auto onlyBookOf = [](const ObjectPtr& collection) {
        const ObjectList books = collection->myChildren();
        return books.count() == 1 ? protocol().getDBName(books[0]) : "not one";
    };
    EXPECT_EQ(onlyBookOf(specialCollection(DESK)), "LEX");
    EXPECT_EQ(onlyBookOf(BookTableCollection::getObjPtrById(table.getId())), "WB");
}

TEST_F(Tree, PagingPassesOverAliasesAndStopsAtTheEndsOfTheText) {
    for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
        // The expected stops for paging: only articles and prefaces are taken from the sample, so
        // entries of other kinds must be passed over.
        std::vector<std::uint32_t> texts;
        for (const bookmaker::ComposedEntry& source : book.entries) {
            const EntryKind kind = source.source.kind;
            if (kind == EntryKind::kArticle || kind == EntryKind::kPreface) {
                texts.push_back(source.entryPoint);
            }
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const ObjectPtr object = makeObjectById(hexId(texts[i]) + "@" + book.source.name);
            // At either end a text is its own neighbour. With three texts, i = 2 gives min(3, 2) =
            // 2 for the next one, and i = 0 gives 0 for the previous one.
            EXPECT_EQ(object->getNext()->ID(), texts[std::min(i + 1, texts.size() - 1)]);
            EXPECT_EQ(object->getPrev()->ID(), texts[i == 0 ? 0 : i - 1]);
            // An offset two behind the entry point still lies inside the text and must lead back
            // to its beginning. The greatest offset is the entry point of the last text, not the
            // end of that text.
            EXPECT_EQ(protocol().getObjectByOffset(object, texts[i] + 2)->ID(), texts[i]);
            EXPECT_EQ(protocol().getMaxOffset(object), texts.back());
        }
    }
}

TEST_F(Tree, AnAliasPagesFromItsEntry) {
    // Made from raw numbers, the object stands for the alias itself and keeps the title Lenz. Its
    // neighbours, however, are those of the entry it leads to, among the words with F.
    const ObjectPtr alias(HitPtr::make({36, 30, support::sampleEntry("WB", "Lenz").entryPoint}));
    EXPECT_EQ(alias->Title(), "Lenz");
    EXPECT_EQ(alias->getNext()->Title(), "Fuchs");
    EXPECT_EQ(alias->getPrev()->Title(), "Freund");
}

TEST_F(Tree, AnUpdateShowsInPagingAndInTheTexts) {
    // The update is put in place between stop and start, so the engine opens the book together
    // with it.
    stop();
    support::installSampleUpdate();
    start();

    // Computer and Container both come from the update and must be threaded in between the book's
    // own entries Chor and Dach.
    const ObjectPtr added = entry("WB", "Chor")->getNext();
    EXPECT_EQ(added->Title(), "Computer");
    EXPECT_THAT(added->getDataBuffer(), testing::HasSubstr("Rechenanlage"));
    EXPECT_EQ(added->getNext()->Title(), "Container");
    EXPECT_EQ(added->getNext()->getNext()->Title(), "Dach");
    // Durst stood between these two and is hidden by the update, so paging steps over it, though
    // its id can still be asked for at the end of the test.
    EXPECT_EQ(entry("WB", "dunkel")->getNext()->Title(), "Ebbe");

    // An old link to a changed entry leads to its new text.
    const ObjectPtr changed = entry("WB", "Maus");
    EXPECT_THAT(changed->getDataBuffer(), testing::HasSubstr("mit der Maus klicken"));
    EXPECT_EQ(changed->getNext()->Title(), "Meer");
    // Paging must arrive at the changed entry under the same id that the old link uses, or the two
    // ways would show different objects.
    EXPECT_EQ(entry("WB", "Mauer")->getNext()->IDString(), changed->IDString());
    EXPECT_NE(entry("WB", "Durst")->ID(), 0u);
}

TEST_F(Tree, TheNeighboursOfAnUpdatesEntriesKeepTheirWholeTexts) {
    // The texts are copied into strings before the update, so they outlast the engine that is
    // stopped below.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* title : {"Chor", "Dach", "dunkel", "Ebbe", "Mauer", "Meer"})
        texts.emplace_back(title, entry("WB", title)->getDataBuffer());
    stop();
    support::installSampleUpdate();
    start();

    for (const auto& [title, text] : texts)
        EXPECT_EQ(entry("WB", title)->getDataBuffer(), text);
}

TEST_F(Tree, OnlyABookWithAPrefaceHasAnAddition) {
    EXPECT_EQ(protocol().getAddition(entry("LEX", "Alpen"))->Title(), "Vorwort");

    const ObjectPtr books = specialCollection(BOOK);
    const ObjectPtr loanwords = books->myChildren()[2];
    EXPECT_FALSE(protocol().getAddition(loanwords));
    EXPECT_FALSE(protocol().getAddition(books));
    EXPECT_TRUE(protocol().isCopyrightedObject(loanwords));
    EXPECT_FALSE(protocol().isCopyrightedObject(books));
}

TEST_F(Tree, AnObjectOfABookThatIsGoneHasNoRelatives) {
    // The object is made from its record alone, so its book is missed only when relatives are
    // asked for. Each question must then end in an empty answer.
    const ObjectPtr orphan = makeObject(
        "ObjectID=0x00000004@GONE\nType=Document\nDocumentType=collection\n", &protocol());
    EXPECT_FALSE(protocol().open(orphan, OpenMode::CHILDREN, {}));
    EXPECT_FALSE(protocol().open(orphan, OpenMode::PARENTS, {}));
    EXPECT_EQ(orphan->getChildCnt(), 0);
}

}  // namespace
