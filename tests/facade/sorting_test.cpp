/*
 * Puts lists of hits in order by alphabet, entry point, media type and theme, and compares the
 * resulting titles. A test writes the data file that a sorter reads, collects hits by hand in a
 * QueryObject through found, and passes that query to a sorter. Sorters are reached through static
 * functions, so the fixture has to forget them after each test. The theme tests go further and
 * compose a small book with meta data of its own.
 */
#include "base/util/byteorder.h"
#include "base/util/numbers.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookmaker/pagedfilewriter.h"
#include "bookmaker/tablewriters.h"
#include "config/settings/profile.h"
#include "facade/query/queryobject.h"
#include "facade/sorting/objectlistsorter.h"
#include "facade/themes/objectthemes.h"
#include "protocol/userdatatest.h"

namespace {

using support::sandboxPath;
using support::writeFile;
using testing::ElementsAre;

// Packs the values one after the other, four bytes each, so {2, 0} becomes eight bytes. The string
// may hold zero bytes and has to be passed on as a std::string.
std::string numbers(const std::vector<std::uint32_t>& values) {
    std::string bytes;
    for (const std::uint32_t value : values)
        appendLittle32(bytes, value);
    return bytes;
}

class Sorting : public UserDataTest {
protected:
    // The query and the sorters go before the base class takes down what they were made from.
    // Sorters kept for longer would also count against the limit of four in a later test.
    void TearDown() override {
        query_ = ObjectPtr();
        ObjectListSorter::forgetSorters();
        UserDataTest::TearDown();
    }

    /// A query that has found these, in this order.
    QueryObject& found(const ObjectList& objects) {
        // No search is run here; the hits are put in by hand between the start and the end of a
        // result list. The member query_ owns the query, so the returned reference holds only
        // until the next call of found or the end of the test.
        query_ = QueryObject::query("x", COptionsSearch(), false, true, false, false);
        QueryObject& query = *query_.as<QueryObject>();
        query.newResultListStart();
        for (const ObjectPtr& object : objects)
            query.newResultInsert(*object.getSearchResult(), 1);
        query.newResultListEnd();
        return query;
    }

    static void writeOrder(const std::string& book, const std::string& bytes) {
        writeFile(sandboxPath("app/data/" + book + "_alpha.dat"), bytes);
    }

    /// The dictionary as published, without one of its entries.
    static ObjectListSorter& dictionarySorter(std::string_view without) {
        // The order file is the list of entry points in the order of the sample's entries. It has
        // to be written before the sorter is asked for, and the sorter is dereferenced unchecked,
        // so a caller needs a free place among the sorters.
        std::vector<std::uint32_t> order;
        for (const auto& written : support::sampleBook("WB").entries) {
            if (written.source.title != without) order.push_back(written.entryPoint);
        }
        // The two extra bytes make no whole number, and the sorter has to cope with such a tail.
        writeOrder("WB", numbers(order) + "??");
        return *protocol().alphabeticallyListSorter("WB");
    }

private:
    ObjectPtr query_;
};

TEST_F(Sorting, FourBooksWithAnOrderFileGetASorter) {
    // Three bytes are less than one number, so there is no sorter. Asking twice shows that a
    // failure is not answered differently the second time, and the four books below show that it
    // takes up no place.
    writeOrder("SHORT", "123");
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_FALSE(ObjectListSorter::themeListSorter("SHORT"));

    for (const std::string book : {"A", "B", "C", "D", "E"}) {
        writeOrder(book, "1234");
        EXPECT_EQ(ObjectListSorter::themeListSorter(book) != nullptr, book != "E");
    }
    EXPECT_EQ(ObjectListSorter::themeListSorter("A")->getbookname(), "A");
    // The alphabetical sorters are counted apart from those for themes: E, refused above as the
    // fifth book, still gets one here.
    EXPECT_TRUE(ObjectListSorter::alphabeticallyListSorter("E"));
}

// Titles of the user's book go between those of the dictionary, as Chora and Chorz do between Chor
// and Dach. Chor was hit twice and is listed twice. Ebbe has no place in the order file and drops
// out, so nine hits give eight titles.
TEST_F(Sorting, TheUsersEntriesAreFittedIntoTheBooksAlphabet) {
    const std::string book = addUserBook(0);
    ObjectList hits;
    for (const char* title : {"Zzz", "Chorz", "Chora", "A"})
        hits.addTail(at(addEntry(book, title)));
    for (const char* title : {"Dach", "Chor", "Ebbe", "Chor", "Aal"})
        hits.addTail(entry("WB", title));

    QueryObject& query = found(hits);
    EXPECT_THAT(titlesOf(dictionarySorter("Ebbe").createAlphabeticallySortedObjectList(query)),
                ElementsAre("A", "Aal", "Chor", "Chor", "Chora", "Chorz", "Dach", "Zzz"));
    // Sorting also leaves its mark on the query, which from then on reports this order.
    EXPECT_EQ(query.getSortOrder(), QueryObject::kAlphabeticalOrder);
}

TEST_F(Sorting, SoAreTheNewEntriesOfAnUpdate) {
    // The update has to be in place before the restart, for the engine to load it with the
    // dictionary.
    support::installSampleUpdate();
    restart();
    ObjectList hits;
    for (const char* title :
         {"Wolke", "Windrad", "Container", "Dach", "Wind", "Computer", "Chor"}) {
        hits.addTail(protocol().findEntry(protocol().getLexId("WB"), title));
    }
    EXPECT_THAT(titlesOf(dictionarySorter("").createAlphabeticallySortedObjectList(found(hits))),
                ElementsAre("Chor", "Computer", "Container", "Dach", "Wind", "Windrad", "Wolke"));
}

TEST_F(Sorting, ByEntryPointOrMediaTypeEveryHitStaysInItsBook) {
    // The hits come from two books, although the sorter below is asked for WB alone. The hit from
    // LEX must be neither lost nor taken for an entry of WB.
    const ObjectList hits = {entry("WB", "Wolke"), entry("LEX", "Euro"), entry("WB", "Wind")};
    EXPECT_THAT(
        titlesOf(ObjectListSorter::entrypointListSorter("WB")->createEntrypointSortedObjectList(
            found(hits))),
        ElementsAre("Euro", "Wind", "Wolke"));

    const std::string media = numbers({hits[0]->ID(), hits[2]->ID()});
    // The literal is appended as a C string, which would end at a zero byte; the numbers around it
    // may contain zeros because they are std::string. Wolke stands first both in this file and
    // among the hits, yet Wind is listed first, so the order comes from neither. Euro, which the
    // file does not name, goes last.
    writeFile(sandboxPath("app/data/WB.mi"), numbers({2, 0}) + media + "\x07\x02\xFF\xFF" + media);
    EXPECT_THAT(
        titlesOf(ObjectListSorter::typeListSorter()->createTypeSortedObjectList(found(hits))),
        ElementsAre("Wind", "Wolke", "Euro"));
}

TEST_F(Sorting, TheMediaOfABookAreListedWithoutASearch) {
    const std::string media = numbers({entry("WB", "Wind")->ID(), entry("WB", "Wolke")->ID()});
    writeFile(sandboxPath("app/data/WB.mi"), numbers({2, 0}) + media + "\x07\x02\xFF\xFF" + media);
    // The file was written after the engine had started, so it is started anew before the media
    // are counted.
    restart();
    EXPECT_EQ(getTotalMediaCount("WB"), 2);
    EXPECT_EQ(getTotalMediaCount("FORT"), 0);

    COptionsSearch options;
    options.setCurrentBook("WB");
    options.setSearchMediaRanges(-1);
    const ObjectPtr handle = QueryObject::query("", options, false, true, false, false);
    QueryObject& query = *handle.as<QueryObject>();
    // The feature is looked up at the time of the call: the same query is turned down first and
    // succeeds once the edition has it.
    EXPECT_FALSE(query.doMediaSearch());
    edition.multimediaFeatures = true;
    ASSERT_TRUE(query.doMediaSearch());
    EXPECT_THAT(titlesOf(query.queryResults()), ElementsAre("Wind", "Wolke"));
}

class Themes : public Sorting {
protected:
    struct Described {
        const char* title;
        const char* meta;
    };
    // The themes are 12, 5, 250, 5 and 3. The number 250 is beyond the highest theme and is
    // counted as 99 when sorted.
    static constexpr Described kEntries[] = {
        {"Eins", "<Themes>\n12\n</Themes>"},  {"Zwei", "<IsPerson/><Themes>\n5\n</Themes>"},
        {"Drei", "<Themes>\n250\n</Themes>"}, {"Vier", "<Themes>\n5\n</Themes>"},
        {"Sechs", "<Themes>\n3\n</Themes>"},
    };

    // The SetUp of the base class is not called. This library consists of one composed book, which
    // has to be there before start().
    void SetUp() override {
        std::string source =
            "name: TH\nid: 200\ntitle: Themen\nfield: WISSEN|Gebiet|L\n"
            "value: WISSEN|Musik|5\nvalue: WISSEN|Astronomie|3\nvalue: WISSEN|zoologie|12\n";
        for (const Described& each : kEntries)
            source += "\n== " + std::string(each.title) + "\nText\n";
        book = support::useBooks({source}).front();
        start();

        // The map hands the pairs to the table in ascending order of entry points, whatever the
        // order of the titles.
        std::map<std::uint32_t, std::string> ids;
        std::string records;
        keyed_file index;
        ASSERT_EQ(index.createAndOpenforWrite(sandboxPath("app/meta.ki")), 0);
        for (const auto& [title, meta] : kEntries) {
            ids[book.find(title)->entryPoint] = title;
            // Places count from 1 and are taken before the record is appended. The first record is
            // 49 bytes long, so Eins is at 1 and Zwei at 50.
            const S_key_data place{.value = static_cast<std::uint32_t>(records.size() + 1)};
            index.put(title, &place, false);
            records += "<entry id=\"" + std::string(title) + "\">\n" + meta + "\n</entry>\n";
        }
        ASSERT_TRUE(bookmaker::writePagedFile(sandboxPath("app/meta.bof"), records));
        writeFile(sandboxPath("ids"), bookmaker::encodeEntryPointTable({ids.begin(), ids.end()}));
    }

    bookmaker::ComposedBook book;
};

TEST_F(Themes, TheRelevantOnesComeFirstAndTitlesRunDownwards) {
    // Neither object is passed to the sorter; both only have to live while it sorts. The mapper
    // leads from an entry point to a title, and under that title the meta data has the themes.
    const EntryMetaInfos meta("meta");
    const EntryPointMapper mapper(sandboxPath("ids"));
    ObjectList hits;
    for (const Described& each : kEntries) {
        hits.addTail(ObjectPtr(HitPtr::make({kTextData, 200, book.find(each.title)->entryPoint})));
    }
    ObjectListSorter sorter;
    sorter.setbookname("TH");
    // The hits themselves lie by ascending theme title: Astronomie 3, Musik 5, zoologie 12,
    // regardless of case, and then 99.
    EXPECT_THAT(titlesOf(sorter.createThematicallySortedObjectList(found(hits))),
                ElementsAre("Sechs", "Zwei", "Vier", "Eins", "Drei"));

    const ThemeSortInfo& themes = *sorter.themeSortInfo();
    // The order in which themes are shown is kept apart from that of the hits. Theme 5 leads, then
    // the titles run downwards from zoologie to Astronomie, and 99 ends the list.
    EXPECT_THAT(themes.order, ElementsAre(5, 12, 3, 99));
    // Theme 5 begins at index 1, after Sechs, and covers Zwei and Vier. The entries of themes.hits
    // follow the sorted list, so index 1 is Zwei, the person.
    EXPECT_EQ(std::pair(themes.starts[5], themes.counts[5]), std::pair(1, 2));
    EXPECT_TRUE(themes.hits[1].isArticleTypeVisible(false, "MP"));
    EXPECT_FALSE(themes.hits[2].isArticleTypeVisible(false, "MPm"));

    // With this limit theme 5 loses its lead, and titles alone decide: zoologie, Musik,
    // Astronomie.
    writeProfileInt("Settings", "RelevanceLimit", 50);
    sorter.createThematicallySortedObjectList(found(hits));
    EXPECT_THAT(sorter.themeSortInfo()->order, ElementsAre(12, 5, 3, 99));
}

TEST_F(Themes, AreToldForAnIdAndListedForAQuery) {
    const EntryMetaInfos meta("meta");
    const EntryPointMapper mapper(sandboxPath("ids"));
    EXPECT_EQ(objectFirstTheme(upperHexId(book.find("Eins")->entryPoint) + "@TH"), 12);
    EXPECT_EQ(objectFirstTheme(std::string_view("0x7FFFFFF0@TH")), EntryThemeInfo::kNoTheme);

    // Four bytes make one whole number, the least with which a book gets a sorter.
    writeOrder("TH", "1234");
    COptionsSearch options;
    options.setFullTextSearch(true);
    options.setSearchRange(kRangeCurrentBook);
    options.setCurrentBook("TH");
    const ObjectPtr query = QueryObject::query("Text", options, true, true, false, false);
    ASSERT_TRUE(query);
    edition.multimediaFeatures = true;
    // Each entry has the word Text, so the search can find all five. The themes are told by
    // ascending number, not in the order of display, and the 99 of Drei is not among them.
    std::array<int, 3> themes = {};
    EXPECT_EQ(query.as<QueryObject>()->getUsedThemes(themes), 3);
    EXPECT_THAT(themes, ElementsAre(3, 5, 12));
}

}  // namespace
