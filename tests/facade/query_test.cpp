/*
 * Follows a query from the typed text to its hits: when it searches, what its caption says, how
 * the alphabetical list scrolls and matches, and how a query is saved and loaded again. A
 * QueryObject is made through run(), prepare() or the search interface and handed around as an
 * ObjectPtr, which is empty when a search made at once finds nothing. Hits come from the sample
 * books or, after loading, from what was saved. The callback of the fixture stands for the
 * windows: it records the calls and results it gets and supplies the number of list lines and the
 * selected result.
 */
#include "base/files/fullfilename.h"
#include "base/log/logfile.h"
#include "config/options/optionswindows.h"
#include "facade/databasesearchinterface.h"
#include "facade/query/queryobject.h"
#include "search/results/resultlist.h"
#include "support/booktext.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

namespace {

using Search = DatabaseSearchInterface;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSubsetOf;
using testing::Not;

class Query : public support::EngineTest {
protected:
    // The range and the book are set before the options are copied, so all three kinds of search
    // look in the same place.
    Query() {
        headwords.setSearchRange(kRangeCurrentBook);
        headwords.setCurrentBook("WB");
        incremental = fullText = headwords;
        incremental.setIncrementalSearch(true);
        fullText.setFullTextSearch(true);
    }

    // Searches within the call; without hits the handle is empty, so check it before using the
    // object.
    static ObjectPtr run(std::string_view text, const COptionsSearch& options) {
        return QueryObject::query(text, options, true, false, true, false);
    }
    // Makes the query without searching, so the handle is valid even if nothing will be found. The
    // search follows when the hits are asked for.
    static ObjectPtr prepare(std::string_view text, const COptionsSearch& options) {
        return QueryObject::query(text, options, false, true, false, false);
    }
    // Accepts the empty handle of a search without hits and gives no titles for it. Asking a
    // prepared query for its results here starts its search.
    static std::vector<std::string> hitsOf(const ObjectPtr& query) {
        return query ? titlesOf(query.as<QueryObject>()->queryResults())
                     : std::vector<std::string>();
    }

    COptionsSearch headwords;
    COptionsSearch incremental;
    COptionsSearch fullText;
};

TEST_F(Query, SearchesOnceWhenItsHitsAreFirstAskedFor) {
    const ObjectPtr handle = prepare("Bank", headwords);
    QueryObject& query = *handle.as<QueryObject>();
    // Asking for the count does not start the search, so 0 may also mean that nothing was searched
    // yet.
    EXPECT_EQ(query.queryResultsCnt(), 0);
    EXPECT_EQ(query.Title(), "\"Bank\"");

    // This is the first question about a hit, and it is what starts the search. The title then
    // gains the number of hits.
    EXPECT_EQ(query.queryResultTitle(1), "Bank");
    const auto hits = query.foundList();
    EXPECT_THAT(titlesOf(query.myChildren()), ElementsAre("Bank", "Bank"));
    query.myParents();
    // The same list is still in place after the children and parents were asked for, so no second
    // search has replaced it.
    EXPECT_EQ(query.foundList(), hits);
    EXPECT_EQ(query.Title(), "\"Bank\" gefunden: 2");
    // Hits are counted from 0, so with two of them 2 is already out of range and gives an empty
    // title, as does -1.
    EXPECT_EQ(query.queryResultTitle(2), "");
    EXPECT_EQ(query.queryResultTitle(-1), "");

    // Ids are given out one after the other, so no other query may be made between these two.
    EXPECT_EQ(prepare("Bank", headwords)->ID().id(), query.ID().id() + 1);
    EXPECT_FALSE(run("Xyzzy", headwords));
}

TEST_F(Query, TheCaptionQuotesWhatWasTyped) {
    optionsWindows()->setImplicitSearch(false);
    // The text consists of printf conversions and would not come out unchanged if it were ever
    // used as a format itself.
    EXPECT_EQ(run("%d%s%n", incremental)->Title(), "\"%d%s%n\" gefunden: 10");

    COptionsSearch inField = headwords;
    inField.setFieldString("A=B");
    inField.setFieldTitleString("Ma\xDF");
    // The caption shows the title of the field, not its "A=B" string, and converts the Latin-1
    // title to the encoding of the books.
    EXPECT_EQ(prepare("Haus", inField)->Title(), support::bookText(u"\"Haus Maß\""));

    const ObjectPtr russian = prepare(support::bookText(u"дом"), headwords);
    QueryObject& query = *russian.as<QueryObject>();
    // Hits can also be put in by hand, between start and end. The list can be filled once: after
    // the end a new start is refused.
    ASSERT_TRUE(query.newResultListStart());
    query.newResultInsert(*entry("WB", "Haus").getSearchResult(), 1);
    query.newResultListEnd();
    // For the Cyrillic text the caption gives the number of hits alone.
    EXPECT_EQ(query.Title(), "Gefunden: 1");
    EXPECT_FALSE(query.newResultListStart());
}

TEST_F(Query, APastedLineBreakCannotReplaceTheOptions) {
    // Objects are described by lines of the form Name=Value. If the break stayed in the text,
    // "Options=0" would become a line of its own and the query would no longer be a full-text
    // search.
    const ObjectPtr handle = prepare("a\nOptions=0", fullText);
    EXPECT_TRUE(handle.as<QueryObject>()->searchOptions().isFullTextSearch());
}

TEST_F(Query, TakesTheRussianKeyboardOnlyWhereAllowed) {
    edition.russianText = callback.russianKeyboard = true;
    const auto textOf = [&](bool allowed) {
        // The byte 0xE4 is ä in Latin-1 and д in Windows-1251. Edition and keyboard both permit
        // Russian here, so the fifth argument alone decides how it is read.
        const ObjectPtr handle =
            QueryObject::query("\xE4", headwords, false, false, allowed, false);
        return std::string(handle.as<QueryObject>()->getQueryString());
    };
    EXPECT_EQ(textOf(true), support::bookText(u"д"));
    EXPECT_EQ(textOf(false), support::bookText(u"ä"));
}

TEST_F(Query, TellsWhatKindOfSearchFoundItsHits) {
    const ObjectPtr ranked = run("Haus", fullText);
    QueryObject& query = *ranked.as<QueryObject>();
    EXPECT_TRUE(query.isFulltextSearchResult(0));
    EXPECT_EQ(query.getNormalizedRelevance(0), query.queryResults()[0].getRelevance());
    std::vector<int> positions;
    query.getWordPositions(positions, query.queryResults()[0]);
    EXPECT_THAT(positions, Not(IsEmpty()));
    // A full-text result has no alphabetical list behind it, so scrolling moves by 0 lines.
    EXPECT_EQ(query.scrollInIncrementalList(1, false), 0);

    // Too long for the alphabetical list.
    const ObjectPtr widened = run("Abenteuer", incremental);
    EXPECT_TRUE(widened.as<QueryObject>()->isImplicitSearch());
    EXPECT_FALSE(widened.as<QueryObject>()->isFulltextSearchResult(0));
    // A widened search has neither a relevance nor a place in the list. Both are reported as -1,
    // which callers must not take for a value.
    EXPECT_EQ(widened.as<QueryObject>()->getNormalizedRelevance(0), -1);
    EXPECT_EQ(Search::getScrollPosOfIncrementalQuery(widened), -1);
}

TEST_F(Query, ASearchIsLoggedAndShownEvenWithoutHits) {
    const std::string log = support::sandboxPath("log");
    LogFile::setLogFileNameWithoutIniCheck(log);
    EXPECT_TRUE(Search::search("T\xFCr", headwords, false));
    // Finding nothing still counts as a search carried out: it returns true, is logged, and an
    // empty handle is shown.
    EXPECT_TRUE(Search::search("Xyzzy%s", headwords, false));
    LogFile::enable(false);

    ASSERT_EQ(callback.shownResults.size(), 2u);
    EXPECT_THAT(hitsOf(callback.shownResults[0]), ElementsAre(support::bookText(u"Tür")));
    EXPECT_FALSE(callback.shownResults[1]);
    // The log keeps the typed Latin-1 bytes, while the titles of the hits are in the encoding of
    // the books.
    EXPECT_THAT(support::readFile(log), testing::HasSubstr("S\t\"T\xFCr\"\nS\t\"Xyzzy%s\"\n"));
}

TEST_F(Query, ASearchInTheCurrentEntryIsTheWindows) {
    headwords.setSearchRange(kRangeCurrentEntry);
    EXPECT_TRUE(Search::search("Haus", headwords, false));
    callback.windowSearchable = false;
    EXPECT_FALSE(Search::search("Haus", headwords, false));
    // Two searches but one call: without a searchable window the second is not passed on, and the
    // user gets a message instead.
    EXPECT_THAT(callback.calls, ElementsAre("searchInCurrentWindow"));
    EXPECT_THAT(prompts.texts(),
                ElementsAre("Es ist kein Eintrag aktiv, der durchsucht werden kann."));
}

TEST_F(Query, ASearchWithinAResultTakesItsRange) {
    callback.selectedResult = run("Haus", fullText);
    fullText.setSearchRange(kRangeLastResult);
    const ObjectPtr narrowed = Search::searchAndReturnObject("das", fullText, false);
    ASSERT_TRUE(narrowed);
    EXPECT_THAT(hitsOf(narrowed), IsSubsetOf(hitsOf(callback.selectedResult)));
    // The new query does not keep kRangeLastResult but takes the range of the result it narrows,
    // which the fixture set to the current book.
    EXPECT_EQ(narrowed.as<QueryObject>()->searchOptions().getSearchRange(), kRangeCurrentBook);
}

TEST_F(Query, AnIncrementalQueryFillsTheListAndScrolls) {
    callback.listLines = 3;
    Search::IncrementalState state{.total = 99};
    // These options do not ask for an incremental search, so there is no query and the state keeps
    // its 99.
    EXPECT_FALSE(Search::startIncrementalQuery("m", headwords, 3, state));
    EXPECT_EQ(state.total, 99);

    const ObjectPtr query = Search::startIncrementalQuery("m\xFChl", incremental, 3, state);
    EXPECT_THAT(hitsOf(query),
                ElementsAre(support::bookText(u"Mühle"), support::bookText(u"Müller"), "Musik"));
    EXPECT_EQ(state.lineIndex, 0);
    // The length is measured in the stored headword, where ü counts as two: "Mühl" is 1 + 2 + 1 +
    // 1 = 5.
    EXPECT_EQ(state.matchLength, 5);
    EXPECT_FALSE(state.first || state.last);

    // Moving down two lines makes "Musik", the third of the three lines shown, the first.
    EXPECT_EQ(
        Search::scrollInIncrementalQuery(query, 2, Search::kScrollLines, state.first, state.last),
        2);
    EXPECT_THAT(hitsOf(query), ElementsAre("Musik", "Nacht", "Nadel"));
    // Position 0 is the start of the whole list, on a scale that runs to 1000 whatever the number
    // of lines.
    Search::scrollInIncrementalQuery(query, 0, Search::kScrollToPosition, state.first, state.last);
    EXPECT_EQ(hitsOf(query).front(), "Aal");
    EXPECT_EQ(Search::getScrollPosOfIncrementalQuery(query), 0);
    EXPECT_EQ(Search::getScrollRangeOfIncrementalQuery(query), 1000);

    EXPECT_TRUE(Search::startIncrementalQuery("zw", incremental, 3, state));
    EXPECT_TRUE(state.last);
}

TEST_F(Query, FindsTheLineThatTheTypedTextDesignates) {
    callback.listLines = 7;
    const ObjectPtr query = run("bach", incremental);  // Bach backen Bäcker Bahn Bank Bank Bär
    const struct {
        const char* text;
        int index;
        int line;
        int matchLength;
    } cases[] = {
        {"", -1, 0, 0},      {"a", -1, 0, 0}, {"bank", -1, 4, 4}, {"backer", -1, 2, 7},
        {"b\xE4", -1, 0, 2}, {"z", -1, 6, 0}, {"bah", 1, 1, 2},   {"bar", 7, 6, 4},
    };
    for (const auto& c : cases) {
        int matchLength = -1;
        int line = -1;
        EXPECT_TRUE(
            Search::incrementalSearchInQueryResults(c.text, query, matchLength, line, c.index));
        EXPECT_EQ(std::pair(line, matchLength), std::pair(c.line, c.matchLength)) << c.text;
    }
    int unused;
    // An object that is not a query is refused.
    EXPECT_FALSE(Search::incrementalSearchInQueryResults("a", entry("WB", "Aal"), unused, unused));
}

TEST_F(Query, ASavedQueryReloadsWithTheSameHitsWithoutSearching) {
    std::vector<std::string> titles;
    int relevance = 0;
    {
        const ObjectPtr query = run("Wasser", fullText);
        titles = hitsOf(query);
        ASSERT_GT(titles.size(), 2u);
        relevance = query.as<QueryObject>()->getNormalizedRelevance(1);
        EXPECT_TRUE(query.as<QueryObject>()->saveQueryObject("Last", ObjectPtr()));
    }
    // This file of the searched book is gone before the restart, and the query itself ended with
    // the block above, so the hits have to come from what was saved.
    std::remove((getApplicationPath() + "/data/wb.fi").c_str());
    restart();

    ObjectPtr first;
    EXPECT_FALSE(QueryObject::loadQueryObject("Other", first));
    const ObjectPtr loaded = QueryObject::loadQueryObject("Last", first);
    EXPECT_EQ(hitsOf(loaded), titles);
    // Loading also hands out the first hit, ready to be opened.
    EXPECT_EQ(first->Title(), titles.front());
    EXPECT_EQ(loaded.as<QueryObject>()->getQueryString(), "Wasser");
    EXPECT_EQ(loaded.as<QueryObject>()->getNormalizedRelevance(1), relevance);
}

TEST_F(Query, ASavedAlphabeticalListReopensWhereItStood) {
    run("Wasser", fullText).as<QueryObject>()->saveQueryObject("Other", ObjectPtr());
    const ObjectPtr query = run("m", incremental);
    query.as<QueryObject>()->scrollInIncrementalList(5, false);
    EXPECT_TRUE(query.as<QueryObject>()->saveQueryObject("Last", ObjectPtr()));
    // An alphabetical list is saved without a file of hits, and saving it removes the one that the
    // query before had left.
    EXPECT_FALSE(support::exists(support::homePath(".tolvane/DATA/query.dat")));

    ObjectPtr first;
    // The list was scrolled by five lines after "m" was typed, so searching for "m" again would
    // not show the same lines.
    EXPECT_EQ(hitsOf(QueryObject::loadQueryObject("Last", first)), hitsOf(query));
    // Without its file the other one searches again.
    EXPECT_THAT(hitsOf(QueryObject::loadQueryObject("Other", first)), Contains("Wasser"));
}

TEST_F(Query, ComesBackFromTheSavedSearchesAndRunsWhenOpened) {
    const ObjectPtr handle = protocol().restoreQuery(support::bookText(u"Tür"), headwords);
    EXPECT_TRUE(handle.as<QueryObject>()->isHistoryObject());
    // The restored query knows its text but has not searched yet; hitsOf() in the next line makes
    // it do so.
    EXPECT_EQ(handle.as<QueryObject>()->queryResultsCnt(), 0);
    EXPECT_THAT(hitsOf(handle), ElementsAre(support::bookText(u"Tür")));
}

TEST_F(Query, AQueryFileIsReadUpToItsFirstBrokenLine) {
    const std::string path = support::sandboxPath("hits");
    // The third line breaks off at "x", so the fourth is not read although it is well formed.
    support::writeFile(path, "100 16 31 1.0 2 7 8\n0xC8 16 300 0.5 0\n300 16 x\n400 16 31 1 0\n");
    const ObjectPtr handle = QueryObject::loadQueryObject("", "text", path);

    std::string options;
    std::string text;
    EXPECT_TRUE(handle.as<QueryObject>()->saveQueryObject(options, text, path));
    // Writing back normalises the lines: 0xC8 becomes 200, the trailing "2 7 8" becomes 0, and 300
    // comes out as 44, its remainder modulo 256.
    EXPECT_EQ(support::readFile(path), "100 16 31 1.000000 0\n200 16 44 0.500000 0\n");
    // On Linux every write to /dev/full fails for lack of space, which shows that a failed write
    // is reported.
    EXPECT_FALSE(handle.as<QueryObject>()->saveQueryObject(options, text, "/dev/full"));
}

TEST_F(Query, TellsItsOneBrowserOfFurtherHits) {
    const ObjectPtr handle = run("Haus", headwords);
    QueryObject& query = *handle.as<QueryObject>();
    // The two variables merely lend their addresses, by which the query tells browsers apart.
    int window = 0;
    int other = 0;
    EXPECT_TRUE(query.registerBrowser(&window));
    // While one browser is registered a second is refused, and one that was never registered
    // cannot be removed.
    EXPECT_FALSE(query.registerBrowser(&other) || query.unregisterBrowser(&other));

    query.updateSearchResults();
    query.foundList()->insert(*entry("WB", "Hof").getSearchResult(), 1);
    query.updateSearchResults();
    EXPECT_THAT(hitsOf(handle), ElementsAre("Haus", "Hof"));
    // Of the two updates just the second is passed on, because nothing had been added before the
    // first.
    EXPECT_THAT(callback.calls, ElementsAre("updateFulltextSearch"));
}

}  // namespace

/// The dictionary's table of contents is lost; the other books are whole.
class QueryWithADamagedHierarchy : public Query {
protected:
    // The file is emptied before start(), so that the engine meets the damage when it opens the
    // books.
    void SetUp() override {
        support::writeFile(support::useSampleLibrary() + "/data/wb.hic", "");
        start();
        everywhere.setSearchRange(kRangeAllBooks);
    }

    /// The book of each hit.
    static std::vector<int> booksOf(const ObjectPtr& query) {
        std::vector<int> books;
        // A search without hits gives an empty handle, which must not be dereferenced.
        if (!query) return books;
        for (const ObjectPtr& hit : query.as<QueryObject>()->queryResults())
            books.push_back(hit->getSearchResult()->bookId());
        return books;
    }

    COptionsSearch everywhere;
};

TEST_F(QueryWithADamagedHierarchy, TheOtherBooksStillAnswerAndItsFullTextToo) {
    const int dictionary = support::sampleBook("WB").source.id;
    const int encyclopaedia = support::sampleBook("LEX").source.id;

    const ObjectPtr headwordHits = run("Erde", everywhere);
    EXPECT_THAT(hitsOf(headwordHits), Contains("Erde"));
    // For headwords nothing is expected of the dictionary itself, just that it does not keep the
    // encyclopaedia from answering.
    EXPECT_THAT(booksOf(headwordHits), Contains(encyclopaedia));

    COptionsSearch listEverywhere = everywhere;
    listEverywhere.setIncrementalSearch(true);
    EXPECT_THAT(hitsOf(run("Erde", listEverywhere)), Contains("Erde"));

    COptionsSearch fullTextEverywhere = everywhere;
    fullTextEverywhere.setFullTextSearch(true);
    const ObjectPtr textHits = run("Wasser", fullTextEverywhere);
    EXPECT_THAT(booksOf(textHits), Contains(encyclopaedia));
    // The full text of the dictionary does not depend on the lost table, so both books must be
    // among the hits.
    EXPECT_THAT(booksOf(textHits), Contains(dictionary));
}
