/*
 * Checks the scrolling headword list, IncSearchResults, against a list of the expected lines that
 * the tests build themselves. A search places a window of a given number of lines, scroll moves it
 * by lines or to a position from 0 to 1000, and the window is compared with the same stretch of
 * the expected list. HeadwordList runs on the sample library with a user book, whereas
 * BookHeadwords writes the table of contents of a single book, for titles and entry points that
 * the samples lack. The database is shared by the lists of a test, so changes of search domain,
 * edition or files reach the lists made afterwards.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "base/files/fullfilename.h"
#include "bookmaker/hierarchywriter.h"
#include "facade/forbiddenentrypoints.h"
#include "facade/headwords/incsearchresults.h"
#include "facade/objects/attributes.h"
#include "facade/query/hitobjects.h"
#include "headwordwindow.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "support/booktext.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

namespace {

using bookmaker::ContentsNode;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace std::chrono_literals;

// Smaller than the list, so that windows cut through it, and large enough that a page differs
// clearly from a single line.
constexpr int kWindow = 7;

std::vector<std::string> keysOf(const IncSearchResults& list) {
    std::vector<std::string> keys;
    for (const Line& line : windowOf(list))
        keys.push_back(std::get<0>(line));
    return keys;
}

/// The rows of the list as the hit list takes them to draw them, against what opening each of them
/// gives. The rows of published books are not built for it. Answers the number of rows that
/// brought their titles along.
int expectRowsAsOpened(const std::shared_ptr<IncSearchResults>& list) {
    const ObjectList rows = objectsOfList(list);
    EXPECT_EQ(rows.count(), static_cast<int>(list->totalResultCount()));
    int titled = 0;
    for (const ObjectPtr& row : rows) {
        const S_result& hit = *row.getSearchResult();
        const bool isPublished = bookid::isPublished(hit.bookId());
        EXPECT_EQ(hasListedTitle(row), isPublished) << hit.title;
        if (isPublished) {
            // No object may exist yet at this point. The checks further down ask the row for its
            // title, book and entry point, so this one has to come first.
            EXPECT_EQ(row.heldObject(), nullptr) << hit.title;
        }
        titled += hasListedTitle(row);

        const std::string title = listedTitle(row);
        const std::string book = listedBookname(row);
        const std::uint32_t entryPoint = listedEntryPoint(row);
        // The cast keeps only the key data of the hit. The object opened from it cannot borrow the
        // title that the row brought along, which makes the comparison below a real one.
        const ObjectPtr opened(HitPtr::make(S_result(static_cast<const S_key_data&>(hit))));
        EXPECT_FALSE(title.empty());
        EXPECT_EQ(title, objectTitle(opened));
        EXPECT_EQ(book, objectBookname(opened));
        EXPECT_EQ(entryPoint, LocalDatabaseProt::getEntryPoint(opened)) << title;
    }
    return titled;
}

/// The sample library and a user book, beside the sorted list of all their headwords.
class HeadwordList : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();

        for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
            for (const bookmaker::ComposedEntry& entry : book.entries) {
                const auto kind = entry.source.kind;
                // Prefaces and pictures have no line in the headword list, so they must not be
                // expected either.
                if (kind == bookmaker::EntryKind::kPreface ||
                    kind == bookmaker::EntryKind::kPicture) {
                    continue;
                }
                all.emplace_back(bookmaker::sortKey(entry.source.title), book.source.id,
                                 entry.entryPoint);
            }
        }
        // Adds its own lines to `all`, so the sorting has to follow. It also restarts the engine,
        // and the search domain is set after that.
        writeUserBook();
        // Orders by key, then book, then entry point. The list has to show equal headwords in just
        // this order, and the binary searches below depend on it.
        std::ranges::sort(all);
        database().setSearchDomainToAllBooks();
    }

    void writeUserBook() {
        ASSERT_TRUE(protocol().createUserBook("Notizen", "", 0, false));
        restart();
        const ObjectPtr root = protocol().getUserBooks()[0];
        ASSERT_TRUE(root);
        for (const std::string title :
             {"Aa", "Bank", "Bank", "Gone", "Haus am See", "Kuh", "Wal"}) {
            const Object record(
                "Type=Document\nDocumentType=text\nKELVOType=USERBOOK\nTitle=" + title + "\n");
            const ObjectPtr entry = makeObject(record, &protocol());
            ASSERT_TRUE(entry->insert(root, "", "Text"));
            if (title == "Gone") {
                // As if its keys had outlived it.
                const S_result erased(0x80, bookid::kFirstLocalUserBook, entry->ID().id());
                // Overwrites the key of "Gone" in the index. The entry is not added to `all`, so a
                // window that still shows it fails its comparison.
                ASSERT_TRUE(
                    database().overwrite_key(erased, "%O0X" + upperHexId(erased.value).substr(2)));
                continue;
            }
            all.emplace_back(bookmaker::sortKey(title), bookid::kFirstLocalUserBook,
                             entry->ID().id());
        }
    }

    Lines windowAt(std::size_t top) const {
        // Near the end the window is shorter than kWindow, since the list does not fill it up with
        // lines from above.
        return {all.begin() + top, all.begin() + std::min(top + kWindow, all.size())};
    }

    std::size_t indexOfKey(const std::string& key) const {
        // Zero for book and entry point sorts before the real lines of the same key, so this finds
        // the first of them. For a missing key it gives the place of the next headword, and
        // all.size() when there is none.
        return std::ranges::lower_bound(all, Line(key, 0, 0)) - all.begin();
    }

    /// Where the window stands; it must be a stretch of the sorted list.
    std::size_t topOf(const IncSearchResults& list) const {
        const Lines window = windowOf(list);
        // Expects at least one line, because at(0) throws on an empty window.
        const std::size_t top = std::ranges::lower_bound(all, window.at(0)) - all.begin();
        EXPECT_EQ(window, windowAt(top));
        return top;
    }

    Lines all;
};

TEST_F(HeadwordList, ScrollsDownAndBackLineByLineThroughAllBooks) {
    IncSearchResults list(&database());
    list.search("", kWindow);
    // The last scroll asks to go beyond the last line and must leave the window there, since the
    // way back starts with the same top. The final check proves the same for the first line.
    for (std::size_t top = 0; top < all.size(); ++top) {
        ASSERT_EQ(windowOf(list), windowAt(top));
        list.scroll(1, false);
    }
    for (std::size_t top = all.size(); top-- > 0;) {
        ASSERT_EQ(windowOf(list), windowAt(top));
        list.scroll(-1, false);
    }
    EXPECT_EQ(windowOf(list), windowAt(0));
}

TEST_F(HeadwordList, RowsShowWhatOpeningThemShowsAcrossAPrefixAndWhileScrolling) {
    const auto list = std::make_shared<IncSearchResults>(&database());
    list->search("Ba", kWindow);
    int titled = expectRowsAsOpened(list);
    list->search("", kWindow);
    // Moves by 6 with a window of 7, so each page shows the last row of the one before again.
    for (std::size_t top = 0; top + kWindow < all.size(); top += kWindow - 1) {
        titled += expectRowsAsOpened(list);
        list->scroll(kWindow - 1, false);
    }
    for (int step = 0; step < 3; ++step) {
        list->scroll(-1, false);
        titled += expectRowsAsOpened(list);
    }
    list->scroll(500, true);
    titled += expectRowsAsOpened(list);
    // Guards against a run in which no row brought its title and the quick way was not tested at
    // all.
    EXPECT_GT(titled, 0);
}

TEST_F(HeadwordList, StartsAtTheTextAndLoadsBackwardFromThere) {
    // Some lie behind the last headword of one book or of all.
    for (const char* key : {"BANK", "GON", "HAUS", "X", "ZUG", "ZZZZZZZZZZZZ"}) {
        IncSearchResults list(&database());
        list.search(key, kWindow);
        // A key behind all headwords is clamped to the last line, which is where the list then
        // stands. "GON" would fit the erased entry "Gone", so the list must begin at the headword
        // after it.
        for (std::size_t top = std::min(indexOfKey(key), all.size() - 1) + 1; top-- > 0;) {
            ASSERT_EQ(windowOf(list), windowAt(top)) << key;
            list.scroll(-1, false);
        }
    }
}

TEST_F(HeadwordList, ALineLeadsToTheNewestVersionOfAUsersEntry) {
    const std::uint32_t id = std::get<2>(all[indexOfKey("HAUSAMSEE")]);
    // Fetches the entry anew for each change, so that every change starts from the current
    // version.
    const auto entry = [id] { return makeObjectById(hexId(id) + "@userbk0"); };
    ASSERT_TRUE(protocol().modifyObjAttribute(entry(), "Title", "Title=Haus am Meer"));

    IncSearchResults list(&database());
    list.search("Haus am Meer", kWindow);
    // The list was filled between the two changes of title, so its line comes from the middle
    // version. Opening it must still give the last title and the last text.
    ASSERT_TRUE(protocol().modifyObjAttribute(entry(), "Title", "Title=Haus am Moor"));
    ASSERT_TRUE(entry()->putData("Neuer Text"));

    S_result hit;
    // Lines are counted from 1, and 0 means success.
    ASSERT_EQ(list.getKeyData(hit, 1), 0);
    const ObjectPtr listed(HitPtr::make(hit));
    EXPECT_EQ(listed->Title(), "Haus am Moor");
    EXPECT_EQ(listed->getDataBuffer(), "Neuer Text");
}

/// The list keeps the user book's index open between keystrokes, and must still show what was
/// written since, at once: by this program through another handle, or by another program.
TEST_F(HeadwordList, ShowsAUsersEntryAsSoonAsItIsWrittenOrTheIndexReplaced) {
    C_LexDescription::IndexFileIterator file;
    ASSERT_TRUE(database().FindIndexFile(file, bookid::kFirstLocalUserBook, kKeyIndex));
    const std::string index = C_LexDescription::getExistingFileName(file->name);
    const std::string before = support::readFile(index);
    // The user book's lines of the list.
    const auto keysFor = [](const std::string& text) {
        // Makes a new list for each question while the database stays the same, so whatever is
        // kept open in between has to notice the change.
        IncSearchResults list(&database());
        list.search(text, kWindow);
        std::vector<std::string> keys;
        for (const auto& [key, book, entryPoint] : windowOf(list)) {
            if (book == bookid::kFirstLocalUserBook) keys.push_back(key);
        }
        return keys;
    };
    ASSERT_THAT(keysFor("Wal"), ElementsAre("WAL"));

    const Object record("Type=Document\nDocumentType=text\nKELVOType=USERBOOK\nTitle=Walross\n");
    const ObjectPtr added = makeObject(record, &protocol());
    ASSERT_TRUE(added->insert(protocol().getUserBooks()[0], "", "Text"));
    EXPECT_THAT(keysFor("Wal"), ElementsAre("WAL", "WALROSS"));

    // Another program puts the earlier file in its place, and then writes into it.
    support::writeFile(index + ".new", before);
    // Renaming puts another file under the same name. A handle opened earlier would go on reading
    // the replaced one.
    std::filesystem::rename(index + ".new", index);
    EXPECT_THAT(keysFor("Wal"), ElementsAre("WAL"));
    // Adds the entry again and keeps the bytes of the index with it for the last step of the test.
    const std::string withEntry = [&] {
        const ObjectPtr again = makeObject(record, &protocol());
        EXPECT_TRUE(again->insert(protocol().getUserBooks()[0], "", "Text"));
        return support::readFile(index);
    }();
    EXPECT_THAT(keysFor("Wal"), ElementsAre("WAL", "WALROSS"));
    {
        // Opening with `in` keeps the stream from emptying the file, so the old bytes are written
        // over the new ones in the same file. The rest of the longer version is cut off below.
        std::ofstream inPlace(index, std::ios::binary | std::ios::in);
        inPlace << before;
    }
    std::filesystem::resize_file(index, before.size());
    // The file now looks older than when it was last read. A check that only asks for a newer time
    // would miss the change.
    std::filesystem::last_write_time(index, std::filesystem::last_write_time(index) - 1h);
    EXPECT_THAT(keysFor("Wal"), ElementsAre("WAL"));

    // A missing index just takes the user's lines away, and they return as soon as the file does.
    std::filesystem::remove(index);
    EXPECT_THAT(keysFor("Wal"), IsEmpty());
    support::writeFile(index, withEntry);
    EXPECT_THAT(keysFor("Wal"), ElementsAre("WAL", "WALROSS"));
}

TEST_F(HeadwordList, NormalisesTheTextAndDropsItsOptions) {
    IncSearchResults list(&database());
    // The text ends at the byte 1, and what follows are options. The key is normalised to "MUHLE",
    // while the search string is given back as typed, without the options.
    EXPECT_EQ(list.search("m\xA0\xFChle\x01options", kWindow), kWindow);
    EXPECT_EQ(topOf(list), indexOfKey("MUHLE"));
    EXPECT_EQ(list.getRealSearchString(), "m\xA0\xFChle");

    // A text of 1200 characters is cut to 999.
    list.search(std::string(1200, 'k'), kWindow);
    EXPECT_EQ(list.getRealSearchString().size(), 999u);
    EXPECT_EQ(list.search("k", 0), 0);
}

TEST_F(HeadwordList, APageKeepsOneLineInViewUnlessThereIsOneBook) {
    IncSearchResults list(&database());
    list.search("M", kWindow);
    // The call answers the 13 lines asked for, but the top moves by 6. The last line of the old
    // window is thus the first of the new one, and a page upwards returns to the start.
    EXPECT_EQ(list.scroll(2 * kWindow - 1, false), 2 * kWindow - 1);
    EXPECT_EQ(topOf(list), indexOfKey("M") + kWindow - 1);
    list.scroll(-kWindow, false);
    EXPECT_EQ(topOf(list), indexOfKey("M"));

    database().SetSearchDomainToOneLexicon("WB");
    database().DeactivateDefaultDBs();
    // Made after the domain was narrowed to one book. There a page keeps no line in view.
    IncSearchResults single(&database());
    single.search("Aal", 2);
    single.scroll(3, false);
    EXPECT_THAT(keysOf(single), ElementsAre("ACKER", "ADLER"));
}

TEST_F(HeadwordList, PositionsLandInAscendingOrder) {
    IncSearchResults list(&database());
    list.search("M", kWindow);
    std::vector<std::size_t> tops;
    std::vector<int> positions;
    for (int position = 0; position <= 1000; position += 25) {
        list.scroll(position, true);
        tops.push_back(topOf(list));
        positions.push_back(list.getScrollPos());
        // The position read back may differ from the one set, since the window can only stand at
        // an existing line. What counts is that neither the lines nor the positions ever run
        // backwards.
        EXPECT_NEAR(positions.back(), position, 150);
    }
    EXPECT_TRUE(std::ranges::is_sorted(tops));
    EXPECT_TRUE(std::ranges::is_sorted(positions));
    EXPECT_LT(tops.front(), 3u);
    EXPECT_GT(tops.back(), all.size() * 9 / 10);
}

TEST_F(HeadwordList, JumpsLeadOnInTheirDirectionToEitherEnd) {
    IncSearchResults list(&database());
    list.search("", kWindow);
    for (const int direction : {1, -1}) {
        const std::size_t end = direction > 0 ? all.size() - 1 : 0;
        for (std::size_t top = topOf(list); top != end;) {
            // A jump of two windows may land near its goal and not exactly on it, so only the
            // direction is demanded. The assertion also ends the loop if a jump gets stuck.
            list.scroll(direction * 2 * kWindow, false);
            const std::size_t next = topOf(list);
            ASSERT_TRUE(direction > 0 ? next > top : next < top) << top << " to " << next;
            top = next;
        }
    }
    // The extreme values must simply stop at the ends. INT_MIN is a case of its own, because its
    // negation does not fit into an int.
    list.scroll(INT_MAX, false);
    EXPECT_EQ(keysOf(list).front(), "ZWIEBEL");
    list.scroll(INT_MIN, false);
    EXPECT_EQ(topOf(list), 0u);
}

TEST_F(HeadwordList, ComesBackAtARememberedEntryInAllBooks) {
    // The fourth line with the key "BANK". A plain search for the word would stop at the first, so
    // landing here shows that the entry itself was found.
    const std::size_t secondBank = indexOfKey("BANK") + 3;
    ASSERT_EQ(std::get<0>(all[secondBank]), "BANK");
    // The remembered entry wins over the text of the next search and is then used up, as the
    // second search for "Zug" shows.
    firstEntryInSearchResults_ = std::get<2>(all[secondBank]);

    IncSearchResults list(&database());
    list.search("Zug", kWindow);
    EXPECT_EQ(topOf(list), secondBank);
    list.search("Zug", kWindow);
    EXPECT_EQ(topOf(list), indexOfKey("ZUG"));
}

TEST_F(HeadwordList, ShowsOnlyTheFirstMatchOfEachBookForTheLemmatizer) {
    const auto bank = all.begin() + indexOfKey("BANK");
    IncSearchResults lemmas(&database());
    lemmas.lemmatizerSearch("ban");
    EXPECT_EQ(windowOf(lemmas), Lines(bank + 2, bank + 4));

    IncSearchResults dictionary(&database());
    dictionary.zunfexFastSearch("ban", false);
    // The result of this search does not scroll: the first "BANK" is still at the top afterwards.
    dictionary.scroll(1, false);
    EXPECT_EQ(windowOf(dictionary), Lines(bank, bank + 4));
    // No headword begins with this text. The result is empty, whereas search() would go on to the
    // next headword.
    dictionary.zunfexFastSearch("bz", false);
    EXPECT_THAT(windowOf(dictionary), IsEmpty());
}

TEST_F(HeadwordList, ACyrillicTextShowsOnlyTheUsersBooksAlsoWhileScrolling) {
    edition.russianText = true;
    IncSearchResults list(&database());
    list.search(support::bookText(u"дом"), kWindow);
    // Three lines up from "WAL", the last of the user's lines, is the second "BANK". Headwords of
    // the published books must not slip in on the way.
    list.scroll(-3, false);
    EXPECT_THAT(keysOf(list), ElementsAre("BANK", testing::StartsWith("HAUS"), "KUH", "WAL"));
}

TEST_F(HeadwordList, FitsTheEntriesOfAnUpdateIn) {
    support::installSampleUpdate();
    restart();
    // The update brings three new headwords and takes "DURST" away. Only keys are compared here,
    // so the new entry points need not be known.
    std::vector<std::string> keys = {"COMPUTER", "CONTAINER", "WINDRAD"};
    for (const auto& [key, book, entryPoint] : all) {
        if (key != "DURST") keys.push_back(key);
    }
    std::ranges::sort(keys);

    IncSearchResults list(&database());
    // With a window of one line each step shows a single key, so a line that is left out or shown
    // twice is caught at its place, in both directions.
    list.search("", 1);
    for (const std::string& key : keys) {
        ASSERT_THAT(keysOf(list), ElementsAre(key));
        list.scroll(1, false);
    }
    list.search(keys.back(), 1);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        ASSERT_THAT(keysOf(list), ElementsAre(*key));
        list.scroll(-1, false);
    }
    // This headword was there before the update, so the line has to lead to the text that the
    // update gives it.
    list.search("Maus", 1);
    S_result changed;
    list.getKeyData(changed, 1);
    EXPECT_THAT(ObjectPtr(HitPtr::make(changed))->getDataBuffer().c_str(),
                testing::HasSubstr("Zeiger"));
}

/// One book whose table of contents the test writes.
class BookHeadwords : public support::EngineTest {
protected:
    // Leaves the engine unstarted, because the book has to be written first. Each test calls
    // startWith before it uses the database.
    void SetUp() override {}

    void startWith(int id, std::vector<ContentsNode> documents, bool isTesmar3 = false) {
        ContentsNode section = bookmaker::groupedSection("A - Z", std::move(documents), 2);
        // The title of the last group is replaced, so there must be at least one document.
        section.children.back().title = "A - ZZ";
        startWith(id, {section}, {.isTesmar3 = isTesmar3});
    }

    void startWith(int id, std::vector<ContentsNode> sections,
                   const bookmaker::HierarchyOptions& options) {
        // The long text gives the entry points room. 50001 lies in its middle, whereas 5000000
        // lies outside.
        support::useBooks({"name: B\nid: " + std::to_string(id) + "\ntitle: B\n\n== A\n" +
                           std::string(100001, 'x') + "\n"});
        // The table of contents is written between setting up the books and start(), so the engine
        // finds it when it opens them.
        ASSERT_TRUE(bookmaker::writeHierarchy(getApplicationPath() + "/data/b.hic",
                                              ContentsNode::collection("B", std::move(sections)),
                                              options));
        start();
        database().setSearchDomainToAllBooks();
    }
};

TEST_F(BookHeadwords, SkipsHiddenNodesAndKeysContinuationsByTheirEntry) {
    startWith(40, {
                      ContentsNode::document("Alpha, der", 10),
                      ContentsNode::document("Beta $$$$ -1 10 16", 20, 32),
                      ContentsNode::document("Teil 2", 30, kNodeContinuation),
                      ContentsNode::document("Delta", 40, kNodeDeleted),
                      ContentsNode::document("Eta", 50, kNodeUnlisted),
                      ContentsNode::document("Hamburg $$$$ -1 60 1003 6", 60),
                      ContentsNode::document("Kappa", 50001),
                      ContentsNode::document("Outside", 5000000),
                  });
    // Four of the eight documents remain. "Beta" loses everything from the $$$$ on, and "Teil 2"
    // is listed under the key of "Beta" with its own entry point. The deleted and unlisted nodes,
    // "Hamburg" and the one outside the text are missing.
    const Lines expected = {
        {"ALPHA", 40, 10}, {"BETA", 40, 20}, {"BETA", 40, 30}, {"KAPPA", 40, 50001}};
    IncSearchResults list(&database());
    list.search("Kappa", 10);
    // Entry point 50001 of about 100000 gives 500 of 1000.
    EXPECT_EQ(list.getScrollPos(), 500);
    // There are only three lines above, so the list stops at the first. The window of 10 then
    // holds just four lines.
    list.scroll(-5, false);
    EXPECT_EQ(windowOf(list), expected);
    list.search("", 10);
    EXPECT_EQ(windowOf(list), expected);

    S_key_data alias;
    // The second line is "BETA". Its flags of 36 contain the 32 that its document was given above.
    list.getKeyData(alias, 2);
    EXPECT_EQ(alias.flags, 36u);
    EXPECT_EQ(list.getKeyData(alias, 0), -1);

    // "Kappa" stands at 500, so a position one lower already falls to the line before it.
    list.scroll(499, true);
    EXPECT_EQ(keysOf(list).front(), "BETA");
    list.scroll(500, true);
    EXPECT_EQ(keysOf(list).front(), "KAPPA");
}

// A text behind every title of the last letter leads the title search to that letter's last
// document, which the edition may hide.
TEST_F(BookHeadwords, HidesTheLastDocumentOfTheLastLetterWhereTheEditionLacksItsFeature) {
    const auto letter = [](std::string title, std::vector<ContentsNode> documents) {
        return bookmaker::groupedSection(std::move(title), std::move(documents), 3);
    };
    startWith(40,
              {ContentsNode::collection(
                  "Wörter", {letter("Buchstabe A", {ContentsNode::document("Aal", 10),
                                                    ContentsNode::document("Amt", 20),
                                                    ContentsNode::document("Ast 1003 6", 30)})})},
              {.splitsAtBlank = true});
    IncSearchResults list(&database());
    // "Ast" is hidden. Searching for it, or for a text behind it, must therefore end at "AMT", the
    // last line that is shown.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"", {"AAL", "AMT"}}, {"Ast", {"AMT"}}, {"Az", {"AMT"}}};
    for (const auto& [text, expected] : cases) {
        list.search(text, 3);
        EXPECT_EQ(keysOf(list), expected) << text;
    }
}

TEST_F(BookHeadwords, RowsOfSpecialTitlesShowWhatOpeningThemShows) {
    startWith(40, {
                      ContentsNode::document("Alpha, der", 10),
                      ContentsNode::document("Beta $$$$ -1 10 16", 20, 32),
                      ContentsNode::document("Teil 2", 30, kNodeContinuation),
                      ContentsNode::document("Gamma \\F{_UE}x", 40),
                      ContentsNode::document("Kappa", 50001),
                  });
    const auto list = std::make_shared<IncSearchResults>(&database());
    list->search("", 10);
    EXPECT_EQ(expectRowsAsOpened(list), 5);
    // The third row is sorted under "Beta" but shows the title of its own document.
    EXPECT_EQ(listedTitle(objectsOfList(list)[2]), "Teil 2");
}

TEST_F(BookHeadwords, TakesTheHeadwordOutOfSpecialTitles) {
    // The first title ends at its "@2", and of the second only the part between the two marks
    // counts. Its literal is split because the B and e of "Beta" are hexadecimal digits and would
    // be read as part of the escape before them.
    startWith(212,
              {ContentsNode::document("Alpha@2note", 10000010),
               ContentsNode::document("the \xA0\xBB"
                                      "Beta\xA0\xAB rule@C12",
                                      10000020)},
              true);
    IncSearchResults list(&database());
    list.search("", 10);
    EXPECT_THAT(keysOf(list), ElementsAre("ALPHA", "BETA"));
    // Found by the marked word, although the title itself begins with "the".
    list.search("b", 10);
    EXPECT_THAT(keysOf(list), ElementsAre("BETA"));
}

TEST_F(BookHeadwords, TheMultimediaEditionShowsLinesAboveTheTextAndHidesListedEntries) {
    startWith(40,
              {ContentsNode::document("A", 10000010), ContentsNode::document("Ab", 10000015),
               ContentsNode::document("B", 10000020), ContentsNode::document("C", 10000030)},
              true);
    edition.multimediaFeatures = true;
    support::writeFile(getApplicationPath() + "/data/linux_forbidden.txt", "10000015");
    // An earlier test may have left its numbers in memory, so they are dropped before the new file
    // is needed. The call at the end keeps this file from affecting later tests.
    ForbiddenEntrypoints::forget();
    IncSearchResults list(&database());
    // Asks for up to two lines above the text found. Only "A" is left there, because "Ab" is
    // hidden by the file, so "B" has index 1 and not 2.
    list.setFittingOffset(2);
    list.search("B", 3);
    EXPECT_THAT(keysOf(list), ElementsAre("A", "B", "C"));
    EXPECT_EQ(list.getFittingResultIndex(), 1);
    ForbiddenEntrypoints::forget();
}

// Where two titles share an entry or the entry points run out of order, the list reads on from
// the document that each entry point leads to, whichever document the title search found.
TEST_F(BookHeadwords, ReadsOnFromTheDocumentOfEachEntryPoint) {
    struct Case {
        std::vector<ContentsNode> documents;
        const char* key;
        int window;
        std::vector<int> moves;
        Lines expected;
    };
    // "Beta" and "Delta" share entry point 20, and "Kappa" and "Lambda" share 40. The first
    // document of each pair gives the line, so a search for "Delta" shows "BETA" and goes on with
    // "GAMMA", and "LAMBDA" does not appear.
    const std::vector<ContentsNode> shared = {
        ContentsNode::document("Alpha", 10), ContentsNode::document("Beta", 20),
        ContentsNode::document("Delta", 20), ContentsNode::document("Gamma", 30),
        ContentsNode::document("Kappa", 40), ContentsNode::document("Lambda", 40),
        ContentsNode::document("My", 50)};
    const std::vector<ContentsNode> unordered = {
        ContentsNode::document("Alpha", 30), ContentsNode::document("Beta", 10),
        ContentsNode::document("Delta", 20), ContentsNode::document("Gamma", 60),
        ContentsNode::document("Kappa", 40), ContentsNode::document("Lambda", 50),
        ContentsNode::document("My", 70)};
    // The moves are single scrolls made after the search. From "Z" the list stands at "MY", and
    // one step up gives "KAPPA" and "MY". The two cases with entry points out of order must end
    // with an empty window.
    const std::vector<Case> cases = {
        {shared, "Delta", 3, {}, {{"BETA", 40, 20}, {"GAMMA", 40, 30}, {"KAPPA", 40, 40}}},
        {shared, "Z", 2, {-1}, {{"KAPPA", 40, 40}, {"MY", 40, 50}}},
        {shared, "Z", 2, {-1, -1}, {{"GAMMA", 40, 30}, {"KAPPA", 40, 40}}},
        {shared, "Gamma", 3, {-1}, {{"BETA", 40, 20}, {"GAMMA", 40, 30}, {"KAPPA", 40, 40}}},
        {shared, "My", 3, {-1, -1}, {{"GAMMA", 40, 30}, {"KAPPA", 40, 40}, {"MY", 40, 50}}},
        {unordered, "Delta", 2, {1, -1}, {}},
        {unordered, "Kappa", 2, {}, {}},
    };
    for (const Case& test : cases) {
        // The engine of the previous case has to stop before new books are written. The first case
        // has none to stop.
        if (&test != &cases.front()) stop();
        startWith(40, test.documents);
        IncSearchResults list(&database());
        list.search(test.key, test.window);
        for (const int move : test.moves)
            list.scroll(move, false);
        EXPECT_EQ(windowOf(list), test.expected) << test.key << " " << test.moves.size();
    }
}

TEST_F(BookHeadwords, OutlivesItsBooks) {
    startWith(40, {ContentsNode::document("A", 10), ContentsNode::document("B", 20)});
    IncSearchResults list(&database());
    list.search("", 1);
    // The list still holds its line when the books are gone. It can no longer move, so scrolling
    // leaves "A" in place and positions are answered with 0.
    database().UnloadLexicons();
    list.scroll(1, false);
    EXPECT_THAT(keysOf(list), ElementsAre("A"));
    EXPECT_EQ(list.scroll(500, true), 0);
    EXPECT_EQ(list.getScrollPos(), 0);
}

}  // namespace
