/*
 * Checks the rule tables that turn words into phonetic codes and strip suffixes. A test typically
 * writes a small rule file into the sandbox, loads it with SetLanguage and compares the word,
 * which is changed in place, and the returned flag with the expected ones. Loaded rules are shared
 * between objects, so some tests pin down which language's table applies and how long it lives.
 * The last ones have the files looked up by language instead.
 */
#include <gtest/gtest.h>

#include "search/language/phonem.h"
#include "search/language/suffix.h"
#include "storage/files/datafilenames.h"
#include "support/configuration.h"
#include "support/locations.h"
#include "support/sandbox.h"

namespace {

// Calls without a name overwrite the same file, so a test that loads two languages in a row relies
// on the first file having been read by then.
std::string fileWith(std::string_view content, std::string_view name = "rules") {
    support::writeFile(support::sandboxPath(name), content);
    return support::sandboxPath(name);
}

}  // namespace

TEST(Phonem, CodesAWordTableByTable) {
    // Coding runs from the end of the word: with >2 and a rule that deletes A, ABA loses its last
    // A and stops at AB. A < line limits the length of the code, which is 5 without one. With -d
    // equal neighbours merge, so MASZSE goes through MASSSE to MASE. A further = starts a table
    // that works on the result of the one before.
    const struct {
        const char* rules;
        std::string word;
        std::string code;
    } cases[] = {
        {"=\n<9\nsch  s\nPH F1\n; E X\n", "SCHOPHE", "SOF1E"},
        {"=\n<9\nSCH\tS\n", "SCHAF", "AF"},
        {"=\n<9\nABCDE VWXYZ\n", "ABCDE", "VWXYE"},
        {"=\n<9\nCH X\nC K\n", "CHR", "KHR"},
        {"=\n<9\nCH X\nC K\nCK Q\n", "CHR", "XR"},
        {"=\r\n<9\r\n-d\r\nZ S\r\n", "MASZSE", "MASE"},
        {"=\n>2\n<9\nA\n", "ABA", "AB"},
        {"=\n>9\nA\n", "ABA", "ABA"},
        {"=\nA B\n=\n<9\nB C\n", "AXXXXXXX", "CXXXX"},
        {"=\nA B\n", "AXXXXXXX", "BXXXX"},
        {"=\nA\n=\nB C\n", "AA", ""},
        {"=\nA B\n", "", ""},
        {"=\n<99\nA B\n", std::string(25, 'X'), std::string(20, 'X')},
        // Files out of shape.
        {"A B\n=\n=\n=\nB C\n", "AB", "CC"},
        {"=\n>-7\n<99\nA WXYZ\n", "BBB" + std::string(9, 'A'), "BBBWXYZWXYZWXYZWXYZWXYZ"},
        {"=\n<99\nA WXYZ\n=\n>22\n<99\nX WXYZ\n", "BBBAAAAA", "BBBWXYZWXYZWXYZWXYZWX"},
        {"=\n<-1\nA B\n", "AA", ""},
    };
    for (const auto& [rules, word, code] : cases) {
        SCOPED_TRACE(rules);
        C_Phonem phonem;
        ASSERT_TRUE(phonem.SetLanguage(eGerman, fileWith(rules)));
        std::string coded = word;
        EXPECT_EQ(phonem.Norm2Phonem(coded), code != word);
        EXPECT_EQ(coded, code);
    }
}

TEST(Phonem, SharesItsRulesUntilAnyObjectGoes) {
    C_Phonem phonem;
    phonem.SetLanguage(eGerman, fileWith("=\nA B\n"));
    phonem.SetLanguage(eFrench, fileWith("=\nX Y\n"));
    std::string word = "A";
    EXPECT_TRUE(phonem.Norm2Phonem(word, eAllLanguages));
    EXPECT_EQ(word, "A");
    // The temporary object finds the German rules loaded through the other one. Its destruction at
    // the end of the statement drops the shared tables, so X stays uncoded until French is loaded
    // again.
    EXPECT_TRUE(C_Phonem().Norm2Phonem(word, eGerman));
    EXPECT_EQ(word, "B");

    word = "X";
    EXPECT_FALSE(phonem.Norm2Phonem(word));
    phonem.SetLanguage(eFrench, fileWith("=\nX Z\n"));
    phonem.Norm2Phonem(word);
    EXPECT_EQ(word, "Z");
}

TEST(Suffix, RemovesWhatTheTableAllows) {
    constexpr int kTable = C_Suffix::kFromTable;
    // The first number behind a suffix is the step that follows its removal, 0 ending the work,
    // and the second the highest step at which it may go. LEHRERS with S 0x1 and ER 0 01 loses S,
    // moves to step 1, where ER is still allowed, and ends as LEHR.
    const struct {
        const char* rules;
        std::string word;
        std::string stem;
        int stemLength = kTable;
        int removals = kTable;
        int firstStep = 0;
    } cases[] = {
        {"n\nen\n", "KATZEN", "KATZ"},
        {"N\nEN\n", "HASEN", "HASE"},
        {">3\nN\nEN\n", "HASEN", "HAS"},
        {"N\nEN\n", "HASEN", "HAS", 2},
        {"S\nER 0 1\n", "LEHRERS", "LEHRER"},
        {"S 0x1\nER 0 01\n", "LEHRERS", "LEHR"},
        {"S 1\nER\n", "LEHRERS", "LEHRER"},
        {"S 1\nER 0 1\n", "LEHRERS", "LEHRER", kTable, 1},
        {"S 9 9\n", "HAUSSSSS", "HAUSSS", kTable, 9},
        {"<3\nS 9 9\n", "HAUSSSSS", "HAUSS"},
        {"S\n", "LEHRERS", "LEHRERS", kTable, kTable, 1},
        {"A1\nS\n", "HAUSA1", "HAUSA1"},
        {"A1\nS\n", "AUTOS", "AUTO"},
        {">-5\nS 9 9\n", "S", ""},
        {"S\n", "", ""},
        {"S\n", std::string(50, 'S'), std::string(39, 'S')},
        {"S\n", std::string(50, 'A') + 'S', std::string(50, 'A') + 'S'},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.rules + row.word);
        C_Suffix suffix;
        ASSERT_TRUE(suffix.SetLanguage(eGerman, fileWith(row.rules)));
        std::string word = row.word;
        // Only the first 40 characters are worked on: 50 S come back as 39, but 50 A and an S come
        // back whole, as no suffix is found within that part.
        EXPECT_EQ(suffix.Remove(word, row.stemLength, row.removals, row.firstStep),
                  row.stem != row.word);
        EXPECT_EQ(word, row.stem);
    }
}

TEST(Suffix, OnlyTheCurrentTableChangesTheWord) {
    C_Suffix suffix;
    suffix.SetLanguage(eGerman, fileWith("ES\n"));
    suffix.SetLanguage(eEnglish, fileWith("S\n"));
    std::string word = "HORSES";
    // The German table could strip ES, hence true, but English was loaded last, so the word stays.
    EXPECT_TRUE(suffix.Remove(word, -1, -1, 0, eGerman));
    EXPECT_EQ(word, "HORSES");
    EXPECT_TRUE(suffix.Remove(word, -1, -1, 0, eAllLanguages));
    EXPECT_EQ(word, "HORSE");
}

TEST(RuleFiles, MissingOnesLeaveWordsUnchanged) {
    const std::string folder = support::useDataDirectory();
    support::writeFile(folder + "/PHONEM.fra", "A B\n");
    std::string word = "KATZEN";
    C_Phonem phonem;
    C_Suffix suffix;
    for (E_Language language : {eGerman, eFrench}) {
        EXPECT_FALSE(phonem.SetLanguage(language));
        EXPECT_FALSE(suffix.SetLanguage(language));
        EXPECT_FALSE(phonem.Norm2Phonem(word));
        EXPECT_FALSE(suffix.Remove(word));
    }
    EXPECT_EQ(word, "KATZEN");

    // Only suffixes are looked for again.
    szNetworkPath() = support::sandboxPath("net");
    fileWith("EN\n", "net/suffix.deu");
    fileWith("=\nK G\n", "net/PHONEM.deu");
    // Returns true although K G is not applied: the word keeps its K.
    EXPECT_TRUE(phonem.SetLanguage(eGerman));
    EXPECT_FALSE(phonem.Norm2Phonem(word));
    EXPECT_TRUE(suffix.SetLanguage(eGerman));
    EXPECT_TRUE(suffix.Remove(word));
    EXPECT_EQ(word, "KATZ");
    szNetworkPath().clear();
}

TEST(RuleFiles, TheSamplesBringRelatedWordsTogether) {
    const std::string folder = support::useDataDirectory();
    for (std::string name : {"/PHONEM.deu", "/PHONEM.enu", "/SUFFIX.deu", "/SUFFIX.enu"})
        support::writeFile(folder + name,
                           support::readFile(support::sourcePath("samples/rules" + name)));

    struct {
        E_Language language;
        std::string written, heard, inflected, stem;
    } cases[] = {
        {eGerman, "PHOTOGRAPHIE", "FOTOGRAFI", "KINDERN", "KIND"},
        {eGerman, "MAYER", "MEIER", "SCHNELLERES", "SCHNELL"},
        {eAmericanEnglish, "KNIGHT", "NITE", "MEETINGS", "MEET"},
    };
    C_Phonem phonem;
    C_Suffix suffix;
    for (auto& [language, written, heard, inflected, stem] : cases) {
        ASSERT_TRUE(phonem.SetLanguage(language) && suffix.SetLanguage(language));
        phonem.Norm2Phonem(written);
        phonem.Norm2Phonem(heard);
        // The two spellings are compared with each other, not with a fixed code, so the sample
        // rules may change as long as both still meet.
        EXPECT_EQ(written, heard);
        suffix.Remove(inflected);
        EXPECT_EQ(inflected, stem);
    }
}
