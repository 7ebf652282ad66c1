/*
 * Exercises the free functions that answer questions about an object handle: its texts and ids,
 * its place among collections, anchors, remarks, and lookups in the indexes. A handle may carry a
 * finished object or just a search hit, from which the object is built when a function needs it.
 * Tests with user data create books, folders and entries first and go on with the id strings that
 * this returns; some restart the engine in between to see what was stored. The last two tests work
 * on an index file and on result lists directly, without the engine fixture.
 */
#include "base/util/latin1.h"
#include "bookmaker/book/bookindexes.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "facade/objects/lookups.h"
#include "facade/objects/parents.h"
#include "facade/objects/simpledocument.h"
#include "facade/objects/transientanchors.h"
#include "protocol/userdatatest.h"
#include "search/results/resultlist.h"
#include "storage/index/keyedfile.h"
#include "support/booktext.h"

namespace {

using support::sampleEntry;
using testing::ElementsAre;

using Objects = UserDataTest;

TEST_F(Objects, AHandleWithoutOneGivesNeutralAnswers) {
    // The second handle is not empty but carries a hit that leads to no object, so testing the
    // handle alone would not be enough.
    for (const ObjectPtr& none : {ObjectPtr(), ObjectPtr(HitPtr::make({kTextData, 99, 5}))}) {
        EXPECT_TRUE(objectNull(none));
        // The texts are joined, so a single one that is not empty fails the comparison.
        EXPECT_EQ(objectUTFTitle(none) + objectBookname(none) + objectCopyright(none) +
                      objectText(none) + objectPreviewText(none, 9) + objectRating(none),
                  "");
        EXPECT_EQ(objectID(none) + objectDataSize(none) + objectRemarksCount(none), 0);
        EXPECT_EQ(objectGOID(none), -1);
        EXPECT_EQ(objectBookGroup(none), 6);
        EXPECT_FALSE(canEditUserEntry(none) || objectFirstRemark(none) || getRealObject(none) ||
                     objectTarget(none) || isChildOfCollection(none, none));
    }
}

TEST_F(Objects, AreBuiltFromAHitWhenAsked) {
    const bookmaker::ComposedEntry& written = sampleEntry("LEX", "München");
    const ObjectPtr hit(HitPtr::make({kTextData, 31, written.entryPoint}));
    EXPECT_EQ(objectUTFTitle(hit), support::bookText(u"München"));
    EXPECT_EQ(objectText(hit), written.markup);
    EXPECT_EQ(objectSearchResultKeyIDString(hit), hexId(written.entryPoint) + "@31");
    EXPECT_EQ(getObjFromID(written.entryPoint, 31).getHGObject(), hit.getHGObject());
    EXPECT_TRUE(objectIsTextDocument(hit));
    EXPECT_FALSE(objectIsUserEntry(hit) || objectIsPCXGraphic(hit));

    const auto& picture = *support::sampleBook("LEX").find("Kogge", true);
    // The book "LEX" is found under its name in lower case as well.
    EXPECT_EQ(objectText(getObjFromID(picture.entryPoint, "lex")), picture.markup);
}

TEST_F(Objects, AreFoundByTheKeysOfTheFullTextIndex) {
    const std::string id = bookmaker::sgmlIdOf("LEX", sampleEntry("LEX", "Mond").entryPoint);
    EXPECT_EQ(objectTitle(getObjFromSGMLId(id, "LEX")), "Mond");
    EXPECT_FALSE(getObjFromSGMLId(id, "WB"));
    EXPECT_FALSE(getObject("LEX", "!ID;" + id, 1, false));
    EXPECT_FALSE(getObject("LEX", "!ID;" + id, 0, true));

    EXPECT_EQ(objectTitle(getIntroductionObject("LEX")), "Vorwort");
    // The key is not that of an entry, yet with kFirstOrBookRoot the answer is the object with id
    // 1 instead of none.
    EXPECT_EQ(objectID(getObject("WB", "!NONE;", kFirstOrBookRoot, false)), 1);
    EXPECT_FALSE(getIntroductionObject("FORT"));
}

TEST_F(Objects, AnchorsTellTheirRangeLevelAndPreview) {
    const auto rangeOf = [](const std::string& position) {
        // Starting at -1 shows that both values are written even when the function returns false.
        int from = -1, to = -1;
        const bool has = objectAnchorTextPosition(
            getObjFromInfo("Type=Anchor\nPosition=" + position + '\n'), from, to);
        return std::tuple(has, from, to);
    };
    EXPECT_EQ(rangeOf("12 40"), std::tuple(true, 12, 40));
    EXPECT_EQ(rangeOf("0x0000000c 0x00000028"), std::tuple(true, 12, 40));
    // A lone start is kept but does not make a range, and the missing end becomes 0.
    EXPECT_EQ(rangeOf("0x0000000c"), std::tuple(false, 12, 0));
    EXPECT_EQ(rangeOf("invisible"), std::tuple(false, 0, 0));

    // The level is the number in the title, with or without a G before it; no digits give level 0.
    // The first pair alone names its type, which the list then takes for the others.
    for (const auto& [title, level] :
         {std::pair("\\S{;.G2;G}", 2), {"xG12", 12}, {"7", 7}, {"G", 0}}) {
        EXPECT_EQ(objectGliederungsLevel(createAnchorObject(title, "Arrangement", "")), level);
    }

    const std::string hanse = entryId("LEX", "Hanse");
    // The title is passed in Latin-1 and stored in the encoding of the books, hence bookText()
    // around the expected line.
    EXPECT_EQ(createAnchorObjectWithAnsiTitle("Tür"_l1, "DPA", hanse)->origObject(),
              std::string(kTransientAnchorLines) + support::bookText(u"DestTitle=Tür\n") +
                  "SubType=DPA\nTAnchor=Src\nSrc=" + hanse + '\n');

    const std::size_t place = sampleEntry("LEX", "Hanse").markup.find("An der Spitze");
    const ObjectPtr anchor = getObjFromInfo("ObjectID=-1\nType=Anchor\nSrc=" + hanse +
                                            "\nPosition=" + std::to_string(place) + " 0\n");
    // The limit is 17 characters, but the 13 of "An der Spitze" come back with at most one blank
    // behind them.
    EXPECT_THAT(objectPreviewText(anchor, 17), testing::MatchesRegex("An der Spitze ?"));
}

TEST_F(Objects, TheUsersOwnAreToldFromPublishedOnes) {
    const std::string own = addEntry(addUserBook(0), "Eigen", "mein Text");
    EXPECT_TRUE(canEditUserEntry(at(own)));
    EXPECT_EQ(objectText(at(own)), entryText("Eigen", "mein Text"));

    const std::string haus = entryId("WB", "Haus");
    addRemark(haus, "Notiz", "bemerkt");
    addAnchor(CollectionType::BOOKMARK, haus, "eins");
    addAnchor(CollectionType::BOOKMARK, haus, "zwei");
    restart();
    // Counting after restart() makes sure that the remark and the bookmarks outlive the running
    // engine.
    EXPECT_EQ(objectRemarksCount(at(haus)), 1);
    EXPECT_EQ(objectBookmarksCount(at(haus)), 2);
    EXPECT_EQ(objectText(objectFirstRemark(at(haus))), entryText("", "bemerkt"));
    EXPECT_FALSE(canEditUserEntry(at(haus)));

    std::string text = "old";
    // The remark's target yields no text, yet the call succeeds and empties the string, so "old"
    // must not survive. An object without any text makes it fail instead.
    EXPECT_TRUE(getText(getObjFromInfo("Type=Anchor\nLinkType=Remark\nDest=0x5@FORT\n"), text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(getText(createDummyObject("x"), text));
}

TEST_F(Objects, ANewEntryGoesBesideItsSiblingOrWhereTheLastOneWent) {
    const auto parentFor = [](const ObjectPtr& sibling) {
        ObjectPtr parent;
        return getParentForNewBWBObject(parent, sibling, "Entry") ? objectIDString(parent) : "none";
    };
    EXPECT_EQ(parentFor(ObjectPtr()), "none");

    const std::string first = addUserBook(0), second = addUserBook(1);
    const std::string folder = addFolder(second, "Ordner"), sibling = addEntry(folder, "Eigen");
    EXPECT_TRUE(isChildOfCollection(at(sibling), at(second)));
    EXPECT_FALSE(isChildOfCollection(at(sibling), at(first)));
    EXPECT_EQ(parentFor(at(sibling)), folder);
    // A published book cannot take the new entry, so it goes to the first of the user's books.
    EXPECT_EQ(parentFor(entry("WB", "Haus")), first);

    saveLastParentOID(at(folder), "Entry");
    EXPECT_EQ(parentFor(ObjectPtr()), folder);
    // Once a folder has been remembered, a published sibling leads to the book of that folder,
    // while no sibling at all leads to the folder itself.
    EXPECT_EQ(parentFor(entry("WB", "Haus")), second);

    protocol().startInstall();
    // The remembered folder goes away with its book, so the stored id no longer leads to an object
    // and the first book is used again.
    ASSERT_TRUE(protocol().removeBook(protocol().newUserbookName(1)));
    protocol().endInstall();
    EXPECT_EQ(parentFor(ObjectPtr()), first);
    EXPECT_FALSE(readLastParentOID("Entry"));
}

TEST_F(Objects, ATextInMemoryIsReadLikeAnEntry) {
    const ObjectPtr document = getObjectWithText("@1a@0@C%ID=ab12\n@C%ID=ab\n", "WB");
    EXPECT_EQ(objectBookname(document), "WB");
    // "ab12" merely begins with the id. Its line takes up characters 0 to 15, so the exact match
    // is the line that starts at 16; 0 means not found.
    EXPECT_EQ(findSGMLIdTextPosition(document, "ab"), 16);
    EXPECT_EQ(findSGMLIdTextPosition(document, "a"), 0);
    EXPECT_EQ(objectText(getObjectWithText("other", "WB")), "other");
    EXPECT_EQ(objectText(getObjectWithText("", "WB")), "");
}

TEST(IndexLookups, GiveEachEntryOfAKeyOnce) {
    const std::string path = support::sandboxPath("a.ki");
    keyed_file index;
    ASSERT_EQ(index.createAndOpenforWrite(path), 0);
    // The keys are put in ascending order. "K" has the value 7 twice, and "KA" shares its
    // beginning with "K".
    for (const auto& [key, value] :
         {std::pair("0000001A", 4u), {"K", 5}, {"K", 7}, {"K", 7}, {"KA", 9}}) {
        const S_key_data data{.value = value};
        ASSERT_EQ(index.put(key, &data, false), 0);
    }
    index.close();

    std::vector<int> values = {1};
    EXPECT_EQ(findValuesInDatabaseIndex(path, "K", values), 3);
    // The 1 that was there before stays, the repeated 7 is added once, and the 9 of "KA" is left
    // out because the whole key has to match.
    EXPECT_THAT(values, ElementsAre(1, 5, 7));
    EXPECT_EQ(findValuesInDatabaseIndex(path + "x", "K", values), 0);
    // A number is looked up as eight hexadecimal digits in upper case: 26 is "0000001A".
    EXPECT_EQ(findValueInDatabaseIndex(path, 26), 4u);
    EXPECT_EQ(findValueInDatabaseIndex(path, "J"), std::nullopt);
}

TEST(ResultLists, AreIntersectedWithoutChangingThem) {
    C_result_list first, second;
    for (const std::uint32_t entryPoint : {9, 3, 5})
        first.insert(S_result(kTextData, 30, entryPoint), 1);
    second.insert(S_result(kTextData, 30, 3), 1);
    // Entry point 5 is in both lists but in different books, so it is not a common hit; 3 in book
    // 30 is.
    second.insert(S_result(kTextData, 31, 5), 1);

    const std::unique_ptr<C_result_list> both = andTwoResultLists(first, second);
    EXPECT_THAT(std::vector(both->allHits().begin(), both->allHits().end()),
                testing::AllOf(testing::Not(testing::IsEmpty()),
                               testing::Each(testing::Field(&searchResult::entryPoint, 3u))));
    // The first list still begins with 9, the hit inserted first, so intersecting has not
    // reordered it.
    EXPECT_EQ(first.allHits().front().entryPoint, 9u);
}

}  // namespace
