/*
 * Creates, changes and files annotations through AnchorUtils, then compares the records, texts and
 * titles that come back. Test strings are mostly Latin-1 and pass through ansi2utf on their way
 * in. The last two tests cover how stored times are shown and how headings in an article's markup
 * become anchors.
 */
#include "base/util/latin1.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "objects/anchors/anchor.h"
#include "personalareatest.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

namespace {

using Annotations = PersonalAreaTest;

TEST_F(Annotations, AreStoredAsRecordsThatOtherVersionsRead) {
    {
        // The blank before the title is kept here, and the loosely written time is stored padded,
        // with a two-digit year: 2005/7/3 9:5:7 becomes 05/07/03 09:05:07.
        const ObjectPtr anchor = AnchorUtils::createAnchor(
            UtfUtils::ansi2utf(" Tür"_l1), false, "MARKER2", catalogAllMarkers(), article(), {},
            "0x0000001A 0x0000002b", "2005/7/3 9:5:7");
        ASSERT_TRUE(anchor);
        addRemark("Notiz", "eins\r\nzwölf @"_l1);
    }
    restart();

    const ObjectPtr marker = AnchorUtils::getArticleAnchors(article(), CollectionType::MARKER)[0];
    ASSERT_TRUE(marker);
    EXPECT_THAT(
        marker->Info(),
        testing::HasSubstr("Type=Anchor\nTAnchor=Dest\nLinkType=MARKER2\nTitle= T\xA0\xFCr\n"
                           "TimeCreated=05/07/03 09:05:07\nKELVOType=MARKER\nSrc="));
    EXPECT_EQ(marker.as<Anchor>()->Position(), "0x0000001A 0x0000002b");
    EXPECT_EQ(AnchorUtils::anchorSource(marker), article());
    // A marker has only a source. A remark also has a destination, the document that holds its
    // text.
    EXPECT_FALSE(AnchorUtils::anchorDestination(marker));

    const ObjectPtr remark = AnchorUtils::getArticleAnchors(article(), CollectionType::REMARK)[0];
    // The stored form opens with @1@0, puts 0xA0 before the umlaut, doubles the @, shortens \r\n
    // to \n and ends with a line feed.
    EXPECT_EQ(objectText(AnchorUtils::anchorDestination(remark)), "@1@0eins\nzw\xA0\xF6lf @@\n");
}

TEST_F(Annotations, ARemarksTextComesBackAsItWasTyped) {
    std::string everyCharacter;
    // An int counter can pass 0xFF and end the loop, which a char could not. The control
    // characters from 0x7F to 0x9F are left out.
    for (int c = ' '; c <= 0xFF; ++c) {
        if (c < 0x7F || c >= 0xA0) everyCharacter += static_cast<char>(c);
    }
    const std::string texts[] = {
        "",
        "\r\n\r\neins\r\n\r\n\tzwei \r\n",
        "@C \\w{x} \\S{a;b} \\\\ ~",
        everyCharacter,
        std::string(20'000, '\xE4'),
    };
    const ObjectPtr catalog = catalogAllRemarks();
    const ObjectPtr changed = addRemark("Titel", "vorher");
    for (const std::string& text : texts) {
        EXPECT_EQ(AnchorUtils::anchorTextANSI(addRemark("Titel", text)), text);
        // The same remark is overwritten in each round, so a remnant of a longer predecessor would
        // show, first of "vorher" under the empty text.
        EXPECT_TRUE(AnchorUtils::modifyRemark(changed, "Titel", UtfUtils::ansi2utf(text), article(),
                                              catalog, catalog));
        EXPECT_EQ(AnchorUtils::anchorTextANSI(changed), text);
        // As the dialogs read it, which also reads what earlier versions stored.
        EXPECT_EQ(typedBookText(AnchorUtils::anchorTextUTF(changed)), fromLatin1(text));
    }
}

TEST_F(Annotations, ATitleMayBeEmptyOrVeryLongButNotBlank) {
    EXPECT_FALSE(addBookmark(" \t "));
    EXPECT_FALSE(addRemark("  ", "Text"));
    EXPECT_TRUE(AnchorUtils::getArticleAnchors(article()).empty());

    // An empty title is replaced by a made-up one, while a title of blanks alone is refused.
    EXPECT_THAT(catalogTitleAnsi(addBookmark("")), testing::StartsWith("in Hanse ("));
    for (const std::string& title : {std::string("?!"), std::string(3000, '\xFC')}) {
        const ObjectPtr bookmark = addBookmark(title);
        EXPECT_EQ(catalogTitleAnsi(bookmark), title);
        // Blanks around a changed title are cut off: " x?! " is stored as "x?!".
        EXPECT_TRUE(AnchorUtils::modifyAnchorTitle(bookmark, article(),
                                                   UtfUtils::ansi2utf(" x" + title + " ")));
        EXPECT_EQ(catalogTitleAnsi(bookmark), "x" + title);
    }
}

TEST_F(Annotations, OneThatIsFiledNowhereCountsAsInTheCatalogueOfItsKind) {
    const ObjectPtr all = catalogAllBookmarks();
    const ObjectPtr gone = catalogAdd(all, "Fort");
    ASSERT_TRUE(deleteCatalog(gone, all));

    // The parent is already deleted, so no catalogue holds the bookmark. It must still be reported
    // under the general one, or it could not be moved out of there.
    const ObjectPtr bookmark = addBookmark("Waise", gone);
    ASSERT_EQ(AnchorUtils::catalogOfAnchor(bookmark), all);
    EXPECT_TRUE(AnchorUtils::changeCatalogAnchor(bookmark, all, catalogAdd(all, "Heim")));
    EXPECT_EQ(contentsOf(all), "Heim(Waise)");
}

TEST(AnnotationTimes, AreReadWithTwoOrFourDigitYears) {
    // Two-digit years from 50 on belong to the 1900s, lower ones to the 2000s. A time without
    // seconds counts as unreadable and shows as "-".
    const std::pair<const char*, const char*> cases[] = {
        {"49/07/03 09:05:07", "3. 7. 2049 9:05"},
        {"50/12/31 23:59:59", "31. 12. 1950 23:59"},
        {"2005/1/2 3:04:05", "2. 1. 2005 3:04"},
        {"05/07/03 09:05", "-"},
        {"", "-"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(AnchorUtils::displayAnchorTime(stored), shown);
    EXPECT_THAT(AnchorUtils::anchorTime({}), testing::MatchesRegex("[0-9]{2}/[0-9/]{5} [0-9:]{8}"));
}

TEST_F(Annotations, TheOutlineHasAnAnchorForEachHeading) {
    // The digit after .G is the level, and the decimal range turns into hex: 120-185 gives 0x78
    // and 0xb9. A part without .G is no heading. A brace after @ or a backslash does not end the
    // title, and the escape sign stays in it.
    const struct {
        const char* markup;
        const char* title;
        const char* position;
        int level;
    } cases[] = {
        {"\\S{Haus;WB;Haus} \\S{;.G1:120-185;Geschichte}", "Geschichte", "0x00000078 0x000000b9",
         1},
        {"\\S{;.G2;Ohne Bereich}", "Ohne Bereich", "", 2},
        {"\\S{;.G1:7;}", "???", "0x00000007", 1},
        {"\\S{;.G3:1-2;a@}b} c}", "a@}b", "0x00000001 0x00000002", 3},
        {"\\S{;.G3:1-2;a\\}b} c}", "a\\}b", "0x00000001 0x00000002", 3},
    };
    for (const auto& [markup, title, position, level] : cases) {
        const ObjectList headings = AnchorUtils::getGliederung(markup, article());
        ASSERT_EQ(headings.count(), 1) << markup;
        EXPECT_EQ(headings[0]->Title(), title);
        EXPECT_EQ(headings[0].as<Anchor>()->Position(), position);
        EXPECT_EQ(AnchorUtils::gliederungIndent(headings[0]), level);
    }
    // Markup that breaks off inside \S{ gives no heading.
    EXPECT_TRUE(AnchorUtils::getGliederung("kein \\S{", article()).empty());
}

}  // namespace
