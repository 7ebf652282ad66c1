/*
 * Follows links and anchors through DatabaseSearchInterface in the sample books and checks what
 * reaches the outside. The callback records the shown entries, result lists and played files, the
 * prompts record the messages, and the global history lists visited entries with the newest first.
 * A link that names an entry shows that entry, while one that does not is turned into a search
 * whose result list is shown. A target that leads nowhere makes browse answer false and leaves
 * shown entries and history untouched.
 */
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "facade/objects/lookups.h"
#include "facade/objects/transientanchors.h"
#include "facade/query/queryobject.h"
#include "objects/stored/historycollection.h"
#include "protocol/userdata/storedobject.h"
#include "support/enginetest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Facade = DatabaseSearchInterface;

class Browsing : public support::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the callback is then told what counts as a hit
        // list. The null test comes before the cast, so a null object counts as one as well.
        EngineTest::SetUp();
        // As the main window does.
        callback.isHitList = [](const ObjectPtr& object) {
            return !object || object.as<QueryObject>();
        };
    }

    // The source supplies the context in which the link is read, such as the book whose rules a
    // bare number may mean. The result tells whether the link led anywhere.
    static bool follow(std::string_view link, const ObjectPtr& source = entry("WB", "Haus")) {
        return Facade::searchTruncatedHyperlink(link, false, source, COptionsSearch());
    }

    // Tests ask the composed samples for the number instead of writing it down, so the links they
    // build stay right when the sample texts change length.
    static std::string numberOf(std::string_view book, std::string_view title) {
        return std::to_string(support::sampleEntry(book, title).entryPoint);
    }

    /// The anchor stays in the cache under `id` while the handle lives.
    static ObjectPtr anchorTo(const std::string& target, const std::string& id = "-1",
                              const std::string& lines = {}) {
        // `lines` goes in unchanged behind the Src line, so each extra attribute needs its own
        // line end. An empty target still leaves a Src line, only without a value.
        return getObjFromInfo("ObjectID=" + id +
                              "\nType=Anchor\nLinkType=KelvoAnchor\nSrc=" + target + '\n' + lines);
    }

    static std::vector<std::string> linksIn(const std::string& markup) {
        std::vector<std::string> links;
        for (std::size_t at = 0; (at = markup.find("\\S{", at)) != markup.npos; ++at) {
            // A link reaches to the first closing brace, which is included. In `a\S{b}c` it begins
            // at 1 and the brace stands at 5, so 5 + 1 - 1 = 5 characters are taken.
            links.push_back(markup.substr(at, markup.find('}', at) + 1 - at));
        }
        return links;
    }

    // Gives an empty title when nothing was shown, so that a failed link ends in a plain mismatch
    // and not in reading the back of an empty list.
    std::string shownTitle() const {
        return callback.shownEntries.empty() ? "" : objectTitle(callback.shownEntries.back().entry);
    }
    // A result list must have been shown before, and the last one must be a query, because neither
    // is checked here.
    QueryObject& shownQuery() const { return *callback.shownResults.back().as<QueryObject>(); }
    static std::vector<std::string> history() { return titlesOf(theGlobalHistory()->myChildren()); }
};

TEST_F(Browsing, EveryLinkOfTheSamplesOpensTheEntryThatItNames) {
    // Counts what the loops really met. Without the check at the end the test would also pass on
    // samples that hold no links.
    int entries = 0, pictures = 0, headings = 0;
    for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
        for (const bookmaker::ComposedEntry& written : book.entries) {
            if (written.source.kind == bookmaker::EntryKind::kAlias) continue;
            const ObjectPtr source = getObjFromID(written.entryPoint, book.source.name);
            for (const std::string& text : linksIn(written.markup)) {
                if (text.starts_with("\\S{;.I")) continue;
                SCOPED_TRACE(text);
                // value() throws where the link cannot be analysed, which fails the test at the
                // link named by the trace.
                const SearchInfo link = Facade::analyzeSearchInfo(text).value();
                if (link.kind == "Arrangement") {
                    ++headings;
                    continue;
                }
                ASSERT_TRUE(follow(text, source));
                // An entry point of 0 means that the link names no entry. It then runs a search,
                // and the text searched for must be among the titles found.
                if (link.entryPoint == 0) {
                    EXPECT_THAT(titlesOf(shownQuery().queryResults()), Contains(link.searchText));
                    continue;
                }
                ++(link.kind == "Image" ? pictures : entries);
                EXPECT_EQ(shownTitle(), link.title);
                EXPECT_EQ(objectSubType(callback.shownEntries.back().anchor), link.kind);
                EXPECT_EQ(history().front(), link.title);
            }
        }
    }
    EXPECT_TRUE(entries > 0 && pictures > 0 && headings > 0);
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(Browsing, AHitIsShownWithTheTextOfItsQueryAndAnAliasAsItsEntry) {
    COptionsSearch alphabetical;
    alphabetical.setIncrementalSearch(true);
    const ObjectPtr query = Facade::searchAndReturnObject("Oz", alphabetical, false);
    ASSERT_EQ(query.as<QueryObject>()->queryResultTitle(0), "Ozean");
    // The first hit is the alias "Ozean", and opening it shows the entry "Meer". The query passed
    // along supplies the search text "Oz".
    ASSERT_TRUE(Facade::browse(query.as<QueryObject>()->queryResults()[0], query));
    EXPECT_EQ(shownTitle(), "Meer");
    EXPECT_EQ(callback.shownEntries.back().searchText, "Oz");

    // This form takes the text and the word positions directly. No link is involved, so the shown
    // entry has no anchor.
    ASSERT_TRUE(Facade::browse(entry("WB", "Haus"), "Dach", {3, 5}));
    EXPECT_FALSE(callback.shownEntries.back().anchor);
    EXPECT_THAT(callback.shownEntries.back().wordPositions, ElementsAre(3, 5));
    EXPECT_THAT(history(), ElementsAre("Haus", "Meer"));
}

TEST_F(Browsing, ALinkCarriesItsRangeToTheArticleWindow) {
    // The range 7-31 arrives twice, as written in DestInfo and in hexadecimal in Position, where
    // 31 is 0x1f. The line break inside the link text becomes a blank, so "Hint=x" stays part of
    // DestTitle and does not become an attribute line of its own.
    ASSERT_TRUE(follow("\\S{x; LEX :" + numberOf("LEX", "Hanse") + ":7-31;Bund\nHint=x}"));
    EXPECT_EQ(shownTitle(), "Hanse");
    EXPECT_THAT(callback.shownEntries.back().anchor->origObject(),
                testing::EndsWith("@LEX\nPosition=0x00000007 0x0000001f\nDestTitle=Bund Hint=x\n"
                                  "DestInfo=7-31\n"));

    // Here the anchor is made from two numbers without any link text, and the same range must be
    // readable from it afterwards.
    ASSERT_TRUE(Facade::browse(Facade::createPositionAnchor(12, 40, entry("WB", "Haus"))));
    int from = 0, to = 0;
    EXPECT_TRUE(objectAnchorTextPosition(callback.shownEntries.back().anchor, from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(12, 40));
    EXPECT_THAT(history(), ElementsAre("Haus", "Hanse"));
}

TEST_F(Browsing, ALinkWithoutAnEntryIsSearchedFor) {
    for (const char* link :
         {"Hanse", "@SHanse", "\\s{Hanse}", "\\S{@2Han|se@0}", "\\S{x;LEX;Hans}"}) {
        // Emptied for each link, so that the size of 1 proves that this very link brought up a
        // list and that it brought up just one.
        callback.shownResults.clear();
        ASSERT_TRUE(follow(link)) << link;
        ASSERT_EQ(callback.shownResults.size(), 1u) << link;
        EXPECT_THAT(titlesOf(shownQuery().queryResults()), ElementsAre("Hanse")) << link;
    }
    EXPECT_FALSE(follow("\\S{;.G1;Waren}"));
    EXPECT_FALSE(follow(""));
}

TEST_F(Browsing, AWordThatIsNoHeadwordOfTheLinksBookIsSearchedForInItsFullText) {
    // "Haus" is an entry of WB and not of LEX. The search therefore turns to the full text of LEX
    // and finds entries that mention the word, such as "Fachwerk".
    ASSERT_TRUE(follow("\\S{Haus;LEX}"));
    EXPECT_TRUE(shownQuery().searchOptions().isFullTextSearch());
    EXPECT_THAT(titlesOf(shownQuery().queryResults()),
                testing::AllOf(Contains("Fachwerk"), Not(Contains("Haus"))));
}

TEST_F(Browsing, TheNumberOfARuleOpensTheBooksRules) {
    EXPECT_FALSE(Facade::isRulesLink("12", entry("WB", "Haus")));
    // A number counts as a rule only once its book has a special search, as the check before this
    // line shows. The text set here is also what the rule opens.
    database().findBook("WB")->specialSearch = "Chor";

    for (const char* rule : {"12", "3a", "(7b)", "<12>", "4abc;", "@2@45\xB2z"}) {
        // Without this the "Chor" of the previous rule would still be the last shown entry and
        // hide a rule that shows nothing.
        callback.shownEntries.clear();
        EXPECT_TRUE(follow(rule)) << rule;
        EXPECT_EQ(shownTitle(), "Chor") << rule;
    }
    // The near misses mark the limits: three digits, four letters behind a digit, a letter behind
    // two digits, no digit at all, a formatting code alone and a doubled bracket.
    for (const char* other : {"123", "3abcd", "12a", "a", "@2", "((3"}) {
        EXPECT_FALSE(Facade::isRulesLink(other, entry("WB", "Haus"))) << other;
    }
    // Without a source there is no book whose special search could apply.
    EXPECT_FALSE(Facade::isRulesLink("12", ObjectPtr()));
}

TEST_F(Browsing, AnAnchorMayPlayASoundOrBringBackASearch) {
    // The sound needs no target, since the name of its file comes from the Hint line.
    EXPECT_TRUE(Facade::browse(anchorTo("", "-1", "SubType=LinkedSound\nHint=kammerton.adp\n")));
    EXPECT_THAT(callback.playedFiles, ElementsAre("kammerton.adp"));

    const ObjectPtr query = Facade::searchAndReturnObject("Haus", COptionsSearch(), false);
    // The anchor points at the ID of the query, and the very same object must be shown again.
    // Neither a sound nor a result list enters the history.
    EXPECT_TRUE(Facade::browse(anchorTo(objectIDString(query))));
    EXPECT_THAT(callback.shownResults, ElementsAre(query));
    EXPECT_THAT(history(), IsEmpty());
}

TEST_F(Browsing, WhatLeadsNowhereShowsNothing) {
    // The two anchors point at each other, so following targets has to notice the circle and stop.
    // Both handles must stay alive, otherwise one ID would no longer resolve and there would be no
    // circle.
    const ObjectPtr first = anchorTo("b@x", "a@x"), second = anchorTo("a@x", "b@x");
    EXPECT_FALSE(Facade::browse(first));
    EXPECT_FALSE(objectTarget(first));
    EXPECT_EQ(Facade::getIllustrativePicture({first}, ObjectPtr()), "hallgrin.bmp");

    EXPECT_FALSE(Facade::browse(ObjectPtr()));
    EXPECT_FALSE(Facade::browse(specialCollection(CollectionType::BOOK)));
    EXPECT_FALSE(follow("\\S{x;FORT:5;x}"));
    // Everything up to here fails silently. The two cases below that add a message are the deleted
    // object and the link to tz1.
    EXPECT_THAT(prompts.texts(), IsEmpty());

    // The handle keeps the deleted object in the cache as c@x, where the anchor two lines below
    // finds it as its target.
    const ObjectPtr deleted = anchorTo(entryId("WB", "Haus"), "c@x", "DeletedObject=1\n");
    EXPECT_FALSE(Facade::browse(anchorTo("c@x")));
    EXPECT_FALSE(objectTarget(deleted));
    EXPECT_FALSE(follow("\\S{x;tz1:5;x}"));
    EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("bereits gel"), HasSubstr("Regelbuch")));
    EXPECT_THAT(callback.shownEntries, IsEmpty());
    EXPECT_THAT(history(), IsEmpty());
}

// The client's hit list holds the entry from before the administrator renamed and then erased it.
TEST_F(Browsing, AClientSeesWhatTheAdministratorDidToASharedEntry) {
    constexpr char kRecord[] =
        "ObjectID=0x00000003\nType=Document\nTitle=Zebrafink\nKELVOType=USERBOOK\n\n";
    // A fatal assertion inside the helper leaves only the helper, so the macro is needed to end
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(startAsClientOfSharedRecord(kRecord));
    // Taken before the change below, so it stands for a row that still knows the old title.
    const ObjectPtr held = makeObjectById("0x00000003@NUSERBK1");
    ASSERT_TRUE(held);

    // As the administrator's station writes them into the shared files.
    std::optional<StoredObject> stored = StoredObject::find("0x00000003@nuserbk1");
    ASSERT_TRUE(stored);
    RecordLines renamed(stored->record());
    renamed.replaceLine(renamed.lineOf("Title"), "Title=Stieglitz");
    ASSERT_TRUE(stored->writeVersion(renamed));
    // The held object must be brought up to date while it is opened, and that happens without a
    // message.
    EXPECT_TRUE(Facade::browse(held));
    EXPECT_EQ(shownTitle(), "Stieglitz");
    EXPECT_THAT(prompts.texts(), IsEmpty());

    ASSERT_TRUE(StoredObject::find("0x00000003@nuserbk1")->markErased());
    // Done twice because the first refusal must not change the held object in a way that makes the
    // second attempt succeed or stay silent. The one shown entry is still the one from before the
    // erasing.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        EXPECT_FALSE(Facade::browse(held));
        EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("bereits gel")));
        EXPECT_EQ(callback.shownEntries.size(), 1U);
        prompts.boxes.clear();
    }
}

TEST_F(Browsing, AnEntryIsIllustratedByItsFirstPicture) {
    const ObjectPtr hanse = entry("LEX", "Hanse");
    // The link leaves the book empty, so the number is looked up in the book of the source. With
    // this link alone the answer is the same picture as for the circle of anchors above.
    ObjectList links = {
        Facade::getObjectFromAnchorString("\\S{x;:" + numberOf("LEX", "Mond") + "}", hanse)};
    EXPECT_EQ(Facade::getIllustrativePicture(links, hanse), "hallgrin.bmp");

    for (const std::string& link : linksIn(objectText(hanse))) {
        // The links of "Hanse" are added behind the one to "Mond", so the picture is found
        // although it is not the first link of the list.
        links.addTail(Facade::getObjectFromAnchorString(link, hanse));
    }
    EXPECT_EQ(Facade::getIllustrativePicture(links, hanse), "kogge.jpg");
    // The same links give another picture when the source is a multimedia object, so the source
    // takes part in the choice.
    EXPECT_EQ(Facade::getIllustrativePicture(links, createMoreMediaObject("x")), "mondphasen.bmp");
}

}  // namespace
