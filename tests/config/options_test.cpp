#include <gtest/gtest.h>

#include <optional>

#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "support/testfactory.h"

namespace {

TEST(Options, HaveTheEditionsDefaultsInAnEmptyStore) {
    CKelvoOptions options("S");
    options.ReadOptions();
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
    EXPECT_EQ(getProfileString("DrawStyle 0", "Font"), "Bitstream Vera Sans, 18");
}

TEST(MarkerOptions, NeverRecordATextSizeBelowOne) {
    for (const char* stored : {"0", "-4", "gross"}) {
        writeProfileString("S", "TextSize", stored);
        EXPECT_EQ(COptionsMarker("S").GetTextSize(), 18) << stored;
    }
    COptionsMarker options;
    options.SetTextSize(14);
    EXPECT_EQ(globalOrigTextSize, 18);
    EXPECT_EQ(globalCurrentTextSize, 14);
    options.SetTextSize(0);
    EXPECT_EQ(globalCurrentTextSize, 18);
}

TEST(MarkerOptions, AlwaysShowImportantPassagesSomehow) {
    for (const auto& [stored, written] : {std::pair(0, 16), std::pair(32, 32)}) {
        writeProfileInt("S", "OptionsMarker", stored);
        COptionsMarker("S").WriteOptions();
        EXPECT_EQ(getProfileInt("S", "OptionsMarker", -1), written);
    }
}

TEST(MarkerOptions, ReportEachRealChangeOnce) {
    const COptionsMarker stored("S");
    COptionsMarker options = stored;
    options.SetLinksColored(true);
    options.SetFontName(stored.GetFontName());
    options.SetTreeSize(20);

    EXPECT_NE(options, stored);
    options.SetTreeSize(stored.GetTreeSize());
    EXPECT_EQ(options, stored);
    EXPECT_FALSE(options.linksNeedReformat() || options.textNeedReformat());
    EXPECT_TRUE(options.treeNeedReformat());
    EXPECT_FALSE(options.treeNeedReformat());
}

TEST(WindowOptions, ClampInSettersButNotOnReading) {
    writeProfileInt("S", "OptionsWindowsMaxTitleLen", 5);
    COptionsWindows options("S");
    EXPECT_EQ(options.GetMaxTitleLen(), 5u);
    EXPECT_EQ(options.SetMaxTitleLen(5), 10u);
    EXPECT_EQ(options.SetMaxListWindows(51), 50u);
}

TEST(WindowOptions, KeepTheImplicitSearchThatAnEditionLacks) {
    support::TestFactory edition;
    edition.smartSearch = false;
    const COptionsWindows options("S");
    options.WriteOptions();
    EXPECT_FALSE(options.getImplicitSearch());
    EXPECT_TRUE(getProfileBool("S", "ImplicitSearch", false));
}

TEST(WindowOptions, AreRegisteredOnlyWhileTheyLive) {
    if (optionsWindows()) GTEST_SKIP() << "an earlier test has made the global options";

    std::optional<COptionsWindows> first(std::in_place);
    { const COptionsWindows second; }
    EXPECT_EQ(optionsWindows(), &*first);
    first.reset();
    EXPECT_EQ(optionsWindows(), nullptr);

    const CKelvoOptions* global = globalKelvoOptions();
    EXPECT_EQ(optionsWindows(), &global->windowsOptions);
    EXPECT_EQ(COptionsSearch::getGlobalOptions(), &global->searchOptions);
}

TEST(KeyboardOptions, RememberTheStateBeforeAChangeOfType) {
    using Type = COptionsKeyboard::eKeyboardType;
    writeProfileInt("S", "OptionsKeyboard", 0x00020003);
    COptionsKeyboard options("S");
    EXPECT_EQ(options.GetKeyboardType(), Type{1});
    EXPECT_FALSE(options.GetImplicitLanguageSwitch());

    options.SetKeyboardVisible(true);
    EXPECT_FALSE(options.SetKeyboardType(Type{5}));
    EXPECT_TRUE(options.SetKeyboardType(Type{2}));
    options.SetImplicitLanguageSwitch(true);
    options.WriteOptions();
    EXPECT_EQ(getProfileInt("S", "OptionsKeyboard", 0), 0x03010102);
}

}  // namespace
