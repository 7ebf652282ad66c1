/*
 * Checks the one-line text in which search options are stored: a word of flag bits, a book,
 * numbers, a media category and optional fields. Most tests feed a text to an options object and
 * compare what it writes back, so reading and writing are checked together. Reading is
 * incremental, since parts that a text leaves out may keep their old value. Building an object
 * from a stored section goes further and also asks the edition and the installed book service
 * whether the range can be used.
 */
#include "config/options/optionssearch.h"

#include <gtest/gtest.h>

#include "base/hooks/bookservices.h"
#include "config/settings/profile.h"
#include "support/testfactory.h"

namespace {

std::string textOf(const COptionsSearch& options) {
    std::string text;
    options.writeOptionsToString(&text);
    return text;
}

TEST(SearchOptions, KeepEachSwitchInItsStoredBit) {
    using O = COptionsSearch;
    // Pointers to the setters allow one loop to check them all. The bits without a row are covered
    // by the reading test.
    const std::pair<bool (O::*)(bool), int> switches[] = {
        {&O::setFullTextSearch, 4},
        {&O::setTruncatedSearch, 5},
        {&O::setCaseSensitiveSearch, 6},
        {&O::setSpecialRemarks, 8},
        {&O::setSpecialCatchwords, 9},
        {&O::setSpecialLinks, 10},
        {&O::setSpecialPens, 11},
        {&O::setSpecialBookmarks, 12},
        {&O::setWholeSpecials, 13},
        {&O::setPhoneticSearch, 14},
        {&O::setDoubleClickActivation, 16},
        {&O::setRelevanceFeedbackSearch, 17},
        {&O::setSearchInAdditions, 19},
        {&O::setDontFullTextSearchBWBs, 20},
        {&O::setDontShowUnsuccessfullSearch, 21},
        {&O::setHasAnnotation, 22},
        {&O::setHasBookmark, 23},
        {&O::setExtendeMediaSearch, 24},
        {&O::setPhraseSearch, 25},
        {&O::setFieldSearch, 26},
        {&O::setZunfexFastSearch, 27},
        {&O::setLemmatizerSearch, 28},
        {&O::setInsertResultCntInResultList, 29},
        {&O::setIncrementalSearch, 31},
    };
    // The default flags are bits 8 to 13, 16128 together, and bit 17, 131072: in sum 147200. The
    // two blanks enclose an empty book.
    EXPECT_EQ(textOf(O()), "147200  10 0 0 0 . 0 0 -1");
    for (const auto& [setter, bit] : switches) {
        O options;
        // Clears the default flags, so the number written afterwards consists of the one bit under
        // test.
        options.readOptionsFromString("0");
        (options.*setter)(true);
        // stoul stops at the blank after the flags. The constant is unsigned long because bit 31
        // does not fit into an int.
        EXPECT_EQ(std::stoul(textOf(options)), 1ul << bit);
    }
}

TEST(SearchOptions, ReadBothFormsOfTheirText) {
    // Digits do not rule out a book: in "16 2004 3 4 5 6 Bild" four numbers still follow, so 2004
    // is the book, while "16 3 4 5 6 Bild" has none. Reading stops at the first word that does not
    // fit, and the rest takes defaults. The 9 loses bit 3 and becomes 1. 1075085440 is made of
    // bits 7, 15, 18, 20 and 30: 20 is the overruled one, and the others have no switch.
    const std::pair<std::string, std::string> cases[] = {
        {"2147630850 LEX 3 4 5 6 Bild 2 1 20", "2147630850 LEX 3 4 5 6 Bild 2 1 20"},
        {"16 3DATLAS 3 4 5 6 Bild 2 1 20", "16 3DATLAS 3 4 5 6 Bild 2 1 20"},
        {"16 2004 3 4 5 6 Bild 2 1 20", "16 2004 3 4 5 6 Bild 2 1 20"},
        {"16 _NEU 3", "16 _NEU 3 -1 0 0 . 0 0 -1"},
        {"16  3 4 5 6 Bild 2 1 20", "16  3 4 5 6 Bild 2 1 20"},
        // The older form, whole and cut short.
        {"16 3 4 5 6 Bild 2 1 20", "16  3 4 5 6 Bild 2 1 20"},
        {"16 -3 4", "16  -3 4 0 0 . 0 0 -1"},
        {"16 3 x 5 6 Bild", "16  3 -1 0 0 . 0 0 -1"},
        // What the text does not say about book, range and flags stays.
        {"5", "5 OLD 10 -1 0 0 . 0 0 -1"},
        {"", "147201 OLD 10 -1 0 0 . 0 0 -1"},
        {"9", "1 OLD 10 -1 0 0 . 0 0 -1"},
        // Unused bits, and the one that this edition overrules.
        {"1075085440", "0 OLD 10 -1 0 0 . 0 0 -1"},
        // Fields, with and without their title.
        {"0 A 1 2 3 4 . 0 0 7\2x=1 2\2Neu", "0 A 1 2 3 4 . 0 0 7\2x=1 2\2Neu"},
        {"0 1\2x=1", "0  1 -1 0 0 . 0 0 -1\2x=1\2Alt"},
    };
    for (const auto& [text, expected] : cases) {
        COptionsSearch options;
        // Fills each part with a value unlike its default, so that the second reading shows which
        // parts are kept and which are reset. Old fields go when the new text has none.
        options.readOptionsFromString("147201 OLD 9 9 9 9 Ton 9 1 9\2alt=1\2Alt");
        options.readOptionsFromString(text);
        EXPECT_EQ(textOf(options), expected) << text;
    }
}

TEST(SearchOptions, FollowTheEditionsSwitches) {
    support::TestFactory edition;
    COptionsSearch options;
    // The setter is without effect here: the getter follows the edition, and does so at once when
    // the edition changes below.
    options.setDontFullTextSearchBWBs(true);
    EXPECT_FALSE(options.isDontFullTextSearchBWBs());
    edition.fullTextInUserBooks = false;
    EXPECT_TRUE(options.isDontFullTextSearchBWBs());

    edition.multimediaFeatures = true;
    options.setSearchRange(kRangeDesk);
    // In the usual edition 9 is reduced to range 1, as the table above shows. With the multimedia
    // features the range becomes all books instead.
    options.readOptionsFromString("9");
    EXPECT_EQ(options.getSearchRange(), kRangeAllBooks);
}

TEST(SearchOptions, StartOnlyInARangeThatStillExists) {
    // Stands in for the book service and knows a single book, LEX.
    struct : BookServices {
        bool searchOnlyCurrentBook(const COptionsSearch& options) override {
            return options.getCurrentBook() == "LEX";
        }
    } books;
    BookServices::install(&books);

    // Range 2 survives only while the service confirms the book; for GONE it falls back to all
    // books. Ranges 3 to 5 fall back even for LEX, although plain reading of a text keeps a 5.
    const std::pair<const char*, eSearchRangeType> cases[] = {
        {"1 LEX", kRangeDesk},     {"2 LEX", kRangeCurrentBook}, {"2 GONE", kRangeAllBooks},
        {"3 LEX", kRangeAllBooks}, {"4 LEX", kRangeAllBooks},    {"5 LEX", kRangeAllBooks},
    };
    for (const auto& [stored, range] : cases) {
        writeProfileString("S", "OptionsSearch", stored);
        EXPECT_EQ(COptionsSearch("S").getSearchRange(), range) << stored;
    }
    // A section without a stored text gives the same options as no section.
    EXPECT_EQ(textOf(COptionsSearch("Empty")), textOf(COptionsSearch()));
}

TEST(SearchOptions, EditFieldEntries) {
    COptionsSearch options;
    // The literals are split because the hexadecimal escape would swallow a following B or A as
    // further digits. The names overlap, so looking for "A=" anywhere in the text would also hit
    // "BA=".
    options.setFieldString(
        "A=1\x95"
        "BA=2\x95"
        "B= -3x");
    EXPECT_EQ(options.getFieldValue("A"), "1");
    // The blank before the number and the letter after it are ignored.
    EXPECT_EQ(options.getFieldNumValue("B"), -3);
    EXPECT_FALSE(options.isFieldAvailable("C"));

    options.removeField("A");
    // A changed field moves to the end, so BA now follows B.
    options.setFieldNumValue("BA", 7);
    EXPECT_EQ(options.getFieldString(),
              "B= -3x\x95"
              "BA=7");
    options.removeField("BA");
    // An empty value keeps the field; only removeField takes it out.
    options.setFieldValue("B", "");
    EXPECT_EQ(options.getFieldString(), "B=");
}

}  // namespace
