/*
 * Checks the table of draw styles, their colors and the way special characters survive parsing and
 * drawing. The style tests read through the static `StyleBase::getStyleBase`, so they see what the
 * fixture's table last built, and settings written to that table show up there only after
 * `resetStyle`. The character tests send text through markup, layout and drawing to a
 * `FixedCanvas` and decode the drawn bytes with the draw style of each piece.
 */
#include <gtest/gtest.h>

#include <map>

#include "markup/parser/characters.h"
#include "markup/style/styleattrs.h"
#include "support/booktext.h"
#include "support/fixedcanvas.h"
#include "support/markuppage.h"
#include "support/testfactory.h"
#include "view/styles/specialcharacters.h"
#include "view/styles/styletable.h"

namespace {

// Keeps its settings in a map, so a test can write and read them directly. System colors and the
// default character set are fixed values that can be recognized in a result.
class MemoryStyleTable : public StyleTable {
public:
    MemoryStyleTable() { setDefaults(builtInStyleDefaults()); }

    std::map<std::string, std::string> settings;  ///< By "section/key".
    int errors = 0;

    int getProfileInt(std::string_view section, std::string_view key, int fallback) override {
        // Integers share the string store: the fallback goes through as text, and `std::stoi`
        // throws on an entry that doesn't begin with a number.
        return std::stoi(getProfileString(section, key, std::to_string(fallback)));
    }
    std::string getProfileString(std::string_view section, std::string_view key,
                                 std::string_view fallback) override {
        const auto found = settings.find(nameOf(section, key));
        return std::string(found == settings.end() ? fallback : found->second);
    }
    void writeProfileInt(std::string_view section, std::string_view key, int value) override {
        writeProfileString(section, key, std::to_string(value));
    }
    void writeProfileString(std::string_view section, std::string_view key,
                            std::string_view value) override {
        settings[nameOf(section, key)] = value;
    }
    void errorNoStyles() override { ++errors; }
    std::unique_ptr<StyleBase> newSystemStyle() override { return std::make_unique<StyleBase>(); }
    GUIColor getSystemColor(int index) override { return GUIColor(1, 2, index); }
    int getDefaultCharSet() override { return 7; }

private:
    static std::string nameOf(std::string_view section, std::string_view key) {
        return std::string(section).append("/").append(key);
    }
};

class DrawStyles : public testing::Test {
protected:
    // A null result means that no style has this number, so `fontOf` may be called only for
    // numbers that exist.
    static const StyleBase* style(std::int16_t number) { return StyleBase::getStyleBase({number}); }

    static std::string fontOf(std::int16_t number) {
        const StyleBase& s = *style(number);
        return s.fontName() + "," + std::to_string(s.fontSize()) + "," +
               std::to_string(s.fontFlag()) + "," + std::to_string(s.fontType());
    }

    support::TestFactory factory;
    MemoryStyleTable table;
};

TEST_F(DrawStyles, ExistForTheDefaultsAndTheBands) {
    EXPECT_EQ(fontOf(1), "Bitstream Vera Sans,18,0,0");
    EXPECT_EQ(fontOf(23), "Symbol,18,0,2");
    EXPECT_EQ(style(9)->getColorID({9}), CanvasGenerator::kBackground);
    EXPECT_EQ(style(-1)->getBrushColorID({-1}), 88);
    EXPECT_EQ(style(-64)->getColorID({-64}), CanvasGenerator::kFoundPlace);
    // Just outside the two ranges, 1 to 23 for the defaults and -1 to -64 for the bands.
    for (const std::int16_t missing : {0, 24, -65})
        EXPECT_EQ(style(missing), nullptr);

    table.setDefaults({});
    table.resetStyle();
    // Without defaults the reset reports once through `errorNoStyles` and leaves even style 1
    // absent.
    EXPECT_EQ(table.errors, 1);
    EXPECT_EQ(style(1), nullptr);
}

TEST_F(DrawStyles, FollowTheSettingsAfterAReset) {
    ASSERT_EQ(style(2)->fontSize(), 18);
    table.settings = {{"Styles/DrawStyles", "30"},
                      {"DrawStyle 0/Font", "Serif,12"},
                      {"DrawStyle 2/Font", ",,1,258"}};
    // Still the built-in size, since the settings take effect at the reset.
    EXPECT_EQ(style(2)->fontSize(), 18);

    table.resetStyle();
    // Sections count from zero and styles from one, so `DrawStyle 0` sets style 1 and `DrawStyle
    // 2` sets style 3. The empty parts of the latter fall back to the usual name and size 18, and
    // 258 is cut to a byte, 258 - 256 = 2.
    EXPECT_EQ(fontOf(1), "Serif,12,0,0");
    EXPECT_EQ(fontOf(2), "Bitstream Vera Sans,12,0,0");
    EXPECT_EQ(fontOf(3), "Bitstream Vera Sans,18,1,2");
    // Style 30 exists because the count was raised to 30; its type 7 is the answer of
    // `getDefaultCharSet`.
    EXPECT_EQ(fontOf(30), "Bitstream Vera Sans,12,0,7");

    // Takes a range of section numbers: 1 to 2 reaches styles 2 and 3. Only the size is replaced,
    // so style 3 keeps its flag 1 and type 2.
    table.setFontSizeInIni(20, 1, 2);
    table.setFontNameInIni("Mono", 2, 2);
    table.resetStyle();
    EXPECT_EQ(fontOf(2), "Bitstream Vera Sans,20,0,0");
    EXPECT_EQ(fontOf(3), "Mono,20,1,2");
}

TEST_F(DrawStyles, NameAndInvertTheirColors) {
    const std::pair<const char*, int> names[] = {{"anchor3", 11},    {"MARKER7", 71},
                                                 {"SeenAnchor", 40}, {"Marker9", 1},
                                                 {"Anchor-1", 1},    {"", 1}};
    // Case doesn't matter, and the digit is added to a base for the name: `anchor3` gives 8 + 3,
    // `MARKER7` gives 64 + 7, `SeenAnchor` without a digit gives 40. A 9, a minus sign or an empty
    // name gives 1.
    for (const auto& [name, index] : names)
        EXPECT_EQ(StyleBase::readColorID(name), index) << name;

    const StyleBase& gray = *style(5);
    EXPECT_EQ(gray.getColorID({5}), 5);
    // A third value of 4 replaces the style's own color by 8 + 4. With the fourth value set, that
    // color moves to the brush and the text takes color 0; at -1 the style's own color 5 moves
    // there instead.
    EXPECT_EQ(gray.getColorID({5, 0, 4}), 12);
    EXPECT_EQ(gray.getColorID({5, 0, 4, true}), 0);
    EXPECT_EQ(gray.getBrushColorID({5, 0, 4, true}), 12);
    EXPECT_EQ(gray.getBrushColorID({5, 0, -1, true}), 5);
}

TEST_F(DrawStyles, FillADocumentsColors) {
    CanvasGenerator colors;
    // Remembered to show that the fill leaves an index without a listed color as it was.
    const GUIColor unlisted = colors.getColor(16);
    StyleTable::initCanvasColors(colors);
    EXPECT_EQ(colors.getColor(8), GUIColor(0, 0, 128));
    EXPECT_EQ(colors.getColor(88), GUIColor(192, 192, 255));
    EXPECT_EQ(colors.getColor(83), GUIColor(0, 255, 255));
    EXPECT_EQ(colors.getColor(144), GUIColor(255, 255, 0));
    EXPECT_EQ(colors.getColor(16), unlisted);

    table.settings = {{"Color/Color2", "0x10,010,257"}, {"Color/Color1", "9,9"}};
    table.initCanvasColorsOld(colors);
    // The parts are read as hex, octal and decimal, and 257 is cut to 1. The entry with only two
    // parts gives way to the system color, (1, 2, 1) for index 1.
    EXPECT_EQ(colors.getColor(2), GUIColor(16, 8, 1));
    EXPECT_EQ(colors.getColor(1), GUIColor(1, 2, 1));
}

/// What a canvas that decodes its texts shows for them.
std::u16string shown(std::u16string_view text) {
    support::MarkupPage entry(support::bookText(text));
    FixedCanvas canvas;
    entry.layOut(canvas, 10000);
    entry.page().draw(canvas, {}, {0, 10000, -1000, 1000});
    std::u16string result;
    for (const auto& drawn : canvas.texts)
        result += unicodeOf(drawn.style.drawStyle, drawn.text);
    return result;
}

TEST(SpecialCharacters, ComeBackFromTheParser) {
    support::TestFactory factory;
    factory.russianText = true;
    for (const std::u16string_view same :
         {u"äÿ", u"[ˈʃə]", u"αΩ-ς ϑφ", u"†€™→∑⊂─■☺✓ẞ", u"Жёп", u"ƒœŒ"}) {
        EXPECT_EQ(shown(same), same);
    }
    EXPECT_EQ(shown(u"ć"), u"c\u0301");
    EXPECT_EQ(shown(u"\u25FE\u020E\u0211"), u"–λæ");
    // Style 23 is the Symbol font, so byte 0xAD is decoded by that font's table and not as
    // Latin-1.
    EXPECT_EQ(unicodeOf(23, 0xAD), u'↑');
}

TEST(SpecialCharacters, KeepTheirMarks) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        // Greek with tonos and dialytika, as the editor stores it and with combining marks.
        {u"Ελλάδα", u"Ελλα\u0301δα"},
        {u"Ελλα\u0301δα", u"Ελλα\u0301δα"},
        {u"ΆΏύ", u"Α\u0301Ω\u0301υ\u0301"},
        {u"ϊΫΐΰ", u"ι\u0308Υ\u0308ι\u0308\u0301υ\u0308\u0301"},
        {u"ϓϔ", u"ϒ\u0301ϒ\u0308"},
        // The upsilon with hook shares its key in the Greek font with psi.
        {u"ϒΨ", u"ϒΨ"},
        // Latin beyond Latin-1, with marks one above the other.
        {u"őřǘ", u"o\u030Br\u030Cu\u0308\u0301"},
        {u"ạấ", u"ạấ"},
        {u"â\u0301a\u0323\u0302", u"â\u0301a\u0323\u0302"},
    };
    for (const auto& [text, drawn] : cases) {
        EXPECT_EQ(shown(text), drawn);
    }

    // The mark stands over its letter, not beside it.
    support::MarkupPage entry(support::bookText(u"ά"));
    FixedCanvas canvas;
    entry.layOut(canvas, 1000);
    entry.page().draw(canvas, {}, {0, 1000, -1000, 1000});
    ASSERT_EQ(canvas.texts.size(), 2U);
    EXPECT_EQ(canvas.texts[0].point, canvas.texts[1].point);
}

TEST(SpecialCharacters, SurviveEveryPagedFont) {
    for (int code = 0x500; code <= 0x4015; ++code) {
        const FontChar character = baseCharOfCode(code);
        // Base styles count from zero but draw styles from one, hence the 1 added.
        const int drawStyle = fontStyleAttrs(character.font).displayBaseStyle.value + 1;
        // Assertions, so that the first bad code ends the loop instead of each of 15126 codes
        // reporting its own failure.
        ASSERT_TRUE(isSpecialDrawStyle(drawStyle));
        ASSERT_EQ(unicodeOf(drawStyle, character.byte), realCharacter(code)) << code;
    }
}

}  // namespace
