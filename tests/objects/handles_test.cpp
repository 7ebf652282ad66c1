/*
 * Checks how search hits and objects are counted, how handles hold either of them, how the cache
 * finds and drops objects, and how lists of handles search and sort. The Counting tests need no
 * database and watch lifetimes directly, through a flag, the count of a hit or the address
 * sanitizer. The Handles and Lists tests are both the ObjectsTest fixture under another name. Its
 * TearDown runs once the locals of a test are gone and wants an empty cache, so a leaked reference
 * fails a test whose own checks all passed.
 */
#include "objects/collections/collection.h"
#include "objects/core/objectnode.h"
#include "objectstest.h"

namespace {

using Handles = ObjectsTest;
using Lists = ObjectsTest;
using support::MemoryProt;

// Reports its destruction through a flag of the caller, which therefore has to outlive the object.
struct Mortal : HGObject {
    Mortal(const Object& record, bool& dead) : HGObject(record), dead_(dead) {}
    ~Mortal() override { dead_ = true; }
    bool& dead_;
};

TEST(Counting, AResourceCountsAllHoldersAndAHitThoseBeyondTheFirst) {
    bool dead = false;
    // Two calls of ref() make two holders, so the first unref() below must leave the object alive
    // and the second must destroy it.
    const Resource* resource = (new Mortal("", dead))->ref()->ref();
    resource->unref();
    EXPECT_FALSE(dead);
    resource->unref();
    EXPECT_TRUE(dead);

    dead = false;
    // An object that was never referenced is destroyed by its first unref.
    Resource::unref(new Mortal("", dead));
    EXPECT_TRUE(dead);

    const HitPtr hit = HitPtr::make({16, 40, 7});
    // HitPtr is the first holder and is not counted; the ObjectPtr below is the second and makes
    // the count 1.
    EXPECT_EQ(hit->count, 0);
    {
        const ObjectPtr handle(hit);
        EXPECT_EQ(hit->count, 1);
        // A copied hit starts with no holders of its own, whatever the count of the one it was
        // copied from.
        EXPECT_EQ(S_result(*hit).count, 0);
    }
    EXPECT_EQ(hit->count, 0);
    // 32 instead of 16 in the first value still compares equal, while 41 instead of 40 in the
    // second does not.
    EXPECT_EQ(*hit, S_result(32, 40, 7));
    EXPECT_NE(*hit, S_result(16, 41, 7));
}

// Reads the hit that `letGo` gives, which no handle holds any more.
template <class LetGo>
void expectTheSanitizerToSeeItRead(LetGo letGo) {
#ifdef __SANITIZE_ADDRESS__
    const auto readLetGo = [&letGo] {
        // The volatile read keeps the compiler from dropping a load whose value nobody uses.
        const volatile std::uint32_t entryPoint = letGo()->value;
        static_cast<void>(entryPoint);
    };
    // The read runs in a child process that has to die. The pattern fits both reports of the
    // sanitizer, use-after-free and use-after-poison.
    EXPECT_DEATH(readLetGo(), "use-after-");
#else
    static_cast<void>(letGo);
    GTEST_SKIP() << "needs the sanitizer";
#endif
}

// The storage of hits let go is kept for the next ones, where the sanitizer would not look.
TEST(Counting, TheSanitizerSeesAHitUsedAfterItWasLetGo) {
    // The temporary HitPtr is the only holder and dies as the lambda returns, so the raw pointer
    // already dangles when it is read.
    expectTheSanitizerToSeeItRead([] { return HitPtr::make({16, 40, 7}).get(); });
}

// The sanitizer's leak check at the end sees a block that is never given back.
TEST(Counting, HitsOfABatchLiveAsLongAsTheirHoldersWhateverTheOrder) {
    constexpr std::uint32_t kHits = 300;
    std::vector<HitPtr> kept;
    std::vector<ObjectPtr> shared;
    {
        // The batch is given 150 but makes 301 hits, so it must go on past that number.
        HitBatch batch(kHits / 2);
        for (std::uint32_t entry = 0; entry < kHits; ++entry) {
            HitPtr hit = batch.make({16, 40, entry});
            // Forty characters exceed the inline buffer of the common standard libraries. The
            // title thus owns heap memory, and the leak check notices if it is not destroyed with
            // its hit.
            hit->title = std::string(40, static_cast<char>('a' + entry % 26));
            // This has to come before the move below, which empties `hit`. Entry 6 gets two
            // holders, 3 only the handle, 2 only the HitPtr, and 1 none beyond this round.
            if (entry % 3 == 0) shared.emplace_back(hit);
            if (entry % 2 == 0) kept.push_back(std::move(hit));
        }
        EXPECT_EQ(batch.make(S_result(16, 41, 7))->count, 0);
    }
    // Of the 100 handles, for entries 0, 3, up to 297, the first 50 go, which leaves those from
    // 150 on.
    shared.erase(shared.begin(), shared.begin() + static_cast<long>(shared.size() / 2));
    for (std::size_t index = 0; index < kept.size(); ++index) {
        const std::uint32_t entry = static_cast<std::uint32_t>(2 * index);
        EXPECT_EQ(*kept[index], S_result(16, 40, entry));
        EXPECT_EQ(kept[index]->title, std::string(40, static_cast<char>('a' + entry % 26)));
        // Entry 150 still has its handle as second holder and counts 1. Entry 6 lost its handle
        // above and 152 never had one, so both count 0.
        EXPECT_EQ(kept[index]->count, entry % 3 == 0 && entry >= kHits / 2 ? 1 : 0);
    }
    // Odd entries such as 153 live by these handles alone, since their HitPtr went at the end of
    // its round and the batch is gone too.
    for (const ObjectPtr& handle : shared)
        EXPECT_EQ(handle.getSearchResult()->entryPoint() % 3, 0u);
}

TEST(Counting, TheSanitizerSeesAHitOfABatchUsedAfterItWasLetGo) {
    HitBatch batch(2);
    // This neighbour and the batch stay alive, so the read must be noticed for the one hit let go,
    // not for storage freed as a whole.
    const HitPtr kept = batch.make({16, 40, 6});
    expectTheSanitizerToSeeItRead([&batch] { return batch.make({16, 40, 7}).get(); });
}

TEST_F(Handles, IdsDifferingInCaseShareOneObjectWhichDiesWithItsLastHandle) {
    ObjectPtr first = entry(0xAB, "Haus");
    // The id is already cached, so the record given here is ignored and the title stays Haus.
    ObjectPtr second = make("ObjectID=0x000000ab@Book\nType=Document\nTitle=Other\n");
    EXPECT_EQ(first.getHGObject(), second.getHGObject());
    EXPECT_EQ(second->Title(), "Haus");
    EXPECT_EQ(second->IDString(), "0x000000ab@book");
    EXPECT_EQ(second->ID().id(), 0xABu);

    first = ObjectPtr();
    EXPECT_TRUE(getCachedObjectPtr("0x000000ab@book"));
    second = ObjectPtr();
    EXPECT_FALSE(getCachedObjectPtr("0x000000ab@book"));
}

TEST_F(Handles, TheCacheKeepsObjectsOnceEvictionIsOff) {
    // The switch is static and shared by all tests, so it has to be on again before this one ends.
    HGObject::enablePreEmptyCachedObjects_ = false;
    entry(1, "Haus");
    HGObject::enablePreEmptyCachedObjects_ = true;
    // Eviction is on again, so the object leaves the cache with this temporary handle, as TearDown
    // demands.
    EXPECT_TRUE(getCachedObjectPtr("0x00000001@book"));
}

TEST_F(Handles, ReleasingAnUncachedTwinLeavesTheCachedObjectAlone) {
    const ObjectPtr cached = entry(1, "Haus");
    // Builds a second object with the same id past the cache. A release that went by the id alone
    // would throw out the cached one.
    const ObjectPtr twin = MakeObject(cached->origObject()).release();
    { const ObjectPtr copy = twin; }
    EXPECT_EQ(getCachedObjectPtr(cached->IDString()), cached);
}

TEST_F(Handles, AnObjectThatGetsANewIdNoLongerAnswersForTheOldOne) {
    const ObjectPtr draft = make("ObjectID=draft\nType=Anchor\n");
    ASSERT_TRUE(draft->insert(entry(1, "Haus")));
    EXPECT_FALSE(getCachedObjectPtr("draft"));
}

TEST_F(Handles, EvictionCarriesOnThroughTheObjectsThatADyingOneHeld) {
    std::string id = db->addEntry(1, "Leaf");
    for (int level = 2; level < 20; ++level) {
        id = db->addCollection(level, {id});
    }
    ObjectPtr root = makeObjectById(id);
    // Walking down builds the members of each level. After the loop only the parents hold their
    // members, so letting go of the root has to evict 18 collections and the leaf in turn.
    for (ObjectPtr node = root; node->isCollection();) {
        node = node.as<Collection>()->members()[0];
    }
    EXPECT_TRUE(getCachedObjectPtr("0x00000001@book"));
    root = ObjectPtr();
    EXPECT_TRUE(HGObject::cachedObjects().empty());
}

TEST_F(Handles, AHitBuildsItsObjectOnceOnFirstUse) {
    const ObjectPtr handle = MemoryProt::handleOfHit(5);
    EXPECT_EQ(handle, MemoryProt::handleOfHit(5));
    EXPECT_NE(handle, MemoryProt::handleOfHit(6));
    // Comparing handles goes by their hits and looks nothing up.
    EXPECT_EQ(db->hitsLookedUp, 0);

    // The database has no entry 5 yet, so building fails, but the handle keeps its hit and is not
    // empty. The failure is not remembered: Title() below tries again, which makes two lookups.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.isEmpty());

    const ObjectPtr byId = entry(5, "Haus");
    EXPECT_NE(byId.getSearchResult(), handle.getSearchResult());
    EXPECT_EQ(handle->Title(), "Haus");
    EXPECT_EQ(handle, byId);
    EXPECT_EQ(db->hitsLookedUp, 2);
    EXPECT_EQ(byId.getSearchResult(), handle.getSearchResult());
    // The object has its hit by now and takes no other.
    EXPECT_FALSE(byId->setSearchResult(HitPtr::make()));
}

TEST_F(Handles, AssignmentSurvivesItselfAndKeepsTheRelevanceForABareObject) {
    db->addEntry(5, "Haus");
    ObjectPtr handle = MemoryProt::handleOfHit(5);
    handle.setRelevance(80);
    const ObjectPtr& same = handle;
    handle = same;
    // The raw pointer comes from the object the handle itself holds, so the handle must not
    // release it before taking it again. A bare object brings no relevance, and 80 stays.
    handle = handle.getHGObject();
    EXPECT_EQ(handle->Title(), "Haus");
    EXPECT_EQ(handle.getRelevance(), 80);
    // Another handle brings its own relevance, even if that is none.
    handle = entry(6, "Hof");
    EXPECT_EQ(handle.getRelevance(), ObjectPtr::kNoRelevance);
}

TEST_F(Handles, AMoveLeavesTheSourceEmptyWithoutRelevance) {
    ObjectPtr source = entry(5, "Haus");
    ObjectPtr withHit = MemoryProt::handleOfHit(6);
    source.setRelevance(80);
    withHit.setRelevance(70);
    const HGObject* object = source.getHGObject();
    const S_result* hit = withHit.getSearchResult();

    ObjectPtr moved(std::move(source));
    ObjectPtr assigned = entry(7, "Hof");
    assigned = std::move(withHit);
    for (const ObjectPtr* left : {&source, &withHit}) {
        EXPECT_TRUE(left->isEmpty());
        EXPECT_EQ(left->getRelevance(), ObjectPtr::kNoRelevance);
    }
    EXPECT_EQ(moved.heldObject(), object);
    EXPECT_EQ(moved.getRelevance(), 80);
    EXPECT_EQ(assigned.getSearchResult(), hit);
    // The hit still has a single holder, so the move neither added a reference nor left one
    // behind.
    EXPECT_EQ(assigned.getSearchResult()->count, 0);
    EXPECT_EQ(assigned.getRelevance(), 70);

    ObjectPtr& same = assigned;
    // Moving a handle onto itself must not empty it.
    assigned = std::move(same);
    EXPECT_EQ(assigned.getSearchResult(), hit);
    EXPECT_EQ(assigned.getRelevance(), 70);
}

TEST_F(Lists, FindSkipsWhatCannotBeBuiltAndWantsLowerCaseIds) {
    db->addEntry(2, "Hof");
    const ObjectList list{MemoryProt::handleOfHit(1), MemoryProt::handleOfHit(2)};
    EXPECT_EQ(list.find("0x00000002@book"), &list[1]);
    // The lookup by id lowers the case, so the object matches where the same string, in the next
    // line, does not.
    EXPECT_EQ(list.find(makeObjectById("0x00000002@BOOK")), &list[1]);
    EXPECT_EQ(list.find("0x00000002@BOOK"), nullptr);
    // Entry 1 does not exist, so its handle builds no object and is not even found in the list
    // that contains it.
    EXPECT_EQ(list.find(list[0]), nullptr);
    // An index past the end gives an empty handle.
    EXPECT_TRUE(list[2].isEmpty());
}

TEST_F(Lists, SortByNormalisedTitleEvenWithManyEqualKeys) {
    ObjectList list;
    std::uint32_t entryPoint = 0;
    for (const char* title : {"zebra", "Haus", "\xC4pfel", "Haus", "Haus 2", "Haus", "Birne"}) {
        // Each title gets an entry point of its own, otherwise the cache would make one object of
        // the equal ones.
        list.addTail(entry(++entryPoint, title));
    }
    // Items 1 and 3 are both Haus and each compares less than the other, so this operator is not
    // the strict weak ordering that std::sort requires.
    EXPECT_TRUE(ObjectNode(list[1]) < ObjectNode(list[3]));
    EXPECT_TRUE(ObjectNode(list[3]) < ObjectNode(list[1]));
    list.sort();
    EXPECT_EQ(titlesOf(list),
              (Titles{"\xC4pfel", "Birne", "Haus", "Haus", "Haus", "Haus 2", "zebra"}));
}

TEST_F(Lists, TextItemsCarryTheirLines) {
    ObjectList list;
    list.appendTextItem("a", -1, 2);
    list.appendTextItem("b", 0, 0, "X=1");
    // Appending a list to itself must stop at its original length: two items become four, and
    // items 2 and 3 repeat 0 and 1.
    appendList(list, list);
    EXPECT_EQ(list[2]->Info(), "Title=a\nGOid=-1\nType=Document\nIndent=2\n");
    EXPECT_EQ(list[3]->attribute("X="), "1");
}

}  // namespace
