/*
 * Checks how collections list, count and refresh their children, for stored collections as well as
 * for book tables, the desktop and transient ones. The store behind `db` supplies the records and
 * counts the requests made to it, which tells a kept answer from a new one. Members and child
 * counts are kept after the first request, so the tests change the store, call invalidate() with a
 * kind of change and then look at what was fetched again.
 */
#include "base/encoding/utfutils.h"
#include "config/options/optionswindows.h"
#include "objects/collections/booktablecollection.h"
#include "objects/collections/desktopcollection.h"
#include "objects/collections/dummycollection.h"
#include "objectstest.h"

namespace {

using Collections = ObjectsTest;

TEST_F(Collections, MembersAreFetchedOnceAndAgainAfterTheMatchingInvalidation) {
    std::vector<std::string> ids;
    Titles titles;
    // The titles run from "40" down to "1", so a list that was sorted on the way would not match.
    for (int number = 40; number > 0; --number) {
        titles.push_back(std::to_string(number));
        ids.push_back(db->addEntry(number, titles.back()));
    }
    const ObjectPtr handle = makeObjectById(db->addCollection(100, ids));
    Collection& collection = *handle.as<Collection>();
    EXPECT_EQ(titlesOf(collection.members()), titles);
    const ObjectPtr first = collection.members()[0];

    // The store now differs in two ways, by the title of entry 40 and by a list cut to one child.
    // ANCHORS_CHANGED concerns neither, so the old members stay.
    db->addEntry(40, "renamed");
    db->at(handle->IDString()).children.resize(1);
    collection.invalidate(HGObject::ANCHORS_CHANGED);
    EXPECT_EQ(titlesOf(collection.members()), titles);
    EXPECT_EQ(db->opened[OpenMode::CHILDREN], 1);

    collection.invalidate(HGObject::MEMBERS_CHANGED);
    // The invalidation also reaches members fetched earlier: the handle taken before reads its new
    // title.
    EXPECT_EQ(first->Title(), "renamed");
    // update() fetches the list at once, so members() below finds it ready and causes no third
    // opening.
    collection.update();
    EXPECT_EQ(db->opened[OpenMode::CHILDREN], 2);
    EXPECT_EQ(titlesOf(collection.members()), Titles{"renamed"});
    EXPECT_EQ(db->opened[OpenMode::CHILDREN], 2);
}

TEST_F(Collections, AskOnceWhileEmptyAndShowTheFirstMemberAdded) {
    const ObjectPtr collection = makeObjectById(db->addCollection(100));
    // An empty result is remembered like any other. Taking emptiness for "not fetched yet" would
    // open the store in each round.
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(collection.as<Collection>()->members().empty());
    EXPECT_EQ(db->opened[OpenMode::CHILDREN], 1);
    ASSERT_TRUE(make("Type=Document\nDocumentType=collection\nTitle=Sub\n")->insert(collection));
    collection->invalidate(HGObject::MEMBERS_CHANGED);
    EXPECT_EQ(titlesOf(collection.as<Collection>()->members()), Titles{"Sub"});
}

TEST_F(Collections, CountTheirChildrenOnceAndOnlyThroughTheLocalProtocol) {
    const ObjectPtr local = makeObjectById(db->addCollection(100, {"a", "b"}));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(local->getChildCnt(), 2);
        EXPECT_TRUE(local->hasChildren());
    }
    EXPECT_EQ(db->childrenCounted, 2);
    // Stores the collection again under its number, now without children. For the count
    // ANCHORS_CHANGED is enough, unlike for the list of members.
    db->addCollection(100);
    local->invalidate(HGObject::ANCHORS_CHANGED);
    EXPECT_EQ(local->getChildCnt(), 0);
    EXPECT_FALSE(local->hasChildren());

    const Object record = "Type=Document\nDocumentType=collection\n";
    const ObjectPtr remote = makeObject(record, new BaseProt("ftp://host"));
    // Children behind another protocol are not counted; the special value makes hasChildren()
    // answer true. Without a protocol the count is plainly 0.
    EXPECT_EQ(remote->getChildCnt(), Collection::kUncountedChildren);
    EXPECT_TRUE(remote->hasChildren());
    const ObjectPtr unbound = makeObject(record, {});
    EXPECT_EQ(unbound->getChildCnt(), 0);
    EXPECT_FALSE(unbound->hasChildren());
}

TEST_F(Collections, UserBooksAreSortedWhileTheOptionIsOn) {
    const ObjectPtr book = makeObjectById(db->addCollection(100));
    for (const std::string title : {"b", "a"}) {
        ASSERT_TRUE(make("Type=Document\nTitle=" + title + "\n")->insert(book));
    }
    EXPECT_EQ(titlesOf(book->myChildren()), (Titles{"a", "b"}));
    // The order is chosen at each listing, so switching the option off shows the order of
    // insertion again without an invalidation.
    optionsWindows()->setAlwaysSortUserbook(false);
    EXPECT_EQ(titlesOf(book->myChildren()), (Titles{"b", "a"}));
}

TEST_F(Collections, ListingEndsWhenAProtocolMakesNoProgress) {
    struct Stuck : BaseProt {
        Stuck() : BaseProt("stuck://") {}
        std::unique_ptr<BaseFD> open(const ObjectPtr&, OpenMode, std::string_view) override {
            auto descriptor = std::make_unique<BaseFD>();
            // Five results are announced, but nothing in this struct delivers one, so a loop that
            // waited for all five would never end.
            descriptor->count = 5;
            return descriptor;
        }
    };
    auto& protocols = HGObject::conOrProtList();
    // At the front of the list the stuck protocol is asked first, and the listing must still go on
    // to the local one.
    protocols.insert(protocols.begin(), new Stuck);
    const ObjectPtr collection = makeObjectById(db->addCollection(100, {db->addEntry(1, "a")}));
    EXPECT_EQ(titlesOf(HGObject::retrieveFromMultipleProtocols(collection, OpenMode::CHILDREN)),
              Titles{"a"});
}

TEST_F(Collections, BookTablesHangUnderTheirRoot) {
    db->tables = {{26, "W\xF6rter", 1}, {0, "Desk", 1}, {3, "Leer", 0}};
    const ObjectPtr root = BookTableCollection::getObjPtrById(0);
    EXPECT_EQ(root.as<BookTableCollection>()->getBookTableId(), 0);
    const ObjectList tables = root->myChildren();
    // The table names are ANSI bytes and the titles UTF-8. Table 0 is the root itself and
    // therefore not among its own children.
    EXPECT_EQ(titlesOf(tables), (Titles{UtfUtils::ansi2utf("W\xF6rter"), "Leer"}));
    // The number 26 becomes eight hexadecimal digits in the id, 0x0000001a.
    EXPECT_EQ(tables[0]->IDString(), "0x0000001a@.booktable");
    EXPECT_EQ(tables[0].as<BookTableCollection>()->getBookTableId(), 26);

    db->at(tables[0]->IDString()).children = {db->addEntry(1, "Buch")};
    EXPECT_EQ(titlesOf(tables[0]->myChildren()), Titles{"Buch"});
    EXPECT_FALSE(tables[1]->hasChildren());

    // Table 26 is renamed and table 3 disappears. The latter keeps its last title but is no longer
    // valid, whereas the root stays valid although 0 is not listed any more.
    db->tables = {{26, "Neu", 1}};
    HGObject::cachedObjects().invalidate(HGObject::ALL_CHANGED);
    EXPECT_EQ(titlesOf(tables), (Titles{"Neu", "Leer"}));
    EXPECT_FALSE(tables[1]->valid());
    root->update();
    EXPECT_TRUE(root->valid());
}

TEST_F(Collections, TheDeskIsExpandableWhileABookIsActive) {
    const ObjectPtr desk = make(
        "ObjectID=desk\nType=Document\nDocumentType=collection\nCollectionType=DesktopCollection");
    EXPECT_FALSE(desk->hasChildren());
    // No invalidation follows, so the desk must look at this state each time it is asked.
    db->bookActive = true;
    EXPECT_EQ(desk->getChildCnt(), Collection::kUncountedChildren);
    EXPECT_TRUE(desk->hasChildren());
}

TEST_F(Collections, ATransientOneListsTheLinesOfAText) {
    const ObjectPtr lines = DummyCollection::createDummyCollection("a\n\nc\n");
    const ObjectPtr empty = DummyCollection::createDummyCollection();
    EXPECT_TRUE(DummyCollection::isDummyCollection(lines));
    // The empty line turns into a single blank, and the final line break adds no fourth child. The
    // GOID is the line's index counted from 0, so "c" has "2".
    EXPECT_EQ(titlesOf(lines->myChildren()), (Titles{"a", " ", "c"}));
    EXPECT_EQ(lines->myChildren()[2]->GOID(), "2");
    EXPECT_FALSE(empty->hasChildren());
    // insertLines() replaces the present lines instead of adding to them.
    lines.as<DummyCollection>()->insertLines("x");
    EXPECT_EQ(titlesOf(lines->myChildren()), Titles{"x"});
}

}  // namespace
