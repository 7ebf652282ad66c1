/*
 * Builds the small tables that accompany books byte by byte or with the bookmaker's writers, and
 * checks the classes that read them: the media index, the records about entries, the entry point
 * table and the list of abbreviations. The tests write a table, open it by its name or through the
 * database, and then ask for known and unknown keys. Many expected values rest on positions in the
 * handwritten data, so changing a table means working them out again.
 */
#include "base/util/byteorder.h"
#include "bookdb/meta/abbreviationtooltip.h"
#include "bookdb/meta/entrymetainfos.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/meta/mediaindex.h"
#include "bookmaker/indexwriter.h"
#include "bookmaker/pagedfilewriter.h"
#include "bookmaker/tablewriters.h"
#include "installation.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Joins the numbers as four bytes each, lowest byte first.
std::string numbers(std::initializer_list<std::uint32_t> values) {
    std::string bytes;
    for (const std::uint32_t value : values)
        appendLittle32(bytes, value);
    return bytes;
}

// The handwritten index has 68 bytes: two numbers, the first being the count of 4, then 20 filler
// bytes, four entry points, a type byte and a category byte for each, and four second entry
// points. The columns belong together by position, so 20 has type 7, category 12 and the second
// entry point 200.
class Media : public Installation {
protected:
    static std::vector<int> listed(MediaIndex& index) {
        std::vector<int> entries;
        // Entry 0 ends the list, and getFirstMedia starts it over.
        for (int entry = index.getFirstMedia(); entry != 0; entry = index.getNextMedia())
            entries.push_back(entry);
        return entries;
    }

    /// Types 1, 7, 1 and none; categories 1, 12, 12 and none.
    const std::string file = numbers({4, 1}) + std::string(20, '?') + numbers({10, 20, 30, 40}) +
                             "\x01\x07\x01\xFF" + "\x01\x0C\x0C\xFF" + numbers({100, 200, 5, 400});
};

TEST_F(Media, AreFilteredByTypeAndCategory) {
    write("a.mi", file);
    load(30, "a");
    MediaIndex& index = *database.getMediaIndex();
    EXPECT_THAT(listed(index), ElementsAre(10, 20, 30, 40));

    // Entry 10 drops out for its category 1, while 20 and 30 both have 12. The bits are not simply
    // the type numbers: 20 has type 7 and still passes with bits 0 and 3.
    index.setMediaTypeAndCategory(1 << 0 | 1 << 3, ";12;");
    EXPECT_THAT(listed(index), ElementsAre(20, 30));
    // Either entry point of an item is accepted, so 200 is valid through 20, while 100 belongs to
    // the filtered 10. An unknown entry such as 15 is not valid once an index is loaded.
    for (const auto& [entry, valid] : {std::pair(20, true), {200, true}, {100, false}, {15, false}})
        EXPECT_EQ(index.isValidMediaSearchResult(entry), valid) << entry;

    // Counting also sets the filter for later listings and drops the category. With all bits set
    // the count is 3, as entry 40 has no type, yet the listing shows all four.
    EXPECT_EQ(index.getMediaCount(1 << 9), 0);
    EXPECT_THAT(listed(index), IsEmpty());
    EXPECT_EQ(index.getMediaCount(~0u), 3);
    EXPECT_THAT(listed(index), ElementsAre(10, 20, 30, 40));
}

TEST_F(Media, AreFoundByEitherEntryPoint) {
    write("a.mi", file);
    MediaIndex index;
    ASSERT_TRUE(index.initializeFromFile("A"));

    EXPECT_EQ(index.findPhyiscalEntrpt(20), 200);
    EXPECT_EQ(index.findVirtualEntrpt(200), 20);
    // 5 is the second entry point of 30, but it is not translated back.
    EXPECT_EQ(index.findVirtualEntrpt(5), -1);
    EXPECT_EQ(index.getCategorie(20), 12);
    EXPECT_EQ(index.getMediaType(40), -1);
    EXPECT_TRUE(index.isLowerRelevanceItem(10));
    EXPECT_FALSE(index.isLowerRelevanceItem(20));
}

TEST_F(Media, ADamagedIndexIsTriedAgainAndAMissingOneIsNot) {
    MediaIndex missing, damaged;
    EXPECT_FALSE(missing.initializeFromFile("a"));
    // The damaged forms are an index that lacks its last byte, counts far larger than the file,
    // and a header that breaks off after one number. All must be refused by their size.
    for (const std::string& bytes : {file.substr(0, file.size() - 1), numbers({0x7FFFFFFF, 0}),
                                     numbers({~0u, 0}), numbers({0, ~0u}), numbers({1})}) {
        write("a.mi", bytes);
        EXPECT_FALSE(damaged.initializeFromFile("a"));
        // Without a loaded index nothing is filtered, so even the unknown entry 15 counts as
        // valid.
        EXPECT_TRUE(damaged.isValidMediaSearchResult(15));
    }

    write("a.mi", file);
    EXPECT_TRUE(damaged.initializeFromFile("a"));
    // This object looked before the file existed and remembers that, so it does not look again.
    EXPECT_FALSE(missing.initializeFromFile("a"));
}

using MetaInfos = Installation;

TEST_F(MetaInfos, AnswerFromTheEntrysOwnRecord) {
    // Its end tag is split between two reads.
    std::string first =
        "<entry id=\"a\" wert=\"7\" xkopf=\"no\">\n<IsNestX/>\n<VQ BookId=\"16\">\n"
        "<Themes n=\"2\">\n250\n\n3\n</Themes>\n<bestwordss>\nx\n</bestwords>\n";
    // The padding puts the eight bytes of the end tag at offsets 4092 to 4099, across the boundary
    // at 4096.
    first.resize(4092, ' ');
    first += "</entry>";
    const std::string second = "<entry id=\"b\" kopf=\"a\"><IsPerson/><VQ BookId=\"15\"></entry>";
    bookmaker::IndexWriter keys(kPlainIndex);
    keys.add("a", {.flags = 16, .value = 1});
    // Key values count from 1, so the second record is at the first one's length plus one, 4101.
    keys.add("b", {.flags = 16, .value = static_cast<std::uint32_t>(first.size() + 1)});
    ASSERT_TRUE(keys.write(root + "/meta.ki"));
    ASSERT_TRUE(bookmaker::writePagedFile(root + "/meta.bof", first + second));

    EXPECT_EQ(entryMetaInfos(), nullptr);
    EntryMetaInfos infos("meta");
    // Constructing the object makes it the one that entryMetaInfos returns.
    EXPECT_EQ(entryMetaInfos(), &infos);
    EXPECT_FALSE(infos.metaInfoPresent("c"));
    EXPECT_TRUE(infos.isNest("a"));
    // The record of "b" follows directly and has this tag, so a search that ran past the end of
    // "a" would find it.
    EXPECT_FALSE(infos.isPerson("a"));
    EXPECT_TRUE(infos.isPerson("b"));
    // A BookId of 16 is reported as 0, one of 15 as it is.
    EXPECT_EQ(infos.getBookId("a"), 0);
    EXPECT_EQ(infos.getBookId("b"), 15);

    std::string value;
    // The attribute's whole name has to match: "xkopf" is not "kopf".
    EXPECT_FALSE(infos.getNestKopfId("a", value));
    EXPECT_TRUE(infos.getArticleWert("a", value));
    EXPECT_EQ(value, "7");

    std::vector<int> themes;
    int theme = 0;
    EXPECT_TRUE(infos.getThemes("a", themes) && infos.getFirstTheme("a", theme));
    // The empty line is skipped and 250 becomes 99 in the list, whereas getFirstTheme returns it
    // unchanged.
    EXPECT_THAT(themes, ElementsAre(99, 3));
    EXPECT_EQ(theme, 250);
    EntryMetaInfos::Lines terms;
    // The opening tag is "bestwordss", so it does not count as the start of "bestwords".
    EXPECT_FALSE(infos.getPowerWebTerms("a", terms));
}

using Mapping = Installation;

TEST_F(Mapping, TranslatesBetweenIdsAndEntryPoints) {
    // With no table an entry point maps to itself; with one, an unknown entry point gives 0, as
    // below.
    EXPECT_EQ(EntryPointMapper(dataPath("none")).newEntryPointForOldEntryPoint(123), 123u);
    EXPECT_EQ(entryPointMapper(), nullptr);

    write("ids", bookmaker::encodeEntryPointTable({{4, "wex_7"}, {9, "lex_7"}}));
    const EntryPointMapper mapper(dataPath("ids"));
    EXPECT_EQ(mapper.sgmlIdForEntryPoint(9), "lex_7");
    EXPECT_FALSE(mapper.isValidEntryPoint(5));
    EXPECT_EQ(mapper.newEntryPointForOldEntryPoint(5), 0u);
    // The number 7 occurs under both prefixes, so the method called decides which is meant: 9 for
    // "lex_7", 4 for "wex_7".
    EXPECT_EQ(mapper.sgmlIdWithoutPrefixToOldEntryPoint(7), 9u);
    EXPECT_EQ(mapper.sgmlIdWithoutPrefixToOldWEXEntryPoint(7), 4u);

    // An entry point that the table does not know is read as it is.
    write("a.txt", "@1a");
    load(30, "a", "Da.txt 1 9");
    S_result hit(kTextData, 30, 1);
    EXPECT_STREQ(database.getEntryData(&hit), "@1a");
}

struct Document : AbbreviationTooltipCallback {
    std::string getDocumentData(int from, int to) override {
        EXPECT_GE(from, 0);
        // The end is exclusive. One beyond the text is cut off by substr, but a start beyond it
        // would throw.
        return text.substr(from, to - from);
    }
    std::string text;
};

using Abbreviations = Installation;

TEST_F(Abbreviations, AreExpandedByWordKindAndNeighbours) {
    // Comment lines and the directive give no entry, nor does a line that begins with a blank. A
    // word standing alone on its line, like "still", is never expanded, even if a later line
    // explains it.
    write("a.abk",
          "; a comment\n\xA0\xA7::Paragraf\n;REMOVE-BRACKETS\n ignored::no\n"
          "bzw::beziehungsweise\r\nu a::unter anderem\n@2m::Maskulinum\n@/m::Meter\n"
          "still\nstill::never\n" +
              std::string(100, 'x') + "::lang\n");
    const auto list = AbbreviationTooltip::createTooltip("A");
    ASSERT_TRUE(list);

    // The key "u a" is found from either of its halves by looking at the neighbouring word: "u."
    // needs "a." behind it, "a." needs "u." before it. A plain "m" is read as "Meter", but the
    // markup "@2" or kind 6 selects "Maskulinum". The word of 300 letters still finds the key of
    // 100.
    const struct {
        std::string before, word, behind;
        const char* expansion;
        int kind = 0;
    } cases[] = {
        {"", "bzw.", "", "beziehungsweise"},
        {"", "(@2\\F{x}bzw.);", "", "beziehungsweise"},
        {"", "ignored", "", nullptr},
        {"", ".,;", "", nullptr},
        {"", "(@0\xA0\xA7 12", "", "Paragraf"},
        {"", "u.", " a. mehr", "unter anderem"},
        {"", "u.", " b.", nullptr},
        {"siehe u.\n", "a.", "", "unter anderem"},
        {"o. ", "a.", "", nullptr},
        {"", "m", "", "Meter"},
        {"", "@2m", "", "Maskulinum"},
        {"", "m", "", "Maskulinum", 6},
        {"", "still", "", nullptr},
        {"", std::string(300, 'x'), "", "lang"},
    };
    for (const auto& [before, word, behind, expansion, kind] : cases) {
        Document document;
        document.text = before + word + behind;
        // The word's place in the document is where the text before it ends, and the callback is
        // asked for text around that range.
        const int start = static_cast<int>(before.size());
        EXPECT_STREQ(list->expandAbbreviation(word, kind, &document, start, start + word.size()),
                     expansion)
            << document.text;
    }

    write("b.abk", "; nothing\n");
    // A file without a single abbreviation gives no list at all.
    EXPECT_FALSE(AbbreviationTooltip::createTooltip("b"));
}

}  // namespace
