/*
 * Checks how documents fetch, keep and order their anchors, and how anchors find their targets and
 * titles. The tests fill the store behind `db`, build objects from it and read them through
 * accessors that load on first use. A later change in the store stays unseen until invalidate()
 * names the matching kind of change. The `opened` counters tell a kept answer from a new fetch.
 */
#include "objects/anchors/kelvolink.h"
#include "objects/anchors/linklist.h"
#include "objects/documents/document.h"
#include "objectstest.h"
#include "support/testfactory.h"

namespace {

using Anchors = ObjectsTest;
using testing::ElementsAre;

TEST_F(Anchors, AreFetchedOnceAndAgainAfterTheMatchingInvalidation) {
    const ObjectPtr handle = entry(1, "Haus");
    Document& document = *handle.as<Document>();
    db->addAnchor(handle->IDString(), "TAnchor=Src\nTitle=out\n");
    // Letter case matters here: "Src" makes a source anchor, while "src" is listed with the
    // destinations.
    db->addAnchor(handle->IDString(), "TAnchor=src\nTitle=in\n");
    // This id has no record behind it; the lists below show that it is passed over.
    db->at(handle->IDString()).anchors.push_back("gone");
    EXPECT_EQ(titlesOf(document.srcAnchors()), Titles{"out"});
    EXPECT_EQ(titlesOf(document.destAnchors()), Titles{"in"});

    EXPECT_TRUE(make("Type=Anchor\nTAnchor=Src\nTitle=new\n")->insert(handle));
    // The store already holds the new anchor, but a change of attributes does not concern the
    // anchor list, so the count stays 1 and nothing is opened again.
    document.invalidate(HGObject::ATTRIBUTES_CHANGED);
    EXPECT_EQ(document.srcAnchors().count(), 1);
    EXPECT_EQ(db->opened[OpenMode::DESTINATIONS_FOR_SOURCE], 1);

    document.invalidate(HGObject::ANCHORS_CHANGED);
    EXPECT_EQ(titlesOf(document.srcAnchors()), (Titles{"out", "new"}));
    EXPECT_EQ(db->opened[OpenMode::DESTINATIONS_FOR_SOURCE], 2);

    document.invalidate(HGObject::OBJECT_GONE);
    EXPECT_FALSE(document.srcAnchors()[1]->valid());
}

TEST_F(Anchors, ReferencesIncludeThoseToDestinationAnchorsAndAreGatheredOnce) {
    const ObjectPtr document = entry(1, "Haus");
    const std::string other = db->addEntry(2, "Hof");
    const std::string place = db->addAnchor(document->IDString(), "TAnchor=Dest\n");
    // One referrer points at the document itself, the other at its destination anchor.
    // references() joins both, those of the document first.
    db->at(document->IDString()).referrers = {db->addAnchor(other, "Title=to entry\n")};
    db->at(place).referrers = {db->addAnchor(other, "Title=to place\n")};
    EXPECT_EQ(titlesOf(document->references()), (Titles{"to entry", "to place"}));

    // Clearing the store alone changes nothing; the two gathered references stay until
    // ANCHORS_CHANGED drops them.
    db->at(place).referrers.clear();
    EXPECT_EQ(document->references().count(), 2);
    document->invalidate(HGObject::ANCHORS_CHANGED);
    EXPECT_EQ(document->references().count(), 1);
}

TEST_F(Anchors, DoNotKeepTheirOwnDocumentAlive) {
    {
        const ObjectPtr document = entry(1, "Haus");
        // The anchor's destination is its own document, so owning references in both directions
        // would form a cycle. The target is read before and after the link nodes are built, as
        // either step could leave such a reference behind.
        const ObjectPtr anchor = makeObjectById(
            db->addAnchor(document->IDString(), "TAnchor=Src\nDest=" + document->IDString()));
        EXPECT_EQ(anchor.as<Anchor>()->target(), document);
        EXPECT_EQ(document.as<Document>()->links().nodes()[0]->destinationObject(), document);
        EXPECT_EQ(anchor.as<Anchor>()->target(), document);
    }
    // Both handles have gone out of scope, so an object still in the cache would be held by
    // something other than this test.
    EXPECT_TRUE(HGObject::cachedObjects().empty());
}

TEST_F(Anchors, ResolveTheirTargetOnceUntilItChanges) {
    const ObjectPtr handle = makeObjectById(db->addAnchor(db->addEntry(1, "Haus"), ""));
    Anchor& anchor = *handle.as<Anchor>();
    // The anchor names no destination, so the document that it belongs to serves as its target.
    EXPECT_TRUE(anchor.getTarget());
    // This replaces the record under the same id, yet the resolved target keeps "Haus" until
    // TARGET_CHANGED.
    db->addEntry(1, "Hof");
    EXPECT_EQ(anchor.target()->Title(), "Haus");
    anchor.invalidate(HGObject::TARGET_CHANGED);
    EXPECT_EQ(anchor.target()->Title(), "Hof");

    // A true answer from getTarget() does not promise an object: here target() is still null, so
    // callers must test that too. Without an ObjectID, getTarget() itself answers false.
    const ObjectPtr dangling = make("ObjectID=0x9@P\nType=Anchor\n");
    EXPECT_TRUE(dangling.as<Anchor>()->getTarget());
    EXPECT_FALSE(dangling.as<Anchor>()->target());
    EXPECT_FALSE(make("Type=Anchor\n").as<Anchor>()->getTarget());
}

TEST_F(Anchors, WithoutATitleBorrowThatOfTheirTarget) {
    const std::string id = db->addEntry(1, "Haus");
    const auto title = [&](const char* lines) {
        return makeObjectById(db->addAnchor(id, lines))->Title();
    };
    EXPECT_EQ(title("Title=Eigen"), "Eigen");
    // The target's title is wrapped in a phrase, while a HISTORY anchor takes it bare.
    EXPECT_EQ(title(""), "in Haus (ohne Titel)");
    EXPECT_EQ(title("KELVOType=HISTORY"), "Haus");

    // An anchor that is its own source must not ask itself for a title without end. The target's
    // part stays empty, which leaves two blanks after "in".
    db->add("loop", "Type=Anchor\nSrc=loop\n");
    EXPECT_EQ(makeObjectById("loop")->Title(), "in  (ohne Titel)");

    support::TestFactory edition;
    // Nothing hands `edition` to the anchors; its existence with this flag set is enough to change
    // the titles.
    edition.multimediaFeatures = true;
    EXPECT_EQ(title(""), "Haus");
}

TEST_F(Anchors, ALinkIsTitledByTheTextThatItCovers) {
    const ObjectPtr handle = make("Type=Anchor\nLinkType=KelvoAnchor\nDestTitle=Ziel\n");
    KelvoLink& link = *handle.as<KelvoLink>();
    // The title runs from the brace to the first semicolon or closing brace, or to the end if
    // neither comes, so "\S{Bild;x;y}" and "\S{Bild" both give "Bild". An escape that is not at
    // the start leaves the text as it is. DestTitle steps in for an empty text, but not for an
    // empty title as in "\S{;x}".
    const std::pair<const char*, const char*> cases[] = {{"\\S{Bild;x;y}", "Bild"},
                                                         {"\\S{;x}", ""},
                                                         {"\\S{Bild", "Bild"},
                                                         {"\\s{Ton}x", "Ton"},
                                                         {"@SText", "Text"},
                                                         {"a\\S{b;", "a\\S{b;"},
                                                         {"", "Ziel"}};
    for (const auto& [text, title] : cases) {
        link.setRealAnchorTitle(text);
        EXPECT_EQ(link.realAnchorTitle(), title) << text;
    }
    EXPECT_EQ(link.rawAnchorTitle(), "Ziel");
}

TEST_F(Anchors, TextLinksComeInPositionOrderAndLearnWhereTheyEnd) {
    const std::string id = db->addEntry(1, "Haus");
    // Lowering the id makes Dest and Hint name the anchor in a spelling that may differ from the
    // stored one.
    const std::string place = ascii::lowered(db->addAnchor(id, "Position=70 75\n"));
    for (const std::string& lines : std::vector<std::string>{
             "Position=30 35\nDest=" + place, "Position=0x0000000A 0x00000014\nHint=abc:" + place,
             "Position=20 21\nHint=abc:", "Position=20 22\nLinkType=intag\nTagAttr=SRC",
             "Position=invisible\nLinkType=intag"}) {
        db->addAnchor(id, "TAnchor=Src\n" + lines);
    }

    const ObjectPtr document = makeObjectById(id);
    std::vector<std::string> links;
    for (const auto& node : document.as<Document>()->links().nodes()) {
        const auto& range = dynamic_cast<const TextLinkData&>(node->getSrcData());
        links.push_back(std::to_string(range.start) + "-" + std::to_string(range.end) +
                        node->linkType());
        // The cast gives null both for missing destination data and for data of another kind, and
        // then no end is noted.
        if (auto* end = dynamic_cast<const TextLinkData*>(node->getDestData())) {
            links.back() += ">" + std::to_string(end->start);
        }
    }
    // Links are sorted by start, and of two with the same start the longer comes first: 20-22
    // precedes 20-21 although it was added later. The hexadecimal position reads as 10-20 and the
    // invisible one as 0-0. An intag link with TagAttr=SRC reports itself as inline, and a hint
    // with nothing after its colon gives no end.
    EXPECT_THAT(links, ElementsAre("0-0intag", "10-20>70", "20-22inline", "20-21", "30-35>70"));
}

TEST_F(Anchors, PictureLinksAreOrderedByTheirCornerAndOtherDocumentsHaveNone) {
    db->add("picture", "Type=Document\nDocumentType=Image\n");
    for (const char* position :
         {"Rect 0.25 0 1 1", "Circle 0.5 0.5 0.375", "Ellipse 0.25 0 0.5 1", "Nothing"}) {
        db->addAnchor("picture", std::string("TAnchor=Src\nPosition=") + position);
    }
    // The third number differs for each shape, so it tells which link stands where.
    std::vector<float> thirdNumbers;
    const ObjectPtr picture = makeObjectById("picture");
    for (const auto& node : picture.as<Document>()->links().nodes()) {
        thirdNumbers.push_back(
            dynamic_cast<const ImageLinkData&>(node->getSrcData()).coordinates[2]);
    }
    // The circle's corner is its centre less its radius, 0.5 - 0.375 = 0.125, which puts it before
    // the two shapes at 0.25. These share their corner, and the smaller third number goes first. A
    // position that cannot be read counts as zeros and leads.
    EXPECT_THAT(thirdNumbers, ElementsAre(0, 0.375, 0.5, 1));

    // The same anchors give no link nodes here, so the document type decides, not the anchors.
    db->add("sound", "Type=Document\nDocumentType=Sound\n").anchors = db->at("picture").anchors;
    EXPECT_TRUE(makeObjectById("sound").as<Document>()->links().nodes().empty());
}

}  // namespace
