/*
 * Checks the relevance that C_result_list computes from the hits of an entry, together with its
 * settings and its log. rate selects a method, fills a list through addEntry, has duplicates
 * removed and the values computed, and only then reads the result. Values worked out by hand, a
 * search through every choice of hits and extreme parameters serve as references. The
 * RelevanceSettings tests work on shared state: the global parameters, the profile and the current
 * folder, where the log is written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "base/files/foldersharing.h"
#include "config/options/optionssearch.h"
#include "config/settings/profile.h"
#include "search/relevance/relevancelog.h"
#include "search/results/resultlist.h"
#include "support/configuration.h"

namespace {

struct Hit {
    unsigned term;
    unsigned word;
    int flags = 0;
    unsigned match = 0;
    unsigned keyLength = 0;
    int weight = 0;
};

using Hits = std::vector<Hit>;

// Hits of term 1 at words 10, 20, 30 and so on, so none of them is at the start of the entry or
// next to another.
Hits textHits(unsigned count, unsigned match = 0) {
    Hits hits;
    for (unsigned word = 1; word <= count; ++word)
        hits.push_back({1, 10 * word, 0, match});
    return hits;
}

Hits operator+(Hits hits, const Hit& further) {
    hits.push_back(further);
    return hits;
}

void addEntry(C_result_list& list, unsigned entry, const Hits& hits) {
    for (const Hit& hit : hits) {
        const S_key_data key{static_cast<unsigned>(hit.flags), hit.match, entry, hit.word,
                             hit.keyLength};
        list.insertWithRelevances(key, 40, 0, static_cast<int>(hit.term), hit.weight);
    }
}

float rate(int method, unsigned words, const Hits& hits, RelevanceParameters parameters) {
    // The method is set for the class, not for the list, and stays in force after the call. It has
    // to be chosen before the values are computed.
    C_result_list::setRelevanceMethod(method);
    C_result_list list;
    addEntry(list, 1, hits);
    list.RemoveDuplicatesAndComputeRelevanceCounts(words, parameters);
    return list.getRelevance(1);
}

float rate(int method, unsigned words, const Hits& hits) {
    return rate(
        method, words, hits,
        method == kRelevanceTulm ? RelevanceParameters::tulmDefaults() : RelevanceParameters{});
}

TEST(Relevance, AllFourMethodsAgreeWithCalculationsByHand) {
    constexpr int kMulti = kKeyMultipleHeading;
    constexpr int kMulti2 = kKeyMultipleSecondary;
    const struct {
        const char* name;
        unsigned words;
        Hits hits;
        // Indexed by method number. The first two columns agree in the rows with one term; with
        // more, the first adds a phrase bonus and a distance malus: 0.37 against 0.35 for
        // neighbours, 0.31 when 80 words lie between. In the last, further hits count half of the
        // one before and each hit adds 0.0001: three give 0.33 + 0.165 + 0.0825 + 0.0003 = 0.5778.
        // The best hits come first there, so a loose one before an exact one is the one that is
        // halved.
        double byMethod[4];
    } cases[] = {
        {"heading", 1, {{1, 1, kKeyHeading}}, {1, 1, 1, 1}},
        {"loose heading", 1, {{1, 1, kKeyHeading, 4}}, {1, 1, 0.96, 0.7}},
        {"heading and text", 1, textHits(3) + Hit{1, 1, kKeyHeading}, {1, 1, 1, 1.0003}},
        {"field", 1, {{1, 0, 0, kMatchFieldTerm}}, {0.3, 0.3, 1, 1}},
        {"secondary key", 1, {{1, 2, kKeySecondary}}, {0.98, 0.98, 0.98, 0.98}},
        {"secondary key first", 1, {{1, 1, kKeySecondary}}, {1, 1, 0.98, 0.98}},
        {"part of a heading", 1, {{1, 1, kMulti, 0, 4}}, {0.99, 0.99, 0.99, 0.625}},
        {"part of a key", 1, {{1, 2, kMulti2}}, {0.792, 0.792, 0.98, 0.55625}},
        {"three in the text", 1, textHits(3), {0.7, 0.7, 0.38, 0.5778}},
        {"three loose", 1, textHits(3, 4), {0.7, 0.7, 0.26, 0.40455}},
        {"loose before exact", 1, textHits(1, 8) + Hit{1, 20}, {0.5, 0.5, 0.24, 0.4292}},
        {"twelve", 1, textHits(12), {1.52, 1.52, 0.65, 0.65604375}},
        {"twelve, one loose", 1, textHits(11) + Hit{1, 200, 0, 8}, {1.52, 1.52, 0.6, 0.65604375}},
        {"found twice", 1, {{1, 5, 0, 1}, {1, 5, 0, 1}}, {0.5, 0.5, 0.27, 0.3301}},
        {"media text", 1, {{1, 5 | kMediaTextBit}}, {0.3, 0.3, 0.1998, 0.313595}},
        {"neighbours", 2, {{1, 10}, {2, 11}}, {0.37, 0.35, 0.26, 0.4292}},
        {"far apart", 2, {{1, 90}, {2, 10}}, {0.31, 0.35, 0.16, 0.3302}},
        {"one of two", 2, {{2, 10}}, {0.245, 0.225, 0.2, 0.1651}},
        {"weighted", 2, {{1, 1, kKeyHeading, 0, 0, 300}, {2, 41}}, {0.704, 0.72, 0.78, 0.6651}},
        {"heading beside a group",
         2,
         {{1, 1, kKeyHeading}, {1, 30}, {2, 33}},
         {0.76, 0.76, 0.63, 0.69845}},
        {"whole heading", 2, {{1, 1, kMulti, 0, 2}, {2, 2, kMulti, 0, 2}}, {1, 1, 1, 1}},
        {"whole key", 2, {{1, 1, kMulti2, 0, 2}, {2, 2, kMulti2, 0, 2}}, {0.98, 0.98, 1, 1}},
        {"two pairs of three",
         3,
         {{1, 10}, {2, 12}, {3, 70}, {1, 75}},
         {0.5 + 0.4 / 9 - 0.03, 0.5 + 0.4 / 9, 0.22, 0.4624}},
        {"terms of no slot", 1, {{2, 5}, {-1u, 6}, {1, 7}}, {0.7, 0.7, 0.2, 0.3303}},
    };
    for (const auto& [name, words, hits, byMethod] : cases) {
        for (int method = 0; method < 4; ++method)
            EXPECT_NEAR(rate(method, words, hits), byMethod[method], 1e-6)
                << name << ", " << method;
    }
}

TEST(Relevance, PhraseBonusAndMalusEqualThoseOfTryingEveryChoice) {
    RelevanceParameters parameters;
    // The count is far above the eight possible choices, so no limit cuts the bonus. With the
    // other two values at 1, a phrase adds 0.01 and a word of distance takes 0.01.
    parameters.phrasenBonusCount = 1000;
    parameters.phrasenBonus = 1;
    parameters.distanceMalusDivisor = 1;
    // A fixed seed and a plain remainder give the same 300 rounds on every run.
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        Hits hits;
        for (unsigned i = 0; i < 6; ++i)
            hits.push_back({1 + i / 2, static_cast<unsigned>(random() % 12)});

        int phrases = 0;
        unsigned smallest = 99;
        // The three bits of choice pick one of the two hits for each term, which covers all 2 * 2
        // * 2 combinations.
        for (unsigned choice = 0; choice < 8; ++choice) {
            std::vector<unsigned> words;
            for (unsigned term = 0; term < 3; ++term)
                words.push_back(hits[2 * term + (choice >> term & 1)].word);
            // Word 0 is no place in the text, so such a hit takes no part in the distance.
            std::erase(words, 0u);
            std::sort(words.begin(), words.end());
            const unsigned span = words.empty() ? 0 : words.back() - words.front();
            phrases += span <= 3;
            smallest = std::min(smallest, span);
        }
        EXPECT_NEAR(rate(kRelevanceZMD6WithPhrases, 3, hits, parameters),
                    rate(kRelevanceZMD6, 3, hits) + phrases / 100.0 - smallest / 100.0, 1e-6);
    }
}

TEST(Relevance, CopesWithAstronomicallyManyChoices) {
    Hits hits;
    for (unsigned term = 1; term <= 20; ++term) {
        for (unsigned i = 0; i < 29; ++i)
            hits.push_back({term, 1000 * term + i});
    }
    // Twenty terms with 29 hits each allow 29^20 choices, so trying them one by one would never
    // end. Even the closest choice, from word 1028 to word 20000, spans 18972 words, and the malus
    // stops at 0.15.
    EXPECT_NEAR(rate(kRelevanceZMD6WithPhrases, 20, hits), 0.7 + 2.9 / 20 - 0.15, 1e-6);
    EXPECT_NEAR(rate(kRelevanceDorvasin, 20, hits), 0.65 - 0.15, 1e-6);
}

TEST(Relevance, SettingsOfZeroDivideNothing) {
    RelevanceParameters parameters = RelevanceParameters::tulmDefaults();
    // These values are used as divisors; an unguarded division would give infinity or NaN, and
    // both fail the comparison below.
    parameters.distanceBonusCount = parameters.otherBaseValueCount = 0;
    parameters.distanceMalusDivisor = 0;
    const double expected[] = {0.475, 0.475, 0.46, 0.3303};
    for (int method = 0; method < 4; ++method) {
        EXPECT_NEAR(rate(method, 2, textHits(2) + Hit{2, 21}, parameters), expected[method], 1e-6);
    }
}

TEST(Relevance, AMalusAboveAHundredLeavesNothing) {
    RelevanceParameters parameters = RelevanceParameters::tulmDefaults();
    // The index is the number of the bit in match, so 4 selects entry 2. A malus of 150 percent
    // would make the value negative; it has to end at 0.
    parameters.morphologyMalus[2] = 150;
    EXPECT_EQ(rate(kRelevanceTulm, 1, {{1, 1, kKeyHeading, 4}}, parameters), 0);
}

class RelevanceSettings : public testing::Test {
protected:
    void SetUp() override {
        support::useDataDirectory();
        // The settings are read only once, so without this reset a test would see the values of
        // the one before.
        globalRelevanceParameters = {};
        std::filesystem::current_path(support::sandboxPath());
    }
    void TearDown() override {
        globalRelevanceParameters = {};
        std::filesystem::current_path(startFolder_);
    }

    static int setting(const char* key) { return getProfileInt("Settings", key, -1); }

    // Initialised with the fixture, before SetUp changes the folder, so TearDown can return to the
    // right place.
    const std::filesystem::path startFolder_ = std::filesystem::current_path();
};

TEST_F(RelevanceSettings, AreWrittenBackAndReadOnlyOnce) {
    writeProfileInt("Settings", "FirstBaseValue", 29);
    readGlobalRelevanceParametersIfNecessary();
    // Reading also stores the defaults of the values that were missing. The -1 for
    // RelevanceLogging shows that this one is not written back.
    EXPECT_EQ(setting("RelevanceMethod"), 3);
    EXPECT_EQ(setting("FirstBaseValue"), 29);
    EXPECT_EQ(setting("OtherBaseValue"), 5);
    EXPECT_EQ(setting("MultipleSecondaryKeyVariableValue"), 45);
    EXPECT_EQ(setting("RelevanceLogging"), -1);

    writeProfileInt("Settings", "FirstBaseValue", 50);
    readGlobalRelevanceParametersIfNecessary();
    C_result_list list;
    addEntry(list, 1, textHits(2));
    list.RemoveDuplicatesAndComputeRelevanceCounts(1, globalRelevanceParameters);
    // The 50 written above has no effect: the first hit counts 0.29, the second half of that, and
    // the two hits add 0.0001 each.
    EXPECT_NEAR(list.getRelevance(1), 0.29 + 0.145 + 0.0002, 1e-6);

    logRelevanceQuery("off", {});
    logRelevanceNoResults();
    EXPECT_TRUE(globalRelevanceParameters.loggingData.empty());
    EXPECT_FALSE(support::exists("relevanz.log"));
}

TEST_F(RelevanceSettings, OtherMethodsHaveTheirOwnDefaults) {
    writeProfileInt("Settings", "RelevanceMethod", 1);
    readGlobalRelevanceParametersIfNecessary();
    EXPECT_EQ(globalRelevanceParameters.otherBaseValue, 0.09);
    // Stored in percent, used as a fraction: 9 in the profile is 0.09 in the parameters.
    EXPECT_EQ(setting("OtherBaseValue"), 9);
    EXPECT_EQ(setting("MorphologyMalus8"), 5);
    EXPECT_EQ(setting("MultipleHeadingFixedValue"), -1);
}

TEST_F(RelevanceSettings, TheLogListsQueriesAndRankedEntries) {
    writeProfileInt("Settings", "RelevanceLogging", 1);
    readGlobalRelevanceParametersIfNecessary();
    COptionsSearch options;
    options.setFieldString("ORT=0");
    // The log keeps the text before the \x01. The fields are logged for this query but not for the
    // next, which has the same options and no \x01.
    logRelevanceQuery("nichts\x01options", options);
    logRelevanceNoResults();

    logRelevanceQuery("haus", options);
    C_result_list list;
    addEntry(list, 120, textHits(2));
    addEntry(list, 900, {{1, 1, kKeyHeading, 2}});
    list.RemoveDuplicatesAndComputeRelevanceCounts(1, globalRelevanceParameters);
    logRelevanceResults(2, [](int, std::uint32_t entry) {
        return entry == 900 ? LoggedEntryNames{"ID_9", "Haus"} : LoggedEntryNames{"", "Dach"};
    });

    // Entries are listed by relevance, so 900 comes before 120 although it was added later. Its
    // heading is reduced from 1 to 0.8 by the malus for match 2. An empty first name leaves two
    // blanks in the line.
    EXPECT_EQ(support::readFile("relevanz.log"),
              "? nichtsFeldsuche: ORT=0\n= 0\n? haus\n= 2\n"
              "900 0.8 ID_9 Haus SH=0 1  S2=0 0  MH=0 0  M2=0 0  WH=0 0  HM=0 2  B=0 M=0 \n"
              "120 0.495  Dach SH=0 0  S2=0 0  MH=0 0  M2=0 0  WH=0 2  HM=0 0  B=0 M=0 \n");
}

TEST_F(RelevanceSettings, TheLogInASharedFolderIsNotWrittenThroughALink) {
    // Started in the data directory, where another user put a link to a file of this one.
    const std::string folder = support::sandboxPath("shared");
    const std::string victim = support::sandboxPath("private.pco");
    support::makeFolder(folder);
    support::writeFile(victim, "notes");
    ASSERT_EQ(::symlink(victim.c_str(), (folder + "/relevanz.log").c_str()), 0);
    shareFolder(folder);
    std::filesystem::current_path(folder);
    writeProfileInt("Settings", "RelevanceLogging", 1);
    readGlobalRelevanceParametersIfNecessary();

    logRelevanceQuery("haus", {});
    logRelevanceNoResults();
    logRelevanceResults(0, [](int, std::uint32_t) { return LoggedEntryNames{}; });
    // The list of shared folders outlives the test and has to be emptied for the following ones.
    forgetSharedFolders();
    EXPECT_EQ(support::readFile(victim), "notes");
}

}  // namespace
