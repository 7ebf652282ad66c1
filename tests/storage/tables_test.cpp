/*
 * Checks the lookup tables by writing small files into the sandbox, opening them with the reader
 * under test and asking for keys on and beside the stored ones. The files come from the header
 * helpers here or from the bookmaker writers, so reader and writer are held to the same bytes.
 * Damaged files must be refused and leave a reader that answers with its neutral values. Languages
 * and publishers are asked directly, without a file from the test.
 */
#include <gmock/gmock.h>

#include <random>
#include <set>

#include "bookmaker/tablewriters.h"
#include "storage/tables/animaidsdb.h"
#include "storage/tables/entryinfos.h"
#include "storage/tables/languages.h"
#include "storage/tables/publishers.h"
#include "storage/tables/sortedintarray.h"
#include "support/configuration.h"
#include "support/testfactory.h"

using namespace std::string_literals;

namespace {

// Each call overwrites the same file, so a table must be opened before the next one is written.
std::string fileWith(std::string_view bytes) {
    const std::string path = support::sandboxPath("table");
    support::writeFile(path, bytes);
    return path;
}

std::string header(const std::string& count, const std::string& form = "TextFile\n") {
    return ";MiniDatabaseType=SGMLIdsDB\n;RecordCnt=" + count + "\n;Version=1\n;FileType=" + form;
}

const std::string kBinaryForm = "BinaryFile\n;BinaryData\n";
// Two records of two 32-bit numbers, low byte first: 10 with 500, and 4000000000 (0xEE6B2800) with
// 600. The suffix s keeps the zero bytes, at which a plain literal would end.
const std::string kBinaryRecords = "\x0A\0\0\0\xF4\x01\0\0\x00\x28\x6B\xEE\x58\x02\0\0"s;

TEST(SortedIntArray, MatchesASet) {
    std::mt19937 random(1);
    SortedIntArray array;
    // The second round starts after reset(), so it fails if values of the first one survive.
    for (int round = 0; round < 2; ++round, array.reset()) {
        std::set<int> judge;
        for (int i = 0; i < 200; ++i) {
            const int value = static_cast<int>(random() % 300) - 150;
            const int below = std::distance(judge.begin(), judge.lower_bound(value));
            ASSERT_EQ(array.search(value), judge.contains(value) ? below : -1);
            // Gives the place of the first value not below the one sought, held to the last place:
            // with three entries, all smaller, that is 2, not 3. An empty array gives 0.
            ASSERT_EQ(array.searchNextEqual(value),
                      std::max(0, std::min(below, array.count() - 1)));
            ASSERT_EQ(array.insert(value), judge.insert(value).second);
            // New or already present, the value must stand behind exactly the `below` smaller
            // ones.
            ASSERT_EQ(array.get(below), value);
        }
        EXPECT_EQ(array.get(judge.size()), -1);
    }
}

TEST(MiniDatabase, ReadsBothFormsAndPacksOneIntoTheOther) {
    const std::string binary = header("2", kBinaryForm) + kBinaryRecords;
    // In the text form the count may exceed the records present, lines may end in CR LF, and empty
    // lines are skipped. The second key does not fit a signed 32-bit number.
    const std::string text = header("4000000000") + "10:500\r\n\n4000000000:600";
    for (const std::string& bytes :
         {text, binary, binary + '\n', bookmaker::encodeScrambledText(binary, 7),
          bookmaker::encodeMiniDatabase({{10, 500}, {4000000000, 600}})}) {
        SGMLIdsDB table(fileWith(bytes));
        ASSERT_TRUE(table.openedOK());
        ASSERT_TRUE(table.searchForKey(4000000000));
        EXPECT_EQ(table.getEntrptOrSgmlIdString(), "entrpt or SGML-Id = <600>");
        ASSERT_TRUE(table.pack(support::sandboxPath("packed")));
        // Whatever form was read, packing gives the same bytes, with the true count of 2 in the
        // header.
        EXPECT_EQ(support::readFile(support::sandboxPath("packed")), binary);
    }
}

TEST(MiniDatabase, MovesOnlyToRecordsThatExist) {
    const std::string path = fileWith(header("3") + "10:500\n20:600\n30:500\n");
    SGMLIdsDB table(path, true);
    // A table that is open refuses to be opened again and keeps its records.
    EXPECT_FALSE(table.open(path));
    EXPECT_FALSE(table.getPreviousRecord());
    // Moves to key 20. The three failing searches after it must leave the cursor there, which the
    // value 600 confirms.
    EXPECT_TRUE(table.searchForKeyNextequal(11));
    EXPECT_FALSE(table.searchForKey(25));
    EXPECT_FALSE(table.searchForKeyNextequal(31));
    EXPECT_FALSE(table.searchForValue(1));
    EXPECT_STREQ(table.getRecordString(), "600");
    EXPECT_TRUE(table.getNextRecord() && table.isLastRecord());
    EXPECT_FALSE(table.getNextRecord());
    // The search starts from the front, not from the cursor: keys 10 and 30 both hold 500, and 10
    // is found although the cursor stands on 30.
    EXPECT_TRUE(table.searchForValue(500) && table.isFirstRecord());
    EXPECT_EQ(table.getKey(), 10U);
}

TEST(MiniDatabase, RefusesEveryDefect) {
    for (const std::string& bytes : {
             // The text files have more records than announced, falling keys, a record without a
             // value, a count of 0, a foreign type, no record, or no version. The binary ones have
             // a whole record too many, or a last record cut short after 15 or 10 of 16 bytes.
             header("1") + "10:500\n20:600",
             header("2") + "20:600\n10:500",
             header("2") + "10:500\n20",
             header("0"),
             header("1", "OtherFile\n"),
             header("1") + ";Comment\n",
             header("1") + ";MiniDatabaseType=Other\n",
             ";MiniDatabaseType=SGMLIdsDB\n;RecordCnt=1\n;FileType=TextFile\n"s,
             header("1", kBinaryForm) + kBinaryRecords,
             header("2", kBinaryForm) + kBinaryRecords.substr(0, 15),
             header("2", kBinaryForm) + kBinaryRecords.substr(0, 10),
         }) {
        SGMLIdsDB table(fileWith(bytes));
        EXPECT_FALSE(table.openedOK()) << bytes;
        // A refused table must still be usable without harm: searches fail and the value is 0.
        EXPECT_FALSE(table.searchForKey(10) || table.searchForValue(500) || table.getFirstRecord());
        EXPECT_EQ(table.getEntrptOrSgmlId(), 0U);
    }
}

TEST(ThemeAreas, ClassifyEntriesOnceTheEditionNamesATable) {
    support::useDataDirectory();
    // No edition names a table yet, so the answer is 99; this early question must not spoil the
    // later ones.
    EXPECT_EQ(AnimaIdsDB::getThemeWithEntryPoint(1), 99);

    struct : support::TestFactory {
        std::string getThemeDB() const override {
            return fileWith(bookmaker::encodeMiniDatabase({{1, 7}, {2, 0x10008}, {3, 0x20009}}));
        }
    } edition;
    // The stored 0x10008 gives theme 8, so the part above the low digits does not belong to the
    // theme.
    EXPECT_EQ(AnimaIdsDB::getThemeWithEntryPoint(2), 8);
    // Entry 4 is missing from the table: it belongs to no class, and its value is -1.
    for (std::uint32_t entry = 1; entry <= 4; ++entry) {
        EXPECT_EQ(AnimaIdsDB::isSachartikelEntryByEntryPoint(entry), entry == 1);
        EXPECT_EQ(AnimaIdsDB::isPersonEntryByEntryPoint(entry), entry == 2);
        EXPECT_EQ(AnimaIdsDB::hasMediaByEntryPoint(entry), entry == 3);
        EXPECT_EQ(AnimaIdsDB::getArticleWert(entry) == -1, entry == 4);
    }
    // These functions are static and share their table, so it is closed here before the edition
    // that named it goes away.
    AnimaIdsDB::closeStatic(AnimaIdsDB::kThemeAreas);
}

TEST(EntryPointTable, MapsBothWays) {
    // The count, then the entry points as 32-bit numbers in rising order, then the ids in the same
    // order, each closed by a NUL. The ids are not sorted: B2 stands before A1.
    const std::string bytes = "\2\0\0\0\5\0\0\0\x09\0\0\0B2\0A1\0"s;
    EXPECT_EQ(bookmaker::encodeEntryPointTable({{5, "B2"}, {9, "A1"}}), bytes);

    BinaryEntryInfos table;
    ASSERT_TRUE(table.initialize(fileWith(bytes)));
    EXPECT_EQ(table.entryPointForSgmlId("A1"), 9U);
    EXPECT_EQ(table.entryPointForSgmlId("B2"), 5U);
    EXPECT_STREQ(table.sgmlIdForEntryPoint(9), "A1");
    EXPECT_STREQ(table.sgmlIdForEntryPoint(6), "");
    // The prefix of a known id, the empty id and a null pointer are all unknown and give 0.
    for (const char* unknown : {"A", "", "C", static_cast<const char*>(nullptr)})
        EXPECT_EQ(table.entryPointForSgmlId(unknown), 0U);

    // Four times the first one's count is 4 in 32 bits.
    std::vector damaged = {"\1\0\0\x40"s + bytes.substr(4), bytes.substr(0, 15) + "\0\0"s};
    for (std::size_t size = 0; size < bytes.size(); ++size)
        damaged.push_back(bytes.substr(0, size));
    for (const std::string& file : damaged) {
        EXPECT_FALSE(table.initialize(fileWith(file))) << file.size();
        // The same object held a good table before, and a failed initialize() must not leave its
        // ids behind.
        EXPECT_STREQ(table.sgmlIdForEntryPoint(5), "");
    }
}

TEST(Languages, FallBackToGerman) {
    C_LanguageHandler handler;
    EXPECT_EQ(handler.SetLanguage(nullptr), 6);
    EXPECT_EQ(handler.SetLanguage("XYZ"), 4);
    EXPECT_EQ(handler.SetLanguage("FRANCAIS"), 10);

    std::string names;
    // Each call appends its three letters to `names`; the invalid language 99 adds the German
    // ones.
    handler.ExpandFileName(names, eCurrentLanguage);
    handler.ExpandFileName(names, E_Language(99));
    EXPECT_EQ(names, "fradeu");

    int expected = 3;
    // Enumeration starts from eNoLanguage and ends when that value comes back. What SetLanguage()
    // returns is accepted by it again with the same result, and the results run from 3 to 18
    // without a gap.
    for (E_Language language = eNoLanguage; (language = handler.EnumLanguages(language));)
        EXPECT_EQ(handler.SetLanguage(handler.SetLanguage(language)), expected++);
    EXPECT_EQ(expected, 19);
    EXPECT_EQ(handler.EnumLanguages(E_Language(99)), eNoLanguage);
}

TEST(Publishers, TellUserBooksFromOthers) {
    EXPECT_EQ(BookPublisherInfos::bookName2PublisherId("nuserbk1"), 8);
    EXPECT_EQ(BookPublisherInfos::bookName2PublisherId("user"), 2);
    // An unknown publisher number still gets a logo name.
    EXPECT_STREQ(BookPublisherInfos::getPublisherLogoName(-1), "vk_userl.bmp");
    std::uint32_t background, text;
    BookPublisherInfos::getTitleColors(2, background, text);
    EXPECT_EQ(std::pair(background, text), std::pair(0x000080U, 0xFFFFFFU));
}

}  // namespace
