// Reading the user's objects, from records and keys that are laid out by hand.

#include "base/util/ascii.h"
#include "support/enginetest.h"

using testing::ElementsAre;
using enum CollectionType;

namespace {

constexpr int kPersonal = bookid::kStationDatabase;
constexpr int kUserBook = bookid::kFirstLocalUserBook;
// Type of a "%O" key that declares the object erased; the record itself stays in the file.
constexpr int kErased = 128;

// Builds objects in the two steps the database needs: store appends a record, and addKey makes it
// findable. A record without a key can be reached by its id but appears in no list. Positions come
// from the file and differ between runs of the loop, so tests must use the returned ids.
class StoredRecords : public support::EngineTest {
protected:
    void SetUp() override {
        support::useSampleLibrary();
        start();
        ASSERT_TRUE(database().createUserBook("Mein Buch", "", 0, false));
        restart();
    }

    /// Answers the record's position, which is its id unless it is a version of the object `id`.
    static std::uint32_t store(int book, const std::string& lines, std::uint32_t id = 0) {
        const auto handle = database().init_write(book, kRecordFile);
        // Has to be read before the data is written, because the record contains its own position
        // as its id.
        const std::uint32_t position = handle->key.value;
        // The empty line at the end separates the record from the next one.
        EXPECT_TRUE(database().write_data(
            *handle, "ObjectID=" + hexId(id ? id : position) + "\n" + lines + "\n\n"));
        return position;
    }

    static std::uint32_t storeDocument(int book, const std::string& title) {
        return store(book, "Type=Document\nKELVOType=USERBOOK\nTitle=" + title);
    }

    static void addKey(int book, const std::string& key, std::uint32_t target, int type = 0) {
        // Keys are stored in capitals, so callers may pass ids and book names in any case.
        EXPECT_TRUE(database().write_key(S_result(type, book, target), ascii::uppered(key)));
    }

    // The anchor is always written to the personal database, even if the key names an entry of
    // another book.
    static std::uint32_t annotate(const std::string& key, const std::string& lines) {
        const std::uint32_t id = store(kPersonal, "Type=Anchor\n" + lines);
        addKey(kPersonal, key, id);
        return id;
    }

    static ObjectPtr personal(std::uint32_t id) { return makeObjectById(hexId(id) + "@P"); }
};

TEST_F(StoredRecords, AreReadWholeAtEveryLength) {
    // Growing by one byte at a time moves the end of the record across every position in this
    // range, so a fault at a block limit would show. The second record follows directly, and
    // reading too far would bring in its lines; Dest at the end reveals a record cut short.
    for (std::size_t length = 440; length < 480; ++length) {
        const std::string title(length, 'x');
        const std::uint32_t id = store(kPersonal, "Type=Document\nTitle=" + title + "\nDest=0x3");
        storeDocument(kPersonal, "next");
        EXPECT_EQ(protocol().getObjectInfo(hexId(id) + "@P"),
                  "ObjectID=" + hexId(id) + "@P\nType=Document\nTitle=" + title + "\nDest=0x3@P\n");
    }
}

TEST_F(StoredRecords, AreFollowedToTheirNewestVersionAndFromTheirText) {
    const std::uint32_t id = storeDocument(kPersonal, "old");
    // The newer record lies elsewhere but carries the same id, and the "%O" key of the old id
    // leads to it. Both the id and the hit stay valid when an object is changed.
    addKey(kPersonal, "%O" + hexId(id), store(kPersonal, "Type=Document\nTitle=new", id), 16);
    const std::uint32_t textPosition = 1000000003;
    // A second way in: the position of the object's text leads to the same object through a "%RO"
    // key.
    addKey(kPersonal, "%RO" + hexId(textPosition), id);

    const ObjectPtr byHit(HitPtr::make({0, kPersonal, id}));
    EXPECT_EQ(byHit->Title(), "new");
    // The hit keeps the position it was made with, even though the title comes from the newer
    // record.
    EXPECT_EQ(byHit.getSearchResult()->entryPoint(), id);
    EXPECT_FALSE(byHit->isDeletedObject());
    EXPECT_EQ(personal(textPosition), byHit);
}

TEST_F(StoredRecords, OfErasedObjectsSaySoAndAreNotFound) {
    const std::uint32_t kept = storeDocument(kUserBook, "kept");
    const std::uint32_t erased = storeDocument(kUserBook, "erased");
    // Both objects get the same keys, so the erased one is still listed under the root and the
    // headword. Only the "%O" key written after the loop tells them apart.
    for (const std::uint32_t id : {erased, kept}) {
        addKey(kUserBook, "%RC" + hexId(1), id);
        addKey(kUserBook, "Eigenes", id);
    }
    addKey(kUserBook, "%O" + hexId(erased), erased, kErased);

    // By its id an erased object is still delivered and says what it is; only lists and searches
    // leave it out.
    EXPECT_TRUE(makeObjectById(hexId(erased) + "@USERBK0")->isDeletedObject());
    const ObjectPtr book = specialCollection(USERBOOK)->myChildren()[0];
    EXPECT_EQ(book->Title(), "Mein Buch");
    EXPECT_THAT(titlesOf(book->myChildren()), ElementsAre("kept"));
    EXPECT_THAT(
        titlesOf(HGObject::retrieveFromNativeProtocol(book, OpenMode::KEY_QUERY, "Eigenes")),
        ElementsAre("kept"));
}

TEST_F(StoredRecords, RelationsAreFoundInTheBookAndAcrossDatabases) {
    const std::string root = "0x00000001@userbk0";
    const std::uint32_t own = storeDocument(kUserBook, "own");
    // The own child is entered twice, here within the book and below as a relation in the personal
    // database. It must still be listed only once.
    addKey(kUserBook, "%RC" + hexId(1), own);
    const std::string foreign = hexId(storeDocument(kPersonal, "foreign")) + "@p";
    for (const std::string& child : {foreign, hexId(own) + "@userbk0"}) {
        // A relation is one record with two keys: "%RC" finds it from the parent and "%RP" from
        // the child. Without the second, myParents would miss the book.
        const std::uint32_t relation = store(kPersonal, "Parent=" + root + "\nChild=" + child);
        addKey(kPersonal, "%RC" + root, relation);
        addKey(kPersonal, "%RP" + child, relation);
    }

    EXPECT_THAT(titlesOf(makeObjectById(root)->myChildren()), ElementsAre("foreign", "own"));
    EXPECT_THAT(titlesOf(makeObjectById(foreign)->myParents()), ElementsAre("Mein Buch"));
    EXPECT_EQ(personal(storeDocument(kPersonal, "orphan"))->myParents().count(), 11);
}

TEST_F(StoredRecords, AnchorsWithoutASourceAreNotListedAsChildren) {
    const std::string key = "%RC" + hexId(specialCollection(BOOKMARK)->ID());
    // The source 0xffffffff stands for none, in whatever case the digits are written.
    annotate(key, "Title=hidden\nSrc=0xFFFFffff");
    annotate(key, "Title=shown\nSrc=0x00000004@WB");
    EXPECT_THAT(titlesOf(specialCollection(BOOKMARK)->myChildren()), ElementsAre("shown"));
}

TEST_F(StoredRecords, TheAnnotationsOfAnEntryAreSelectedByKind) {
    const std::string key = "%AS" + entryId("WB", "Haus");
    annotate(key, "Title=mark\nKELVOType=BOOKMARK\nTAnchor=Dest");
    annotate(key, "Title=remark\nKELVOType=REMARK\nTAnchor=Src");
    annotate(key, "Title=link\nKELVOType=LINK\nTAnchor=Src");
    // This key begins with the key of the entry and goes on. It must not match, so keys have to be
    // compared as a whole and not by their beginning.
    annotate(key + "FREMD", "Title=of another book\nKELVOType=LINK\nTAnchor=Src");

    const ObjectPtr house = entry("WB", "Haus");
    // NONE means no restriction here, not an empty selection. Kinds can be combined with |, and a
    // kind that is absent gives an empty list.
    EXPECT_THAT(titlesOf(protocol().getNewAnchorList(house, NONE)),
                ElementsAre("remark", "link", "mark"));
    EXPECT_THAT(titlesOf(protocol().getNewAnchorList(house, BOOKMARK | REMARK)),
                ElementsAre("remark", "mark"));
    EXPECT_TRUE(protocol().getNewAnchorList(house, MARKER).empty());
    // The count differs from the list: with NONE it gives 2 although three anchors are listed,
    // while BOOKMARK asked for by itself is counted as 1.
    EXPECT_EQ(protocol().getAnchorCnt(house, NONE), 2);
    EXPECT_EQ(protocol().getAnchorCnt(house, BOOKMARK), 1);
}

}  // namespace
