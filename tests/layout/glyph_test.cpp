/*
 * Checks how single glyphs are measured, hit and painted, and how the canvas fills its background.
 * The fixed canvas makes a plain character 10 wide, reaching from 16 above the baseline to 4 below
 * it, and records the texts, lines, fills and tiles it is asked to draw. Rectangles are written as
 * left, right, top, bottom. Since the records pile up, a test that draws repeatedly clears the
 * canvas in between.
 */
#include <gmock/gmock.h>

#include "handbuiltpage.h"
#include "view/drawing/canvasgenerator.h"
#include "view/glyphs/scripttextglyph.h"
#include "view/glyphs/specialtext.h"

namespace {

using testing::_;
using testing::ElementsAre;
using testing::Field;
using testing::FieldsAre;

class Glyph : public HandBuiltPage {
protected:
    // The anchor type is set first, so that the further change can add to it or override it.
    StyleTree* anchored(
        int type, const StyleChange& more = [](StyleAttrs&) {}) {
        return styled([&](StyleAttrs& attrs) {
            attrs.anchorLayers.anchorType = type;
            more(attrs);
        });
    }
};

auto filled(const GUIRect& rect, int drawStyle) {
    return FieldsAre(rect, Field(&GUIStyle::drawStyle, drawStyle));
}

// The drawn width leaves out blanks at the end of the range, while getRectangle includes them. A
// hyphen widens the range only when it ends inside the text right after a letter: "ab " up to 2
// measures 20 + 10. An end behind the text is cut back to its length, and a reversed range is
// empty.
TEST_F(Glyph, MeasuresRangesWithAndWithoutTheirBlanks) {
    const struct {
        const char* text;
        int from, to;
        bool hyphen;
        int drawn, withBlanks;
    } cases[] = {
        {"ab ", 0, 3, false, 20, 30},  {"ab ", 0, 3, true, 20, 30},   {"ab ", 0, 2, true, 30, 30},
        {"ab  ", 0, 9, false, 20, 40}, {"abc ", 1, 4, false, 30, 30}, {"a bc", 0, 2, false, 10, 20},
        {"  ", 0, 2, false, 0, 20},    {"ab", 2, 1, true, 0, 0},
    };
    for (const auto& [text, from, to, hyphen, drawn, withBlanks] : cases) {
        SCOPED_TRACE(testing::Message() << '"' << text << "\" " << from << ' ' << to);
        TextGUIGlyph glyph(&plain, NO_OVERLAYBIT, text);
        EXPECT_EQ(glyph.getDrawRectangle(canvas, from, to, hyphen), (GUIRect{0, drawn, -16, 4}));
        EXPECT_EQ(glyph.getRectangle(canvas, from, to, hyphen).right, withBlanks);
    }
}

// The middle of a character still belongs to its left boundary: x = 5 gives 0 and x = 6 gives 1. A
// point behind the text gives -1 and leaves in point.x what exceeds the width, so 45 becomes 45 -
// 40 = 5.
TEST_F(Glyph, FindsTheNearerBoundary) {
    TextGUIGlyph glyph(&plain, NO_OVERLAYBIT, "abcd");
    const struct {
        int x, start, index, rest;
    } cases[] = {{-3, 1, 1, -3},  {5, 0, 0, 5},   {6, 0, 1, 6}, {26, 0, 3, 26},
                 {31, 0, -1, -9}, {45, 0, -1, 5}, {6, 2, 3, 6}};
    for (const auto& [x, start, index, rest] : cases) {
        GUIPoint point{x, 0};
        EXPECT_EQ(glyph.pointToIndex(point, canvas, start), index) << x;
        EXPECT_EQ(point.x, rest) << x;
    }
}

// The middle of a plain line is (-16 + 4) / 2 = -6. At 70 percent a script reaches from -11 to 2,
// so the raised one stands at -8 with its bottom at -6, and the lowered one at 5 with its top at
// -6. Together they stretch the line from -19 to 7. Each small digit is 7 wide, hence the 3 at 10
// + 14 = 24.
TEST_F(Glyph, ScriptsStandOnOrHangFromTheMiddleOfTheLine) {
    openParagraph();
    open<WordAtom>();
    chunk("x");
    chunk("22", flagged(BitField8Attr::kSuperscript));
    chunk("3", flagged(BitField8Attr::kSubscript));

    EXPECT_EQ(layout(100), (GUIRect{0, 31, -19, 7}));
    EXPECT_EQ(draw(), "x@0,0 22@10,-8 3@24,5");
    EXPECT_EQ(canvas.texts[1].style.scale, 70);
}

// The anchor type serves as color index for text and fill, and the underline does not take the red
// of the style. With the options switched off, the index is -1, the selection is painted through
// the selected flag and the underline disappears.
TEST_F(Glyph, AnAnchorColorsAndUnderlinesAsTheCanvasAllows) {
    const auto red = [](StyleAttrs& attrs) { attrs.color = ColorAttr::rgb(255, 0, 0); };
    TextGUIGlyph glyph(anchored(3, red), NO_OVERLAYBIT, "ab");
    // Draws only the "a" with a hyphen, 20 wide, but the underline and the fill span the whole
    // rectangle up to 25.
    const auto drawGlyph = [&] {
        canvas.clear();
        glyph.draw(canvas, {100, 50}, {0, 25, -16, 4}, 0, 1, true);
    };

    drawGlyph();
    EXPECT_EQ(canvas.placedTexts(), "a-@100,50");
    EXPECT_EQ(canvas.texts[0].style.colorIndex, 3);
    EXPECT_THAT(canvas.lines, ElementsAre(FieldsAre(GUIPoint{100, 52}, GUIPoint{125, 52},
                                                    Field(&GUIStyle::color, GUIColor()))));

    glyph.addAttrs(SELECTED_OVERLAYATTRS);
    drawGlyph();
    EXPECT_THAT(canvas.fills,
                ElementsAre(FieldsAre(GUIRect{100, 125, 34, 54}, Field(&GUIStyle::colorIndex, 3))));

    canvas.setOptions(0);
    drawGlyph();
    EXPECT_EQ(canvas.texts[0].style.colorIndex, -1);
    EXPECT_TRUE(canvas.fills.at(0).style.selected);
    EXPECT_TRUE(canvas.lines.empty());
}

// The height of the line comes from the text, 50 - 6 = 44, and not from the taller rectangle,
// whose middle lies at -13. Its two ends do come from the rectangle.
TEST_F(Glyph, StrikesThroughTheMiddle) {
    TextGUIGlyph(flagged(BitField8Attr::kStrikeThrough), NO_OVERLAYBIT, "ab")
        .draw(canvas, {100, 50}, {-5, 20, -30, 4}, 0, 2, false);
    EXPECT_THAT(canvas.lines, ElementsAre(FieldsAre(GUIPoint{95, 44}, GUIPoint{120, 44}, _)));
}

TEST_F(Glyph, MarkersAndAFoundPlaceShareTheBackground) {
    const StyleTree* marked = styled([](StyleAttrs& attrs) {
        attrs.anchorLayers.addLayer(2);
        attrs.anchorLayers.addLayer(56);
    });
    // Two markers and the found place share a height of 10 in three strips. The division gives 3
    // each, and the last strip takes the remainder.
    GUIGlyph::drawBackground(canvas, {5, 10}, {0, 20, -10, 0}, *marked, FOUND_OVERLAYBIT);
    EXPECT_THAT(canvas.fills, ElementsAre(filled({5, 25, 0, 3}, ~2), filled({5, 25, 3, 6}, ~56),
                                          filled({5, 25, 6, 10}, ~63)));

    canvas.clear();
    canvas.setOptions(0);
    // Without the options a single fill covers the whole height, and the found place wins over the
    // markers.
    GUIGlyph::drawBackground(canvas, {5, 10}, {0, 20, -10, 0}, *marked, FOUND_OVERLAYBIT);
    GUIGlyph::drawBackground(canvas, {5, 10}, {0, 20, -10, 0}, *marked, NO_OVERLAYBIT);
    EXPECT_THAT(canvas.fills, ElementsAre(filled({5, 25, 0, 10}, ~63), filled({5, 25, 0, 10}, 9)));
}

TEST(Canvas, TilesALoadedBackgroundPictureAndFillsOtherwise) {
    const auto image = makeRef<FixedImage>(10, 8);
    CanvasGenerator generator;
    generator.setBackgroundImage(image);
    FixedCanvas canvas;
    canvas.setGenerator(&generator);

    // The picture repeats every 10 by 8 from the origin (-4, 0). The left edge 3 lies 7 into a
    // tile, so a strip of 3 comes first and one of 9 follows. The top edge -2 lies 6 into a tile,
    // which leaves 2 rows before the next tile starts at 0.
    canvas.drawBackGround({3, 15, -2, 1}, {-4, 0});
    EXPECT_THAT(canvas.tiles, ElementsAre(FieldsAre(GUIRect{7, 10, 6, 8}, GUIPoint{3, -2}),
                                          FieldsAre(GUIRect{0, 9, 6, 8}, GUIPoint{6, -2}),
                                          FieldsAre(GUIRect{7, 10, 0, 1}, GUIPoint{3, 0}),
                                          FieldsAre(GUIRect{0, 9, 0, 1}, GUIPoint{6, 0})));

    // The canvas and the shared image keep their state between the calls, so each expectation
    // below builds on the changes made before it.
    const auto fillsAndTiles = [&] {
        canvas.clear();
        canvas.drawBackGround({0, 5, 0, 5});
        return std::pair<int, int>(canvas.fills.size(), canvas.tiles.size());
    };
    // A loaded picture without extent cannot be tiled, so the area is filled instead.
    image->size = {0, 0};
    EXPECT_EQ(fillsAndTiles(), std::pair(1, 0));
    canvas.enableBackGround(false);
    EXPECT_EQ(fillsAndTiles(), std::pair(0, 0));
    image->setLoaded(false);
    EXPECT_EQ(fillsAndTiles(), std::pair(1, 0));
    canvas.setSuppressBackground(true);
    EXPECT_EQ(fillsAndTiles(), std::pair(0, 0));
}

TEST(SpecialText, MapsBothHalvesOfTheSymbolRange) {
    EXPECT_THAT((std::vector<int>{mapSpecialText(208), mapSpecialText(207), mapSpecialText(79)}),
                ElementsAre(177, 127, 255));
}

}  // namespace
