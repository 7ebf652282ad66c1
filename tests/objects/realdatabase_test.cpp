// The object model over the real protocol, book database and queries, on the sample library.

#include <array>
#include <filesystem>
#include <map>
#include <memory>

#include "base/util/latin1.h"
#include "facade/query/queryobject.h"
#include "objects/anchors/anchor.h"
#include "objects/collections/booktablecollection.h"
#include "objects/core/objectcache.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/mapcollection.h"
#include "objects/stored/searchrescollection.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Maps each path to its content and a folder to an empty text, so comparing two results shows
// added, removed and changed files as well as new folders.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        files[item.path()] = item.is_regular_file() ? support::readFile(item.path()) : "";
    }
    return files;
}

class RealDatabase : public support::EngineTest {
protected:
    static ObjectPtr search(std::string_view text, bool fullText) {
        COptionsSearch options;
        options.setIncrementalSearch(false);
        options.setFullTextSearch(fullText);
        return QueryObject::query(text, options, true, false, false, false);
    }

    // Needs at least one folder in the collection. Call it again after a restart instead of
    // keeping the reference.
    static MapCollection& onlyFolder() {
        return *theGlobalAllMaps()->members()[0].as<MapCollection>();
    }

    // Asks for the collections on each call, since pointers from before a restart must not be used
    // after it.
    static std::array<ExternCollection*, 3> storedCollections() {
        return {theGlobalHistory(), theGlobalSearchResult(), theGlobalAllMaps()};
    }

    // Saves all three collections before the restart and loads them after it, naming the file of
    // one that fails.
    void saveAndRestart() {
        for (ExternCollection* collection : storedCollections()) {
            EXPECT_TRUE(collection->saveExternCollection()) << collection->fileName();
        }
        restart();
        for (ExternCollection* collection : storedCollections()) {
            EXPECT_TRUE(collection->loadExternCollection()) << collection->fileName();
        }
    }
};

TEST_F(RealDatabase, HistorySearchesAndFoldersOutlastARestart) {
    // Taken before anything is saved, to show at the end that user data never went into the
    // installation.
    const auto installation = filesBelow(support::sandboxPath("app"));
    const auto houseHits = titlesOf(search("Haus", true).as<QueryObject>()->queryResults());
    ASSERT_GT(houseHits.size(), 1u);

    theGlobalAllMaps()->add("Reise", 0);
    // Only the first element names std::pair; the bare braces of the second take their type from
    // it.
    for (const auto& [book, title] : {std::pair{"WB", "Haus"}, {"LEX", "Alpen"}}) {
        ASSERT_TRUE(theGlobalHistory()->add(entry(book, title)));
        ASSERT_TRUE(theGlobalSearchResult()->add(search(title, true)));
        // Position 0 puts each entry in front, which is why Alpen precedes Haus below.
        ASSERT_TRUE(onlyFolder().add(entry(book, title), 0));
        // Members that were listed are invalidated by the next change, though the protocol has no
        // records for them.
        for (ExternCollection* collection : storedCollections()) {
            collection->members();
        }
    }
    // The newest saved search is already this one, so it is refused as a repetition.
    EXPECT_FALSE(theGlobalSearchResult()->add(search("Alpen", true)));
    const auto captions = titlesOf(theGlobalSearchResult()->members());
    // Saving has to cope with objects that were all just marked as changed.
    HGObject::cachedObjects().invalidate(HGObject::ALL_CHANGED);
    saveAndRestart();

    EXPECT_THAT(titlesOf(theGlobalHistory()->members()), ElementsAre("Alpen", "Haus"));
    // The history lists anchors. Following one must lead to the very object that a lookup of the
    // entry gives.
    EXPECT_EQ(followAnchors(theGlobalHistory()->members()[1]), entry("WB", "Haus"));
    EXPECT_EQ(onlyFolder().Title(), "Reise");
    EXPECT_THAT(titlesOf(onlyFolder().members()), ElementsAre("Alpen", "Haus"));
    EXPECT_TRUE(theGlobalAllMaps()->isObjectInAMap(entry("LEX", "Alpen")));
    EXPECT_EQ(titlesOf(theGlobalSearchResult()->members()), captions);
    {
        const ObjectPtr restored = followAnchors(theGlobalSearchResult()->members()[1]);
        auto* query = restored.as<QueryObject>();
        ASSERT_TRUE(query);
        EXPECT_TRUE(query->isHistoryObject());
        // Has to be asked before queryResults(), which runs the search and fills in the hits.
        EXPECT_EQ(query->queryResultsCnt(), 0) << "it runs when its hits are first needed";
        EXPECT_EQ(titlesOf(query->queryResults()), houseHits);
    }
    EXPECT_THAT(prompts.texts(), ElementsAre());
    // Compared with == inside EXPECT_TRUE, so a failure does not print the content of every file.
    EXPECT_TRUE(filesBelow(support::sandboxPath("app")) == installation);
}

TEST_F(RealDatabase, OnlyTheNewestSavedSearchHoldsItsHits) {
    const auto houseHits = titlesOf(search("Haus", true).as<QueryObject>()->queryResults());
    // Watches the hits without keeping them alive.
    std::weak_ptr<C_result_list> earlierHits;
    {
        const ObjectPtr earlier = search("Haus", true);
        earlierHits = earlier.as<QueryObject>()->foundList();
        ASSERT_FALSE(earlierHits.expired());
        // The handle goes at the end of this block, after which only the saved collection can keep
        // the search and its hits.
        ASSERT_TRUE(theGlobalSearchResult()->add(earlier));
    }
    ASSERT_FALSE(earlierHits.expired()) << "the newest search is searched in again";
    // Alpen is now the newest, so the hits of Haus must go, while its caption and its place in the
    // list remain.
    ASSERT_TRUE(theGlobalSearchResult()->add(search("Alpen", true)));

    EXPECT_TRUE(earlierHits.expired());
    EXPECT_GT(theGlobalSearchResult()->lastSearchResult().as<QueryObject>()->queryResultsCnt(), 0);
    const auto captions = titlesOf(theGlobalSearchResult()->members());
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_THAT(captions[1], HasSubstr("Haus"));
    // The bare query in quotes would mean that the caption was made anew after the hits had gone.
    EXPECT_NE(captions[1], "\"Haus\"") << "it keeps the count it was listed with";

    const ObjectPtr reopened = followAnchors(theGlobalSearchResult()->members()[1]);
    ASSERT_TRUE(reopened.as<QueryObject>());
    // Opened again, the search runs once more and finds the same hits, and its caption does not
    // change.
    EXPECT_EQ(titlesOf(reopened.as<QueryObject>()->queryResults()), houseHits);
    EXPECT_EQ(titlesOf(theGlobalSearchResult()->members()), captions);
}

TEST_F(RealDatabase, AnEarlierSearchOpenedAgainLetsGoOfItsHitsWhenAnotherIsSaved) {
    SearchResCollection& saved = *theGlobalSearchResult();
    ASSERT_TRUE(saved.add(search("Haus", true)));
    ASSERT_TRUE(saved.add(search("Alpen", true)));
    // Opens the search at an index, runs it and offers it for saving. The result of add() is left
    // unchecked, because a repetition of the newest search is refused. The handle dies on return,
    // so the weak pointer tells whether the collection holds the hits.
    const auto reopen = [&](int index) {
        const ObjectPtr query = followAnchors(saved.members()[index]);
        EXPECT_FALSE(query.as<QueryObject>()->queryResults().empty()) << index;
        // As the main window does with a search that it lists.
        saved.add(query);
        return std::weak_ptr(query.as<QueryObject>()->foundList());
    };

    // Saved once more, the search is listed twice.
    const auto listedTwice = reopen(1);
    // Alpen, Haus has become Haus, Alpen, Haus, where the first and the last lead to one object.
    ASSERT_EQ(followAnchors(saved.members()[0]), followAnchors(saved.members()[2]));
    // The search loses its hits although it is listed at two places.
    ASSERT_TRUE(saved.add(search("Alpen", true)));
    EXPECT_TRUE(listedTwice.expired());

    // A repetition of the newest search is not saved again.
    ASSERT_TRUE(saved.add(search("Haus", true)));
    // Index 2 is the older Haus in Haus, Alpen, Haus, Alpen, Haus. It equals the newest search but
    // is a different object, so add() refuses it.
    const auto repetition = reopen(2);
    // Still five, which shows the refusal. The newest search also remains the one saved before,
    // not the one just opened.
    ASSERT_EQ(saved.getCount(), 5);
    EXPECT_EQ(followAnchors(saved.members()[0]), saved.lastSearchResult());
    ASSERT_TRUE(saved.add(search("Alpen", true)));
    // Hits of a search that was opened but not saved again have to go as well.
    EXPECT_TRUE(repetition.expired());

    const auto captions = titlesOf(saved.members());
    ASSERT_TRUE(saved.saveExternCollection());
    restart();
    ASSERT_TRUE(theGlobalSearchResult()->loadExternCollection());
    EXPECT_EQ(titlesOf(theGlobalSearchResult()->members()), captions);
}

TEST_F(RealDatabase, RestoredSearchesAreSavedAgainWithoutHavingRun) {
    // Differs from the last search of the loop only in being a full-text one, so the options have
    // to survive both restarts to tell the two apart.
    theGlobalSearchResult()->add(search("Haus", true));
    for (const char* text : {"Alpen", "Haus"}) {
        ASSERT_TRUE(theGlobalSearchResult()->add(search(text, false)));
        // In the second round the searches from the first come from the file and have not run
        // since, yet they must be written again in full.
        ASSERT_TRUE(theGlobalSearchResult()->saveExternCollection());
        restart();
        ASSERT_TRUE(theGlobalSearchResult()->loadExternCollection());
    }

    std::vector<std::string> searches;
    // The newest comes first, so the full-text search that was added before the loop is last.
    for (const ObjectPtr& reference : theGlobalSearchResult()->myChildren()) {
        const auto& query = *followAnchors(reference).as<QueryObject>();
        searches.push_back(query.getQueryString());
        if (query.searchOptions().isFullTextSearch()) searches.back() += " in the text";
    }
    EXPECT_THAT(searches, ElementsAre("Haus", "Alpen", "Haus in the text"));
}

TEST_F(RealDatabase, AFailedConnectionIsExplainedAndLeavesNoProtocol) {
    // Stopped first, so the connection to a missing database is the only one tried and the list of
    // protocols must end up empty.
    stop();
    EXPECT_FALSE(makeObjectById("hglocal://missing.ml"));
    EXPECT_THAT(prompts.texts(),
                testing::Contains("Die Datenbank konnte nicht geöffnet werden."_l1));
    EXPECT_TRUE(HGObject::conOrProtList().empty());
    // Without a database there is no history, so callers have to expect null.
    EXPECT_EQ(theGlobalHistory(), nullptr);

    // The failed attempt must not stand in the way of a later start.
    start();
    EXPECT_EQ(entry("WB", "Haus")->Title(), "Haus");
}

TEST_F(RealDatabase, BookTablesAndTheDeskShowTheInstalledBooks) {
    // Set before the restart, so that the engine starts with the desk.
    edition.desk = true;
    restart();
    BookTable table;
    table.setTitle("Sprache");
    table.activateBook("WB", true);
    table.activateBook("WBFREMD", true);
    BookTablesList::bookTablesList()->add(&table);

    const ObjectPtr root = BookTableCollection::getObjPtrById(0);
    const ObjectList tables = root->myChildren();
    ASSERT_THAT(titlesOf(tables), ElementsAre("Sprache"));
    EXPECT_EQ(tables[0]->getChildCnt(), 2);

    const ObjectPtr desk = specialCollection(CollectionType::DESK);
    ASSERT_TRUE(database().SetSearchDomainToOneLexicon("WB"));
    // With the search limited to one book, the desk reports that its children are not counted
    // instead of giving a number.
    EXPECT_EQ(desk->getChildCnt(), Collection::kUncountedChildren);

    BookTablesList::bookTablesList()->remove(table);
    // The object outlives its table because `tables` still holds it. Marked as changed, it finds
    // on update() that the table is gone and becomes invalid.
    tables[0]->invalidate(HGObject::ALL_CHANGED);
    tables[0]->update();
    EXPECT_FALSE(tables[0]->valid());
    EXPECT_FALSE(root->hasChildren());
}

TEST_F(RealDatabase, AHitAndAnIdLeadToOneObjectThatKnowsItsBook) {
    {
        const ObjectPtr byId = entry("WB", "Haus");
        // Built from a copy of the hit alone, so both ways must meet in the cache to give one
        // object.
        const ObjectPtr byHit(HitPtr::make(*byId->getSearchResult()));
        EXPECT_EQ(byHit.getHGObject(), byId.getHGObject());
        EXPECT_EQ(byId->getBookObject()->getBookID(), byId->getSearchResult()->bookId());
        EXPECT_THAT(byId.as<Document>()->getCopyright(), HasSubstr("Tolvane-Autoren"));
        EXPECT_TRUE(byId->getFirstParent().as<Collection>()->members().find(byId));
    }
    // The handles went with the block above. The parent and the book object that were fetched
    // there must not keep anything alive either.
    EXPECT_TRUE(HGObject::cachedObjects().empty());
}

// The administrator's station writes the network user book while a client holds its entry.
TEST_F(RealDatabase, AClientReadsAgainWhatTheAdministratorChanged) {
    constexpr std::string_view kRecord =
        "ObjectID=0x00000003\nType=Document\nTitle=Zebrafink\nKELVOType=USERBOOK\n\n";
    // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(startAsClientOfSharedRecord(kRecord));
    {
        const ObjectPtr held = makeObjectById("0x00000003@NUSERBK1");
        ASSERT_TRUE(held);
        EXPECT_EQ(held->Title(), "Zebrafink");

        const std::string records = support::sandboxPath("app/data/nuserbk1.pco");
        std::string bytes = support::readFile(records);
        // Both titles have nine characters, so the file keeps its length and all other bytes stay
        // in place.
        bytes.replace(bytes.find("Zebrafink"), 9, "Zeppelin!");
        support::writeFile(records, bytes);
        // The object is still held and cached under this id, yet the lookup has to notice the
        // changed file.
        EXPECT_EQ(makeObjectById("0x00000003@NUSERBK1")->Title(), "Zeppelin!");
        // What this station knows to be gone stays gone.
        held->invalidate(HGObject::OBJECT_GONE);
        // The record is still in the file, but the lookup gives the object marked as gone and does
        // not revive it.
        EXPECT_FALSE(makeObjectById("0x00000003@NUSERBK1")->valid());
        // A published book changes nowhere else, and is not read again.
        EXPECT_FALSE(protocol().mayChangeElsewhere(entry("WB", "Haus")));
    }
}

}  // namespace
