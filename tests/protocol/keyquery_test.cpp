/*
 * Sends search texts with their options to the protocol and checks the hits, their order and the
 * kind of search that found them. The query and the written options travel as one string to open,
 * getList fetches the hits, and the descriptor's result list tells which stage answered. Ranges,
 * book tables and the selected earlier result narrow a search, and the implicit searches step in
 * when the plain one finds nothing. The tests at the end check the text functions that prepare a
 * query.
 */
#include "config/options/optionssearch.h"
#include "config/options/optionswindows.h"
#include "objects/collections/querycollection.h"
#include "protocol/descriptors.h"
#include "protocol/query/implicitsearch.h"
#include "search/results/resultlist.h"
#include "support/booktext.h"
#include "support/enginetest.h"

using support::bookText;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Plays the part of a result the user has selected. It has no found list until setFoundList gives
// it one, and a search in the last result then finds nothing.
class EarlierQuery : public QueryCollection {
public:
    EarlierQuery() : QueryCollection("Type=Document\nDocumentType=collection\n") {}
    RString getQueryString() const override { return {}; }
    const COptionsSearch& searchOptions() const override { return options; }

    COptionsSearch options;
};

class KeyQuery : public support::EngineTest {
protected:
    std::unique_ptr<BaseFD> open(const std::string& query) {
        std::string line;
        options.writeOptionsToString(&line);
        // The character \1 separates the query from the options, so it can't be part of the query.
        return protocol().open({}, OpenMode::KEY_QUERY, query + '\1' + line);
    }

    // The query must be one that open accepts, because the descriptor isn't checked. The count -1
    // fetches all hits in one call.
    std::vector<std::string> search(const std::string& query) {
        const auto descriptor = open(query);
        ObjectList hits;
        protocol().getList(*descriptor, -1, hits);
        found = descriptor->resultList();
        return titlesOf(hits);
    }

    void useImplicitSearches(bool headwords, bool fullText, bool phonetic) {
        options.setIncrementalSearch(true);
        optionsWindows()->setImplicitHeaderSearch(headwords);
        optionsWindows()->setImplicitFullTextSearch(fullText);
        optionsWindows()->setImplicitPhoneticSearch(phonetic);
    }

    COptionsSearch options;
    // Shared with the descriptor, so it stays valid after search() has closed that. Null when the
    // search ended without a result.
    std::shared_ptr<C_result_list> found;
};

TEST_F(KeyQuery, ManyHitsBuildTheirObjectsOnlyWhenAsked) {
    options.setFullTextSearch(true);
    const auto descriptor = open("der");
    // More than four portions of 16 are needed, so that the paging below is really exercised.
    ASSERT_GT(descriptor->count, 64);

    ObjectList hits;
    // getList appends to the list. After each portion the count must be a multiple of 16; only the
    // last one may be shorter, and the loop ends as soon as delivered has reached or passed the
    // total.
    for (int delivered = 0; delivered < descriptor->count; delivered += 16) {
        ASSERT_EQ(hits.count(), delivered);
        protocol().getList(*descriptor, 16, hits);
    }
    ASSERT_EQ(hits.count(), descriptor->count);
    for (int index = 0; index < hits.count(); ++index) {
        // Has to be asked before anything uses -> on the hit, since that builds the object.
        // Relevance is read from the hit itself and doesn't need it.
        EXPECT_EQ(hits[index].heldObject(), nullptr) << index;
        EXPECT_GT(hits[index].getRelevance(), 0);
        EXPECT_LE(hits[index].getRelevance(), index ? hits[index - 1].getRelevance() : 100);
    }
    // A reference into the list, so that the built object is looked for in the very element that
    // was used.
    const ObjectPtr& last = hits[hits.count() - 1];
    EXPECT_FALSE(last->Title().empty());
    EXPECT_NE(last.heldObject(), nullptr);
}

TEST_F(KeyQuery, SearchesTheBooksOfItsRange) {
    BookTablesList& tables = *BookTablesList::bookTablesList();
    // Takes WB off the desk, which leaves Alpen from LEX as the only hit of the desk range.
    tables.getDesk()->activateBook("WB", false);
    BookTable dictionaryOnly;
    dictionaryOnly.activateBook("WB", true);
    tables.add(&dictionaryOnly);

    // All three options are set for each case, though only the one belonging to the range matters.
    // A missing book finds nothing, but the unknown table 99 is answered like the desk. Book names
    // match in any case, as "wb" shows.
    const struct {
        eSearchRangeType range;
        std::string book;
        int table;
        std::vector<std::string> titles;
    } cases[] = {
        {kRangeAllBooks, "", 0, {"Aal", "Alpen"}},
        {kRangeCurrentBook, "GONE", 0, {}},
        {kRangeDesk, "", 0, {"Alpen"}},
        {kRangeLastResult, "", 0, {}},
        {kRangeCurrentBook, "wb", 0, {"Aal"}},
        {kRangeBookTable, "", 99, {"Alpen"}},
        {kRangeBookTable, "", dictionaryOnly.getId(), {"Aal"}},
    };
    for (const auto& [range, book, table, titles] : cases) {
        options.setSearchRange(range);
        options.setCurrentBook(book);
        options.setActiveBookTableId(table);
        EXPECT_EQ(search("Aal | Alpen"), titles) << range << book << table;
    }

    options.setSearchRange(kRangeCurrentEntry);
    // This range gives no descriptor, so open is called directly; search() would use the null
    // pointer.
    EXPECT_FALSE(open("Aal"));
}

TEST_F(KeyQuery, StaysWithinTheSelectedResultAtEveryStage) {
    auto* earlier = new EarlierQuery;
    callback.selectedResult = earlier;
    options.setSearchRange(kRangeLastResult);
    EXPECT_THAT(search("Aal"), IsEmpty());

    options.setSearchRange(kRangeAllBooks);
    // Run for the list it leaves in found, which then becomes the earlier result. Acker isn't in
    // that list, so the next query yields Aal alone.
    search("Aal | Abend");
    earlier->setFoundList(found);
    options.setSearchRange(kRangeLastResult);
    EXPECT_THAT(search("Aal | Acker"), ElementsAre("Aal"));

    useImplicitSearches(true, true, false);
    // Fisch reaches its entry only through an implicit search, and that stage too must be limited
    // to the earlier result.
    EXPECT_THAT(search("Fisch"), ElementsAre("Aal"));
}

TEST_F(KeyQuery, ALongTextTriesTheImplicitSearchesThatAreOn) {
    enum Stage { kNothing, kHeadwords, kFullText, kPhonetic };
    // The stages are tried in the order headwords, full text, phonetic, and the first with hits
    // ends the search. Laichen has no headword hit and stops at full text; the misspelt Ritmus is
    // found only phonetically. A stage that is switched off is skipped, so Fisch without headwords
    // ends at full text.
    const struct {
        std::string query;
        bool headwords, fullText, phonetic;
        Stage stage;
    } cases[] = {
        {"Fisch,", true, true, true, kHeadwords}, {"Fisch", false, true, true, kFullText},
        {"Laichen", true, true, true, kFullText}, {"Laichen", true, false, false, kNothing},
        {"Ritmus", true, true, true, kPhonetic},  {"Ritmus", true, true, false, kNothing},
    };
    for (const auto& [query, headwords, fullText, phonetic, stage] : cases) {
        useImplicitSearches(headwords, fullText, phonetic);
        search(query);
        const Stage reached = !found                      ? kNothing
                              : found->isPhoneticSearch() ? kPhonetic
                              : found->isFullTextSearch() ? kFullText
                                                          : kHeadwords;
        EXPECT_EQ(reached, stage) << query;
        EXPECT_TRUE(!found || found->isImplicitSearch());
    }
}

TEST_F(KeyQuery, OnlySearchableCharactersCountTowardsTheImplicitSearch) {
    // Blanks and punctuation don't count: four letters remain here, too few for an implicit
    // search. The next text keeps five characters besides the blank, "Tür a*", and is enough.
    EXPECT_FALSE(ImplicitSearch::replacing(bookText(u" Tür,n; "), options));
    const auto implicit = ImplicitSearch::replacing(bookText(u" Tü,r; a* "), options);
    ASSERT_TRUE(implicit);
    EXPECT_EQ(implicit->query, bookText(u"Tür a*"));

    edition.multimediaFeatures = true;
    // This edition searches for the last word only.
    EXPECT_EQ(ImplicitSearch::replacing("two words", options)->query, "words");
}

TEST_F(KeyQuery, FindsAnEntryByAHeadwordThatIsUnique) {
    EXPECT_EQ(protocol().findEntry(30, "Aal")->IDString(), entry("WB", "Aal")->IDString());
    // Nothing is returned for a headword that isn't unique, for a book without the headword and
    // for an unknown book number alike.
    EXPECT_EQ(protocol().findEntry(30, "Bank"), ObjectPtr());
    EXPECT_EQ(protocol().findEntry(31, "Aal"), ObjectPtr());
    EXPECT_EQ(protocol().findEntry(99, "Aal"), ObjectPtr());
}

TEST(SearchTexts, AreBroughtIntoTheFormOfKeys) {
    std::string text = bookText(u"%rc0x1a@Bär\1options");
    // The 2 leaves the first two characters as they are, so "%r" stays small while the c behind it
    // becomes a capital. Umlauts turn into their base letter, and everything from \1 on is cut
    // off.
    LocalDatabaseProt::LocalNormalize(text, 2);
    EXPECT_EQ(text, "%rC0X1A@BAR");

    text = "NAME=(MY FOLDER)&!OLD";
    // Repeats the field for each word in the brackets and for the word behind the operator, and
    // drops the brackets.
    LocalDatabaseProt::PrepareSearchString(text);
    EXPECT_EQ(text, "NAME=MY NAME=FOLDER&!NAME=OLD");
}

TEST(SearchTexts, GiveTheirLastWordAsTheShortSmartText) {
    // A text without a separator behind a first word gives false and must leave the output
    // untouched, which the preset "unchanged" reveals. "Stadt," differs: it gives true and an
    // empty last word.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"alte Stadt", "Stadt"}, {"Stadt", std::nullopt}, {" Stadt", std::nullopt},
        {"", std::nullopt},      {"Stadt,", ""},          {bookText(u"groß-Bär"), bookText(u"Bär")},
    };
    for (const auto& [text, tail] : cases) {
        std::string found = "unchanged";
        EXPECT_EQ(LocalDatabaseProt::getShortSmartSearchText(text, found), tail.has_value())
            << text;
        EXPECT_EQ(found, tail.value_or("unchanged")) << text;
    }
}

}  // namespace
