/*
 * Checks how the option groups travel between the profile store and memory: defaults, limits, the
 * notice of changes and the registration of the window options. The usual course is to put a raw
 * value under section "S", build an options object for that section and compare its getters, or to
 * write the object back and compare the stored text. Some setters also change process-wide
 * globals, and the registration test needs a process in which no options exist yet.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "support/testfactory.h"

namespace {

TEST(Options, HaveTheEditionsDefaultsInAnEmptyStore) {
    CKelvoOptions options("S");
    options.ReadOptions();
    // Writing straight after reading from an empty store makes each default visible as text. The
    // keyboard key must stay absent, which the fallback "absent" reveals.
    options.WriteOptions();

    const std::pair<const char*, const char*> expected[] = {
        {"OptionsClipboard", "1"},
        {"OptionsMarker", "27"},
        {"TextSize", "18"},
        {"CatalogSize", "13"},
        {"OptionsPictures", "2"},
        {"OptionsPicturesScale", "1.000"},
        {"MaximizedEntryWnd", "0"},
        {"SingleClickInterface", "1"},
        {"OptionsWindowsMaxTitleLen", "20"},
        {"EntrySearchDlgPosition", "0 0"},
        {"OptionsKeyboard", "absent"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(getProfileString("S", key, "absent"), value) << key;
    // The font goes to a section of its own, where the text size of 18 is joined to its name.
    EXPECT_EQ(getProfileString("DrawStyle 0", "Font"), "Bitstream Vera Sans, 18");
}

TEST(MarkerOptions, NeverRecordATextSizeBelowOne) {
    // A word counts like a number below one: each of these gives the default of 18 and not the
    // lower limit.
    for (const char* stored : {"0", "-4", "gross"}) {
        writeProfileString("S", "TextSize", stored);
        EXPECT_EQ(COptionsMarker("S").GetTextSize(), 18) << stored;
    }
    COptionsMarker options;
    // The setter moves the current global size and leaves the original one. A size of 0 then
    // returns to that original, not to the 14 set before.
    options.SetTextSize(14);
    EXPECT_EQ(globalOrigTextSize, 18);
    EXPECT_EQ(globalCurrentTextSize, 14);
    options.SetTextSize(0);
    EXPECT_EQ(globalCurrentTextSize, 18);
}

TEST(MarkerOptions, AlwaysShowImportantPassagesSomehow) {
    // A stored 0 is written back as 16, but a stored 32 is kept without the 16 being added.
    for (const auto& [stored, written] : {std::pair(0, 16), std::pair(32, 32)}) {
        writeProfileInt("S", "OptionsMarker", stored);
        COptionsMarker("S").WriteOptions();
        EXPECT_EQ(getProfileInt("S", "OptionsMarker", -1), written);
    }
}

TEST(MarkerOptions, ReportEachRealChangeOnce) {
    const COptionsMarker stored("S");
    COptionsMarker options = stored;
    // Setting a value that is already in force must not count as a change, so neither links nor
    // text ask for a new layout below.
    options.SetLinksColored(true);
    options.SetFontName(stored.GetFontName());
    options.SetTreeSize(20);

    EXPECT_NE(options, stored);
    // Equality compares values, so the objects are equal again, but the tree did change in between
    // and must still be laid out once.
    options.SetTreeSize(stored.GetTreeSize());
    EXPECT_EQ(options, stored);
    EXPECT_FALSE(options.linksNeedReformat() || options.textNeedReformat());
    // Asking clears the notice, as the second call shows. A caller that drops the result loses it.
    EXPECT_TRUE(options.treeNeedReformat());
    EXPECT_FALSE(options.treeNeedReformat());
}

TEST(WindowOptions, ClampInSettersAndOnReading) {
    writeProfileInt("S", "OptionsWindowsMaxTitleLen", 5);
    COptionsWindows options("S");
    EXPECT_EQ(options.GetMaxTitleLen(), 10u);
    // The setters return the value that they took, not the one that was asked for.
    EXPECT_EQ(options.SetMaxTitleLen(5), 10u);
    EXPECT_EQ(options.SetMaxListWindows(51), 50u);
}

// A value written by hand may be any number at all, and sizes are added and multiplied.
TEST(Options, ReadEveryNumberIntoItsRange) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // A size far below zero gives the default, 13, while a small positive one such as 3 is raised
    // to the limit of 8. A title length of -1 ends at the upper limit, 999, as a huge unsigned
    // number would, but the least int for ImplicitMaxIncremental ends at 0. The last two rows are
    // in range and must pass unchanged.
    const struct {
        const char* key;
        int stored;
        int read;
    } cases[] = {
        {"CatalogSize", kMost, 48},
        {"CatalogSize", kLeast, 13},
        {"CatalogSize", 3, 8},
        {"TextSize", kMost, 48},
        {"TextSize", 3, 8},
        {"OptionsWindowsMaxTitleLen", kMost, 999},
        {"OptionsWindowsMaxTitleLen", -1, 999},
        {"OptionsWindowsMaxEntryWindows", 0, 1},
        {"OptionsWindowsMaxListWindows", kMost, 50},
        {"ImplicitMaxIncremental", kMost, 99},
        {"ImplicitMaxIncremental", kLeast, 0},
        {"ImplicitFullTextSearchMin", kMost, 99},
        {"ImplicitHeaderSearchMin", -1, 99},
        {"ImplicitPhoneticSearchMin", 1000, 99},
        {"CatalogSize", 20, 20},
        {"ImplicitMaxIncremental", 7, 7},
    };
    for (const auto& [key, stored, read] : cases) {
        writeProfileInt("S", key, stored);
        CKelvoOptions options("S");
        options.ReadOptions();
        const COptionsMarker& marker = options.markerOptions;
        const COptionsWindows& windows = options.windowsOptions;
        // long long holds the signed and the unsigned getters alike, so the comparison does not
        // change a value.
        const std::pair<std::string_view, long long> values[] = {
            {"CatalogSize", marker.GetTreeSize()},
            {"TextSize", marker.GetTextSize()},
            {"OptionsWindowsMaxTitleLen", windows.GetMaxTitleLen()},
            {"OptionsWindowsMaxEntryWindows", windows.GetMaxEntryWindows()},
            {"OptionsWindowsMaxListWindows", windows.GetMaxListWindows()},
            {"ImplicitMaxIncremental", windows.getImplicitMaxIncremental()},
            {"ImplicitFullTextSearchMin", windows.getImplicitFullTextSearchMin()},
            {"ImplicitHeaderSearchMin", windows.getImplicitHeaderSearchMin()},
            {"ImplicitPhoneticSearchMin", windows.getImplicitPhoneticSearchMin()},
        };
        // A case whose key is missing from this list would check nothing: a new key needs a row in
        // both tables.
        for (const auto& [name, value] : values) {
            if (name == key) {
                EXPECT_EQ(value, read) << key << '=' << stored;
            }
        }
        // The cases share one section, so the key is blanked before the next case reads it.
        writeProfileString("S", key, "");
    }
}

TEST(WindowOptions, KeepTheImplicitSearchThatAnEditionLacks) {
    support::TestFactory edition;
    edition.smartSearch = false;
    const COptionsWindows options("S");
    options.WriteOptions();
    // The getter denies what the edition lacks, but the stored wish stays on and survives the
    // writing, ready for an edition that has the search.
    EXPECT_FALSE(options.getImplicitSearch());
    EXPECT_TRUE(getProfileBool("S", "ImplicitSearch", false));
}

/// Which registration went wrong first, or 0. Needs a process in which no options were made yet.
int firstWrongRegistration() {
    if (optionsWindows()) return 1;
    // The optional gives the object a fixed address and lets reset end its life at a chosen
    // moment.
    std::optional<COptionsWindows> first(std::in_place);
    { const COptionsWindows second; }
    // A second object neither takes over the registration nor clears it when it dies.
    if (optionsWindows() != &*first) return 2;
    first.reset();
    if (optionsWindows()) return 3;

    // The first use of the global options builds them, and their window options register
    // themselves.
    const CKelvoOptions* global = globalKelvoOptions();
    if (optionsWindows() != &global->windowsOptions) return 4;
    return COptionsSearch::getGlobalOptions() == &global->searchOptions ? 0 : 5;
}

TEST(WindowOptionsDeathTest, AreRegisteredOnlyWhileTheyLive) {
    // A fresh run of this test alone, since other tests make the global options.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // This style starts the test program anew for the child instead of only forking. The flag
    // holds for the whole process, hence the saved value that is put back.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the number of the failed step, so a failure names it.
    EXPECT_EXIT(std::exit(firstWrongRegistration()), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(KeyboardOptions, RememberTheStateBeforeAChangeOfType) {
    using Type = COptionsKeyboard::eKeyboardType;
    writeProfileInt("S", "OptionsKeyboard", 0x00020003);
    COptionsKeyboard options("S");
    EXPECT_EQ(options.GetKeyboardType(), Type{1});
    EXPECT_FALSE(options.GetImplicitLanguageSwitch());

    // The order matters: visibility is set before the change of type and the language switch after
    // it, and the written word has to reflect this.
    options.SetKeyboardVisible(true);
    // The result tells whether the type was taken: 5 is refused, 2 is accepted.
    EXPECT_FALSE(options.SetKeyboardType(Type{5}));
    EXPECT_TRUE(options.SetKeyboardType(Type{2}));
    options.SetImplicitLanguageSwitch(true);
    options.WriteOptions();
    EXPECT_EQ(getProfileInt("S", "OptionsKeyboard", 0), 0x03010102);
}

}  // namespace
