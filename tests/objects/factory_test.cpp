/*
 * Checks how records become objects: which class a record leads to, when two requests share one
 * object, and when a cached object is read again. The later tests look at what objects derive from
 * their records, such as titles, book, entry point and group lists. Many of them change the store
 * first, then invalidate and read, because an object keeps its attributes as long as it is valid.
 */
#include <typeindex>

#include "base/util/latin1.h"
#include "objects/access/dbadmininterface.h"
#include "objects/anchors/kelvolink.h"
#include "objects/collections/booktablecollection.h"
#include "objects/collections/desktopcollection.h"
#include "objects/collections/dummycollection.h"
#include "objects/core/usersandgroups.h"
#include "objects/documents/documentkinds.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/mapcollection.h"
#include "objects/stored/searchrescollection.h"
#include "objectstest.h"

namespace {

using Factory = ObjectsTest;
using Objects = ObjectsTest;
using testing::ElementsAre;

TEST_F(Factory, RecordsBecomeObjectsOfTheRightClasses) {
    const std::string document = "Type=Document\nDocumentType=";
    const std::string collection = document + "collection\nCollectionType=";
    // The number pins the value of kind(), which the collection classes share as 5. Letter case
    // matters in DocumentType: "text" gives a TextDocument but "Text" a plain Document, as does
    // the unknown "SportActive". An empty CollectionType leads to a plain Collection.
    const struct {
        std::string record;
        std::type_index type;
        int kind;
    } cases[] = {
        {document + "text", typeid(TextDocument), 7},
        {document + "text\nSubType=Ventora", typeid(VentoraTextDocument), 14},
        {document + "Text", typeid(Document), 4},
        {document + "SportActive", typeid(Document), 4},
        {document + "ThemeMap", typeid(ImageDocument), 8},
        {document + "Sound", typeid(SoundDocument), 9},
        {document + "Panorama", typeid(MovieDocument), 10},
        {document + "MetaFile", typeid(WMFDocument), 11},
        {document + "Generic", typeid(GenericDocument), 12},
        {collection, typeid(Collection), 5},
        {collection + "HistoryCollection", typeid(HistoryCollection), 5},
        {collection + "SearchResCollection", typeid(SearchResCollection), 5},
        {collection + "DesktopCollection", typeid(DesktopCollection), 5},
        {collection + "BookTableCollection", typeid(BookTableCollection), 5},
        {collection + "DummyCollection", typeid(DummyCollection), 5},
        {collection + "AllMapCollections", typeid(AllMapCollections), 5},
        {collection + "MapCollection", typeid(MapCollection), 5},
        {"Type=Anchor", typeid(Anchor), 1},
        {"Type=Anchor\nLinkType=KelvoAnchor", typeid(KelvoLink), 1},
        {"TType=User", typeid(User), 2},
        {"TType=Group", typeid(Group), 3},
    };
    for (const auto& [record, type, kind] : cases) {
        SCOPED_TRACE(record);
        const ObjectPtr handle = make(record);
        const HGObject* object = handle.getHGObject();
        // The typeid below throws for a null pointer, so the test must stop here if no object was
        // made.
        ASSERT_TRUE(object);
        // Comparing typeid demands the exact class, where a cast would also accept a derived one.
        EXPECT_EQ(std::type_index(typeid(*object)), type);
        EXPECT_EQ(static_cast<int>(object->kind()), kind);
    }
    // Users are recognised by TType, so a Type of the same name makes no object.
    EXPECT_FALSE(make("Type=User"));
    EXPECT_FALSE(makeObjectById("unknown"));
}

TEST_F(Factory, ObjectsWithoutALastingIdAreNotShared) {
    // An id of -1 counts as none: making either record twice gives two distinct objects.
    for (const char* record : {"Type=Document\n", "ObjectID=-1\nType=Document\n"}) {
        EXPECT_NE(make(record), make(record));
    }
}

TEST_F(Factory, FindsTheRootAndTheLocalProtocolByTheirNames) {
    db->add("local-db-root", "Type=Document\nTitle=Root\n");
    // The name "rootcollection" leads to the record stored as "local-db-root".
    EXPECT_EQ(makeObjectById("rootcollection")->Title(), "Root");

    EXPECT_EQ(makeProtocolById("hglocal://other.ml").get(), db.protocol().get());
    EXPECT_EQ(makeProtocolById("0x1@BOOK").get(), db.protocol().get());
    EXPECT_FALSE(makeProtocolById("http://host"));
}

TEST_F(Factory, ACachedObjectIsRefreshedOnlyWhenInvalid) {
    const ObjectPtr object = entry(1, "Old");
    // The store now disagrees with the cached object, which goes on answering "Old" until it is
    // invalidated.
    db->addEntry(1, "New");
    EXPECT_EQ(makeObjectById(object->IDString())->attribute("Title="), "Old");
    HGObject::cachedObjects().invalidate(HGObject::ALL_CHANGED);
    EXPECT_EQ(makeObjectById(object->IDString())->attribute("Title="), "New");
}

TEST_F(Objects, FetchWhatTheLastInvalidationNamed) {
    const std::string id = db->addEntry(1, "New");
    // Built directly instead of through the factory, the object can start with a title that
    // differs from the stored one.
    const ObjectPtr object = new HGObject("ObjectID=" + id + "\nTitle=Old\n", db.protocol());

    object->invalidate(HGObject::ALL_CHANGED);
    // The later invalidation replaces the earlier one: only anchors count as changed, so the title
    // is not fetched and stays "Old".
    object->invalidate(HGObject::ANCHORS_CHANGED);
    EXPECT_EQ(object->Title(), "Old");
    EXPECT_TRUE(object->valid());

    object->invalidate(HGObject::ATTRIBUTES_CHANGED);
    EXPECT_EQ(object->Title(), "New");
    // The object is valid at this point, so the attributes offered to it are not taken over.
    object->updateAttributes("Title=Ignored\n");
    EXPECT_EQ(object->Title(), "New");

    // With its record gone the object keeps the last title but cannot become valid again,
    // whichever of the two actions came before.
    db->forget(id);
    for (const auto action : {HGObject::ATTRIBUTES_CHANGED, HGObject::OBJECT_GONE}) {
        object->invalidate(action);
        EXPECT_EQ(object->Title(), "New");
        EXPECT_FALSE(object->valid());
    }
}

TEST_F(Objects, TitlesResolveMessagesAndNormalise) {
    // A number after "RC::" selects a message, and the "x" behind it is ignored. With nothing
    // after the prefix the title stays as it is, and with something other than a number it becomes
    // empty.
    EXPECT_EQ(entry(1, "RC::18462x")->Title(), "ohne Titel");
    EXPECT_EQ(entry(2, "RC::")->Title(), "RC::");
    EXPECT_EQ(entry(3, "RC::x")->Title(), "");
    // Umlauts turn into their base letters, blanks disappear and letters become capitals, while
    // digits stay.
    EXPECT_EQ(entry(4, "Äpfel und Birnen 2"_l1)->normedTitle(), "APFELUNDBIRNEN2");
    // Only the first 512 characters are used. The 511 blanks and the "a" fill them, so "b" is
    // lost, and the blanks are dropped only after this cut.
    EXPECT_EQ(entry(5, std::string(511, ' ') + "ab")->normedTitle(), "A");
    EXPECT_EQ(makeObject("Type=Document\nTitle=Haus", {})->normedTitle(), "");
}

TEST_F(Objects, AnAttributeThatIsNotPersistedIsOnlyAppended) {
    const ObjectPtr object = make("Type=Document\nTitle=Haus");
    // The old Title line stays in front of the new one; nothing is replaced.
    EXPECT_TRUE(object->modifyAttribute("Title", "Title=Hof", false));
    EXPECT_EQ(object->Info(), "Type=Document\nTitle=Haus\nTitle=Hof\n");
    // Persisting is refused for this object, whose record has no ObjectID.
    EXPECT_FALSE(object->modifyAttribute("Title", "Title=Hof", true));
}

// Supplies a list of two books, while the other calls just answer constants. It is never handed to
// an object: getBookObject() finds it while it exists, and no longer after its scope has ended.
struct Admin : DBAdminInterface {
    Admin() { bookObjects = {{"BOOK", BookObject(40, "BOOK")}, {"P", BookObject(1, "P")}}; }
    bool startInstallMode() override { return true; }
    bool endInstallMode() override { return true; }
    bool closeAllFileHandles() override { return true; }
    bool removeBook(int) override { return true; }
    bool addBook(int, std::string_view) override { return true; }
    bool isUserBook(int) override { return false; }
    bool bookUpdatesExist() override { return false; }
    const BookObjects& getBookObjects() override { return bookObjects; }
};

TEST_F(Objects, KnowTheirBookAndEntryPoint) {
    const ObjectPtr ofBook = entry(7, "Haus");
    const ObjectPtr ofUser = make("ObjectID=0x1@P\nType=Anchor\n");
    {
        Admin admin;
        EXPECT_EQ(ofBook->getBookObject()->getBookID(), 40);
        // Book "P" is in the list as number 1, and still an object whose id ends in "@P" gets no
        // book.
        EXPECT_EQ(ofUser->getBookObject(), nullptr);
    }
    EXPECT_EQ(ofBook->getBookObject(), nullptr);
    EXPECT_EQ(ofBook.as<Document>()->getCopyright(), "(c) BOOK");

    std::uint32_t entryPoint = 0;
    EXPECT_TRUE(ofBook->getEntryPoint(entryPoint));
    // The failing call must leave its argument alone, so the 7 from the entry's number is still
    // there below.
    EXPECT_FALSE(ofUser->getEntryPoint(entryPoint));
    EXPECT_EQ(entryPoint, 7u);
}

TEST_F(Objects, UsersListTheirGroupsAndHostsAgainAfterARefresh) {
    // The groups come as b, a, b and are listed sorted and without the duplicate, as a, b.
    db->add("anna", "TType=User\nUName=anna\nGroup=b\nGroup=a\nGroup=b\nHost=h\n");
    const ObjectPtr handle = makeObjectById("anna");
    User& user = *handle.as<User>();
    const auto texts = [](const RStringArray& array) { return Titles(array.begin(), array.end()); };
    EXPECT_EQ(user.Type(), "User");
    EXPECT_THAT(texts(user.groups()), ElementsAre("a", "b"));
    EXPECT_THAT(texts(user.hosts()), ElementsAre("h"));

    // The new record has no Host line, so the refresh has to empty the old list and not merely add
    // what it finds.
    db->add("anna", "TType=User\nUName=Anna\nGroup=c\n");
    user.update();
    EXPECT_EQ(user.uName(), "Anna");
    EXPECT_THAT(texts(user.groups()), ElementsAre("c"));
    EXPECT_EQ(user.hosts().count(), 0);
}

}  // namespace
