#include "facade/headwords/booklines.h"

#include <sanitizer/asan_interface.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/files/fullfilename.h"
#include "bookdb/highleveldatabase.h"
#include "bookmaker/hierarchywriter.h"
#include "facade/forbiddenentrypoints.h"
#include "facade/headwords/contentswalk.h"
#include "facade/headwords/incsearchresults.h"
#include "facade/headwords/publishedheadwords.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

namespace {

using bookmaker::ContentsNode;

/// A line as the tests compare it, with its title and the head of its key.
using Read = std::tuple<std::string, std::uint32_t, int, std::string, std::uint64_t>;

std::vector<Read> copied(const HeadwordLines& lines) {
    std::vector<Read> read;
    for (const HeadwordLine& line : lines) {
        read.emplace_back(std::string(line.key), line.entryPoint, line.type,
                          std::string(line.title), line.keyHead());
    }
    return read;
}

/// Everything that a source for the key gives, in the order read: one line on, two more, many
/// more (`far`), then the same backward; and, from sources of their own, backward first and the
/// first match.
std::vector<std::vector<Read>> readAll(C_LexDescription& registry,
                                       const C_LexDescription::Book& book, const std::string& key,
                                       std::size_t far = 40) {
    std::vector<std::vector<Read>> all;
    {
        const auto source =
            openPublishedHeadwords(registry, book, IncSearchResults::kHeadwords, key);
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, far})
            all.push_back(copied(source->readForward(count)));
        for (const std::size_t count : {std::size_t{1}, std::size_t{2}, far})
            all.push_back(copied(source->readBackward(count)));
    }
    {
        const auto source =
            openPublishedHeadwords(registry, book, IncSearchResults::kHeadwords, key);
        for (const std::size_t count : {2, 1})
            all.push_back(copied(source->readBackward(count)));
        all.push_back(copied(source->readForward(3)));
    }
    const auto source = openPublishedHeadwords(registry, book, IncSearchResults::kHeadwords, key);
    all.push_back(copied(source->readFirstMatch()));
    return all;
}

class BookLinesTest : public support::EngineTest {
protected:
    static constexpr std::size_t kWholeBook = 100000;

    void TearDown() override {
        BookLines::setKept(true);
        BookLines::forgetAll();
        EngineTest::TearDown();
    }

    /// Book 40 with these documents, and with its table of contents damaged at `damage` where
    /// that is given.
    void startWith(std::vector<ContentsNode> documents, const bookmaker::HierarchyOptions& options,
                   std::optional<std::size_t> damage = std::nullopt) {
        support::useBooks(
            {"name: B\nid: 40\ntitle: B\n\n== A\n" + std::string(100001, 'x') + "\n"});
        writeContents(std::move(documents), options, damage);
        start();
    }

    /// Loads the books again, with book 40 holding these documents now.
    void loadAnew(std::vector<ContentsNode> documents) {
        database().UnloadLexicons();
        writeContents(std::move(documents), {});
        ASSERT_TRUE(database().GetLexiconCollection(C_LexDescription::CollectionFile()));
    }

    void writeContents(std::vector<ContentsNode> documents,
                       const bookmaker::HierarchyOptions& options,
                       std::optional<std::size_t> damage = std::nullopt) {
        ContentsNode section = bookmaker::groupedSection("A - Z", std::move(documents), 3);
        section.children.back().title = "A - ZZ";
        std::optional<std::string> bytes =
            bookmaker::encodeHierarchy(ContentsNode::collection("B", {section}), options);
        ASSERT_TRUE(bytes);
        if (damage) {
            // Behind a NUL, which mostly ends a title, 31 has the next title take more of the one
            // before than there is, so that the titles from there on cannot be read.
            const std::size_t title = bytes->find('\0', *damage) + 1;
            ASSERT_LT(title, bytes->size());
            (*bytes)[title] = '\x1F';
        }
        support::writeFile(getApplicationPath() + "/data/b.hic", *bytes);
    }

    /// Every prefix of every key that the walk lists, the empty text and texts behind all keys,
    /// each with a byte below and above its last.
    std::vector<std::string> textsOf(const C_LexDescription::Book& book) {
        BookLines::setKept(false);
        std::set<std::string> texts = {"", "ZZZZZZZZZZZZ", "\xFF"};
        const auto source =
            openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "");
        for (const HeadwordLine& line : source->readForward(100000)) {
            const std::string key(line.key);
            for (std::size_t length = 1; length <= key.size(); ++length) {
                const std::string prefix = key.substr(0, length);
                texts.insert(prefix);
                texts.insert(prefix + '\x01');
                texts.insert(prefix.substr(0, length - 1) +
                             static_cast<char>(static_cast<unsigned char>(prefix.back()) - 1));
            }
        }
        BookLines::setKept(true);
        return {texts.begin(), texts.end()};
    }

    /// Reads each text of every published book (about one in `every` of them) from the tables,
    /// against the walk alone: first every fifth, so that the others land between searches made
    /// before, then all, and the whole book both ways. Answers the number of chunks made.
    std::size_t expectTablesReadAsTheWalk(std::size_t every = 1) {
        std::size_t chunks = 0;
        for (const auto& book : database().books()) {
            if (!book->hierarchy || book->isRemoved()) continue;
            std::vector<std::string> texts;
            for (const std::string& text : textsOf(*book)) {
                if (std::hash<std::string>()(text) % every == 0) texts.push_back(text);
            }
            std::vector<std::vector<std::vector<Read>>> walked;
            BookLines::setKept(false);
            for (const std::string& text : texts)
                walked.push_back(readAll(database(), *book, text));
            const auto whole = [&] {
                return std::pair(readAll(database(), *book, "", kWholeBook),
                                 readAll(database(), *book, "\xFF", kWholeBook));
            };
            const auto walkedWhole = whole();
            BookLines::setKept(true);
            for (const std::size_t step : {5, 1}) {
                for (std::size_t at = step / 2; at < texts.size(); at += step) {
                    EXPECT_EQ(readAll(database(), *book, texts[at]), walked[at])
                        << "book " << book->id << " text '" << texts[at] << "'";
                }
            }
            EXPECT_EQ(whole(), walkedWhole) << "book " << book->id;
            if (const auto walk = tableOf(*book)) chunks += walk->chunkCount();
        }
        return chunks;
    }

    static std::shared_ptr<BookLines> tableOf(const C_LexDescription::Book& book) {
        std::optional<ContentsWalk> walk;
        startWalk(walk, &book, IncSearchResults::kHeadwords, false);
        return walk ? BookLines::of(*walk) : nullptr;
    }
};

TEST_F(BookLinesTest, TheSampleBooksReadAsTheWalkForEveryText) {
    EXPECT_GT(expectTablesReadAsTheWalk(), 0u);
}

TEST_F(BookLinesTest, TablesReadAsTheWalkWhereItHidesSkipsOrStops) {
    struct Case {
        const char* name;
        std::vector<ContentsNode> documents;
        bookmaker::HierarchyOptions options;
        /// Where a document is not the one that its entry point leads to, or a step back does not
        /// undo the step to it, the table is given up and the walk reads.
        bool isKept = true;
    };
    const auto document = [](const char* title, std::uint32_t entryPoint, int flags = 16) {
        return ContentsNode::document(title, entryPoint, flags);
    };
    std::vector<ContentsNode> many;
    for (std::uint32_t at = 1; at <= 300; ++at) {
        const std::string title = std::string(1, static_cast<char>('A' + at % 26)) +
                                  std::to_string(at * 7919 % 1000) + (at % 5 == 0 ? ", der" : "");
        many.push_back(document(title.c_str(), at * 10, at % 11 == 0 ? kNodeContinuation : 16));
    }
    std::ranges::sort(many, {}, &ContentsNode::title);
    for (std::uint32_t at = 0; at < many.size(); ++at)
        many[at].entryPoint = (at + 1) * 10;
    // Chunks too big to share the table's blocks with others.
    std::vector<ContentsNode> long_;
    for (std::uint32_t at = 1; at <= 120; ++at) {
        const std::string title = std::string(1, static_cast<char>('A' + at % 26)) +
                                  std::to_string(at) + std::string(at % 2 == 0 ? 200 : 0, 'x');
        long_.push_back(document(title.c_str(), 0));
    }
    std::ranges::sort(long_, {}, &ContentsNode::title);
    for (std::uint32_t at = 0; at < long_.size(); ++at)
        long_[at].entryPoint = (at + 1) * 10;
    const std::vector<Case> cases = {
        {"hidden",
         {document("Alpha, der", 10), document("Beta $$$$ -1 10 16", 20, 32),
          document("Teil 2", 30, kNodeContinuation), document("Delta", 40, kNodeDeleted),
          document("Eta", 50, kNodeUnlisted), document("Hamburg $$$$ -1 60 1003 6", 60),
          document("Kappa", 50001), document("Outside", 5000000), document("Zeta", 5000010)},
         {}},
        {"shared entry points",
         {document("Alpha", 10), document("Beta", 20), document("Delta", 20), document("Gamma", 30),
          document("Kappa", 40), document("Lambda", 40), document("My", 50)},
         {},
         false},
        {"out of order",
         {document("Alpha", 30), document("Beta", 10), document("Delta", 20), document("Gamma", 60),
          document("Kappa", 40), document("Lambda", 50), document("My", 70)},
         {},
         false},
        {"many", many, {}},
        {"long titles", long_, {}},
        {"by letter", many, {.splitsAtBlank = true}},
        {"special titles",
         {document("Alpha@2note", 10000010), document("Gamma \\F{_UE}x", 10000020),
          document("the \xA0\xBB"
                   "Beta\xA0\xAB rule@C12",
                   10000030)},
         {.isTesmar3 = true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        stop();
        startWith(test.documents, test.options);
        EXPECT_EQ(expectTablesReadAsTheWalk() > 0, test.isKept);
    }
}

TEST_F(BookLinesTest, TablesReadAsTheWalkWhereTitlesCannotBeRead) {
    std::vector<ContentsNode> documents;
    for (std::uint32_t at = 1; at <= 40; ++at)
        documents.push_back(ContentsNode::document("Wort" + std::to_string(100 + at), at * 10));
    ContentsNode section = bookmaker::groupedSection("A - Z", documents, 3);
    section.children.back().title = "A - ZZ";
    const std::size_t size =
        bookmaker::encodeHierarchy(ContentsNode::collection("B", {section}))->size();
    int carried = 0;
    for (std::size_t damage = size / 3; damage < size - 8; damage += size / 9) {
        SCOPED_TRACE(damage);
        stop();
        startWith(documents, {}, damage);
        expectTablesReadAsTheWalk();
        // Lines under the key of the line before.
        const auto source = openPublishedHeadwords(database(), *database().findBook(40),
                                                   IncSearchResults::kHeadwords, "");
        const HeadwordLines lines = source->readForward(100);
        for (std::size_t at = 1; at < lines.size(); ++at)
            carried += lines[at].key == lines[at - 1].key;
    }
    EXPECT_GT(carried, 0);
}

// A table's first search fills only the few documents that a list over many books mostly reads
// of each; reading on from them either way fills the chunks beside them, as the walk reads.
TEST_F(BookLinesTest, AFirstSearchFillsAFewDocumentsAndReadingOnReadsAsTheWalk) {
    std::vector<ContentsNode> documents;
    for (std::uint32_t at = 1; at <= 150; ++at)
        documents.push_back(ContentsNode::document("Wort" + std::to_string(1000 + at), at * 10));
    stop();
    startWith(documents, {});
    const auto& book = *database().findBook(40);
    // At the start, in the middle, by the end, between two keys and behind all of them.
    for (const std::string text : {"", "WORT1070", "WORT1149", "WORT10705", "\xFF"}) {
        SCOPED_TRACE(text);
        BookLines::setKept(false);
        const std::vector<std::vector<Read>> walked = readAll(database(), book, text, 100);
        BookLines::setKept(true);
        BookLines::forgetAll();
        const auto source =
            openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, text);
        source->readForward(2);
        const std::shared_ptr<BookLines> table = tableOf(book);
        ASSERT_NE(table, nullptr);
        EXPECT_LT(table->documentCount(), 10u);
        BookLines::forgetAll();
        EXPECT_EQ(readAll(database(), book, text, 100), walked);
    }
}

// Each text read from a table of its own, whose first chunk ends where the title search's answer
// has only a few documents behind it.
TEST_F(BookLinesTest, TheSampleBooksReadAsTheWalkFromTheirFirstSearches) {
    for (const auto& sample : database().books()) {
        if (!sample->hierarchy || sample->isRemoved()) continue;
        const std::vector<std::string> texts = textsOf(*sample);
        for (std::size_t at = 0; at < texts.size(); at += texts.size() / 16 + 1) {
            BookLines::setKept(false);
            const std::vector<std::vector<Read>> walked = readAll(database(), *sample, texts[at]);
            BookLines::setKept(true);
            BookLines::forgetAll();
            EXPECT_EQ(readAll(database(), *sample, texts[at]), walked)
                << "book " << sample->id << " text '" << texts[at] << "'";
        }
    }
}

// Chunks filled next to a short first chunk, forward up to its start or backward down to its end,
// join it where the walk steps, as does the one that reading on past its end fills: reading across
// each join keeps the table. A source that stands at the end of one of these chunks when its book
// is loaded anew reads on from the document that the walk reads next.
TEST_F(BookLinesTest, ChunksNextToAShortFirstChunkJoinItAsTheWalkSteps) {
    struct Case {
        const char* name;
        /// Read by a source of its own: the first chunk holds the answer and the three behind it.
        const char* first;
        const char* text;
        bool forward;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"filled forward up to its start", "WORT1070", "WORT1068", true, 2},
        {"filled backward down to its end", "WORT1070", "WORT1076", false, 2},
        {"standing at its end", "WORT1070", "WORT1070", true, 4},
        {"just behind it", "WORT1070", "WORT1074", false, 1},
    };
    std::vector<ContentsNode> documents;
    for (std::uint32_t at = 1; at <= 150; ++at)
        documents.push_back(ContentsNode::document("Wort" + std::to_string(1000 + at), at * 10));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::vector<Read>> walked;
        for (const bool isKept : {false, true}) {
            stop();
            startWith(documents, {});
            const auto& book = *database().findBook(40);
            BookLines::setKept(isKept);
            const auto open = [&](const char* text) {
                return openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, text);
            };
            const auto readOn = [&](HeadwordSource& source, bool forward, std::size_t count) {
                return copied(forward ? source.readForward(count) : source.readBackward(count));
            };
            open(test.first)->readForward(1);
            std::vector<std::vector<Read>> read = readAll(database(), book, test.text, 100);
            if (isKept) {
                EXPECT_NE(tableOf(book), nullptr);
            }

            BookLines::forgetAll();
            open(test.first)->readForward(1);
            const auto source = open(test.text);
            read.push_back(readOn(*source, test.forward, test.count));
            loadAnew(documents);
            read.push_back(readOn(*source, test.forward, 3));
            read.push_back(readOn(*source, !test.forward, 3));
            if (isKept) {
                EXPECT_EQ(read, walked);
            } else {
                walked = read;
            }
        }
    }
}

// A table given up while a source reads across the end of a chunk hands reading on to the walk
// from where it stood, with the lines of that read that it gave before.
TEST_F(BookLinesTest, ATableGivenUpWhileReadingKeepsTheLinesReadBefore) {
    struct Case {
        const char* name;
        /// The entry point of the seventieth document, in a chunk past the first from either end;
        /// the others have ten times their place.
        std::uint32_t entryPoint;
    };
    for (const Case& test : {Case{"shared with the one before", 690}, Case{"out of order", 685}}) {
        SCOPED_TRACE(test.name);
        std::vector<ContentsNode> documents;
        for (std::uint32_t at = 1; at <= 150; ++at) {
            documents.push_back(ContentsNode::document("Wort" + std::to_string(1000 + at),
                                                       at == 70 ? test.entryPoint : at * 10));
        }
        stop();
        startWith(documents, {});
        const auto& book = *database().findBook(40);
        const auto whole = [&] {
            BookLines::forgetAll();
            return std::pair(readAll(database(), book, "", kWholeBook),
                             readAll(database(), book, "\xFF", kWholeBook));
        };
        BookLines::setKept(false);
        const auto walked = whole();
        BookLines::setKept(true);
        EXPECT_EQ(whole(), walked);
        EXPECT_EQ(tableOf(book), nullptr);
    }
}

// A source looks at its search's answer in the table only at its first read. Where its book is
// loaded anew or let go in between, or its table is given up, it reads what the walk reads from
// where the search stood when it was made.
TEST_F(BookLinesTest, ASourceReadsAsTheWalkWhereItsBookChangesBeforeItsFirstRead) {
    const auto documents = [](std::vector<std::string> titles) {
        std::vector<ContentsNode> made;
        for (const std::string& title : titles) {
            made.push_back(
                ContentsNode::document(title, 10 * static_cast<std::uint32_t>(made.size() + 1)));
        }
        return made;
    };
    const std::vector<ContentsNode> few = documents({"Alpha", "Beta", "Gamma", "Kappa"});
    const std::vector<ContentsNode> more =
        documents({"Alpha", "Ast", "Beta", "Gamma", "Kappa", "My"});
    // The seventieth shares its entry point with the one before, which a table meets only past
    // its first chunk.
    std::vector<ContentsNode> shared;
    for (std::uint32_t at = 1; at <= 150; ++at) {
        shared.push_back(
            ContentsNode::document("Wort" + std::to_string(1000 + at), at == 70 ? 690 : at * 10));
    }
    struct Case {
        const char* name;
        const std::vector<ContentsNode>& documents;
        /// Between the making of the sources and their first reads; it may read them.
        std::function<void(const std::function<void()>& read)> between;
    };
    const std::vector<Case> cases = {
        {"loaded anew", few, [&](const auto&) { loadAnew(more); }},
        {"let go, then loaded anew", few,
         [&](const auto& read) {
             database().UnloadLexicons();
             read();
             loadAnew(more);
         }},
        {"table given up", shared,
         [&](const auto&) {
             const auto source = openPublishedHeadwords(database(), *database().findBook(40),
                                                        IncSearchResults::kHeadwords, "");
             source->readForward(kWholeBook);
         }},
    };
    const std::vector<std::string> texts = {"", "B", "Beta", "Gamma", "Wort1003", "Z"};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::vector<Read>> walked;
        for (const bool isKept : {false, true}) {
            stop();
            startWith(test.documents, {});
            BookLines::setKept(isKept);
            // Per text: read on first, read back first, and the first match.
            std::vector<std::unique_ptr<HeadwordSource>> sources;
            for (const std::string& text : texts) {
                for (int read = 0; read < 3; ++read) {
                    sources.push_back(openPublishedHeadwords(database(), *database().findBook(40),
                                                             IncSearchResults::kHeadwords, text));
                }
            }
            std::vector<std::vector<Read>> read;
            const auto readOnAndBack = [&] {
                for (std::size_t at = 0; at < sources.size(); at += 3) {
                    for (const std::size_t count : {1, 2})
                        read.push_back(copied(sources[at]->readForward(count)));
                    read.push_back(copied(sources[at]->readBackward(2)));
                    read.push_back(copied(sources[at + 1]->readBackward(2)));
                    read.push_back(copied(sources[at + 1]->readForward(2)));
                }
            };
            const auto readFirstMatches = [&] {
                for (std::size_t at = 2; at < sources.size(); at += 3)
                    read.push_back(copied(sources[at]->readFirstMatch()));
            };
            EXPECT_EQ(tableOf(*database().findBook(40)) != nullptr, isKept);
            test.between([&] {
                readOnAndBack();
                readFirstMatches();
            });
            readOnAndBack();
            // Told before the first matches, which go on reading while the lines repeat.
            if (isKept) {
                ASSERT_LE(read.size(), walked.size());
                EXPECT_EQ(read, std::vector(walked.begin(), walked.begin() + read.size()));
            }
            readFirstMatches();
            if (isKept) {
                EXPECT_EQ(read, walked);
            } else {
                walked = read;
            }
            sources.clear();
            BookLines::forgetAll();
        }
    }
}

// Where a group's upper end lies above all of its own groups' and these hold only documents that
// the title search passes over, the texts that reach those documents and those that reach the
// group behind find the same document, and the texts between them run out of the group.
TEST_F(BookLinesTest, TextsBetweenTwoSearchesThatPassOverDocumentsAreSearched) {
    const auto document = [](const char* title, std::uint32_t entryPoint) {
        return ContentsNode::document(title, entryPoint);
    };
    const auto group = [](const char* title, std::vector<ContentsNode> documents) {
        return ContentsNode::collection(title, {ContentsNode::collection(title, documents)});
    };
    const ContentsNode section = ContentsNode::collection(
        "A - Z", {group("Alpha - Beta", {document("Alpha", 10), document("Beta", 20)}),
                  ContentsNode::collection(
                      "Hamburg - My",
                      {ContentsNode::collection("Hamburg - Hamburg",
                                                {document("Hamburg $$$$ -1 30 1003 6", 30)})}),
                  group("Ny - Zeta", {document("Ny", 40), document("Zeta", 50)})});
    stop();
    support::useBooks({"name: B\nid: 40\ntitle: B\n\n== A\n" + std::string(100001, 'x') + "\n"});
    const std::optional<std::string> bytes =
        bookmaker::encodeHierarchy(ContentsNode::collection("B", {section}), {});
    ASSERT_TRUE(bytes);
    support::writeFile(getApplicationPath() + "/data/b.hic", *bytes);
    start();
    const auto& book = *database().findBook(40);
    const auto firstOf = [&](const char* text) {
        const auto source =
            openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, text);
        const HeadwordLines lines = source->readForward(1);
        return lines.empty() ? std::string() : std::string(lines[0].key);
    };
    for (const bool isKept : {false, true}) {
        SCOPED_TRACE(isKept);
        BookLines::setKept(isKept);
        BookLines::forgetAll();
        EXPECT_EQ(firstOf("H"), "NY");
        EXPECT_EQ(firstOf("N"), "NY");
        EXPECT_EQ(firstOf("I"), "ZETA");
        EXPECT_EQ(firstOf("HAM"), "NY");
    }
}

// What a document shows may change with the edition; a table made before it changed serves no
// more.
TEST_F(BookLinesTest, AnEditionThatJudgesOtherwiseReadsTheBookAgain) {
    stop();
    startWith({ContentsNode::document("A", 10000010), ContentsNode::document("Ab", 10000015),
               ContentsNode::document("B", 10000020), ContentsNode::document("C", 10000030)},
              {.isTesmar3 = true});
    support::writeFile(getApplicationPath() + "/data/linux_forbidden.txt", "10000015");
    ForbiddenEntrypoints::forget();
    const auto& book = *database().findBook(40);
    const auto source = openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "");
    EXPECT_EQ(source->readForward(1).size(), 1u);
    ASSERT_GT(tableOf(book)->chunkCount(), 0u);

    edition.multimediaFeatures = true;
    std::vector<std::uint32_t> entryPoints;
    for (const HeadwordLine& line : source->readForward(10))
        entryPoints.push_back(line.entryPoint);
    EXPECT_THAT(entryPoints, testing::ElementsAre(10000020, 10000030));
    ForbiddenEntrypoints::forget();
}

// A book loaded anew, or with an update, has a table of contents of its own, whatever the table
// of the one before holds.
TEST_F(BookLinesTest, ABookLoadedAnewOrUpdatedIsNotReadFromTheTableBefore) {
    stop();
    startWith({ContentsNode::document("Alpha", 10), ContentsNode::document("Beta", 20),
               ContentsNode::document("Gamma", 30)},
              {});
    const std::shared_ptr<BookLines> before = tableOf(*database().findBook(40));
    EXPECT_GT(expectTablesReadAsTheWalk(), 0u);
    stop();
    startWith({ContentsNode::document("Alpha", 10), ContentsNode::document("Delta", 20),
               ContentsNode::document("Gamma", 30)},
              {});
    const auto source = openPublishedHeadwords(database(), *database().findBook(40),
                                               IncSearchResults::kHeadwords, "B");
    const HeadwordLines lines = source->readForward(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].key, "DELTA");
    EXPECT_GT(expectTablesReadAsTheWalk(), 0u);
}

TEST_F(BookLinesTest, AnUpdatedBookIsNotReadFromTheTableBefore) {
    constexpr std::size_t kEvery = 10;
    expectTablesReadAsTheWalk(kEvery);
    support::installSampleUpdate();
    restart();
    expectTablesReadAsTheWalk(kEvery);
}

// Texts that differ only past their first eight bytes, or only by the NULs behind them, tie in
// their heads; the table tells them apart and keeps their order, read in either order.
TEST_F(BookLinesTest, TextsWhoseHeadsTieReadAsTheWalk) {
    for (const auto& book : database().books()) {
        if (!book->hierarchy || book->isRemoved()) continue;
        std::set<std::string> tied;
        for (const std::string& text : textsOf(*book)) {
            if (tied.size() > 400) break;
            for (const std::size_t length : {1, 3, 7, 8, 9}) {
                const std::string head = text.substr(0, length);
                for (const std::size_t nuls : {0, 1, 2, 5, 8}) {
                    tied.insert(head + std::string(nuls, '\0'));
                    tied.insert(head + std::string(nuls, '\0') + 'A');
                }
            }
        }
        const std::vector<std::string> texts(tied.begin(), tied.end());
        BookLines::setKept(false);
        std::vector<std::vector<std::vector<Read>>> walked;
        for (const std::string& text : texts)
            walked.push_back(readAll(database(), *book, text));
        BookLines::setKept(true);
        for (const bool isReversed : {false, true}) {
            BookLines::forgetAll();
            for (std::size_t step = 0; step < texts.size(); ++step) {
                const std::size_t at = isReversed ? texts.size() - 1 - step : step;
                EXPECT_EQ(readAll(database(), *book, texts[at]), walked[at])
                    << "book " << book->id << " text '" << texts[at] << "' of " << texts[at].size()
                    << " bytes";
            }
        }
    }
}

TEST_F(BookLinesTest, WhatATableGaveStaysWhileItFillsMore) {
    const auto& book = **std::ranges::find_if(
        database().books(), [](const auto& book) { return book->hierarchy != nullptr; });
    std::optional<ContentsWalk> walk;
    startWalk(walk, &book, IncSearchResults::kHeadwords, false);
    ASSERT_TRUE(walk);
    const std::shared_ptr<BookLines> table = BookLines::of(*walk);
    ASSERT_TRUE(table);
    std::optional<BookLines::Place> place = table->find(*walk, "");
    ASSERT_TRUE(place && *place);
    const std::string_view key = BookLines::keyOf(*place);
    const std::string copy(key);
    std::size_t documents = 0;
    while (place && *place) {
        place = table->settle(*walk, BookLines::next(*place, true), true);
        ++documents;
    }
    ASSERT_TRUE(place);
    EXPECT_GT(table->chunkCount(), 2u) << documents;
    EXPECT_EQ(key, copy);

    // The lines of a source point into the table, as it fills more.
    BookLines::forgetAll();
    const auto source = openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "");
    const HeadwordLines first = source->readForward(1);
    ASSERT_EQ(first.size(), 1u);
    const KeptHeadwordLine kept(first[0]);
    EXPECT_GT(source->readForward(100000).size(), documents / 2);
    EXPECT_EQ(first[0].key, kept.key);
    EXPECT_EQ(first[0].title, kept.title);
}

// A table that a source holds outlives the store of the thread that made it, and its blocks, and
// may go on another thread.
TEST_F(BookLinesTest, ATableOutlivesTheStoreOfItsThread) {
    const auto& book = **std::ranges::find_if(
        database().books(), [](const auto& book) { return book->hierarchy != nullptr; });
    // Read on, here, where the thread that read first has gone.
    const auto readOn = [](HeadwordSource& source, HeadwordLines first) {
        std::vector<Read> read = copied(first);
        std::ranges::copy(copied(source.readForward(200)), std::back_inserter(read));
        return read;
    };
    BookLines::setKept(false);
    const auto alone = openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "");
    const std::vector<Read> walked = readOn(*alone, alone->readForward(200));
    BookLines::setKept(true);

    std::unique_ptr<HeadwordSource> source;
    HeadwordLines lines;
    std::size_t chunks = 0;
    std::thread([&] {
        source = openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "");
        lines = source->readForward(200);
        chunks = tableOf(book)->chunkCount();
    }).join();
    EXPECT_GT(chunks, 1u);
    EXPECT_EQ(readOn(*source, std::move(lines)), walked);
    source.reset();
}

// The texts of a table's lines lie in blocks that the next tables take, where the sanitizer would
// not look: a line read after its source and its table went is one that it sees.
TEST_F(BookLinesTest, TheSanitizerSeesALineReadAfterItsTableWent) {
#ifdef __SANITIZE_ADDRESS__
    const auto& book = **std::ranges::find_if(
        database().books(), [](const auto& book) { return book->hierarchy != nullptr; });
    HeadwordLines lines =
        openPublishedHeadwords(database(), book, IncSearchResults::kHeadwords, "")->readForward(1);
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(lines[0].key.empty());
    ASSERT_FALSE(__asan_address_is_poisoned(lines[0].key.data()));
    BookLines::forgetAll();
    EXPECT_DEATH(static_cast<void>(*static_cast<const volatile char*>(lines[0].key.data())),
                 "use-after-");
#else
    GTEST_SKIP() << "needs the sanitizer";
#endif
}

}  // namespace
