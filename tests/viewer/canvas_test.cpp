/*
 * Checks how text, lines, fills, labels and pictures come out on a canvas, by painting into small
 * in-memory images and then counting pixels of an exact colour or comparing whole images. The
 * fixture lends its canvas a painter for the length of one drawing callback, so measuring outside
 * that callback runs without one. Tests that depend on settings write profile entries first and
 * then call DisplaySetup::reloadStyles, because the styles are looked up afterwards. The global
 * text sizes are shared by the whole process, so tests that change them put them back.
 */
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QScopedValueRollback>

#include "config/options/optionsmarker.h"
#include "config/settings/profile.h"
#include "displayfixture.h"
#include "viewer/drawing/accents.h"
#include "viewer/drawing/kvblabeldrawer.h"
#include "viewer/drawing/typeface.h"
#include "viewer/images/kvbimage.h"
#include "viewer/images/qtimages.h"

namespace {

/// A font of the family "Blocky" in bitmaps of one size, in the text form of such fonts: a blank
/// and a block for "A".
QByteArray bitmapFont(int pixels) {
    // The placeholders are %1 for the height in pixels, %2 and %3 for the parts above and below
    // the baseline, and %4 and %5 for the bitmap rows of the blank and of the block. Both glyphs
    // advance by 6 pixels whatever the height.
    constexpr char kFont[] = R"(STARTFONT 2.1
FONT -tolvane-blocky-medium-r-normal--%1-0-75-75-c-60-iso10646-1
SIZE %1 75 75
FONTBOUNDINGBOX 6 %1 0 -%3
STARTPROPERTIES 5
FAMILY_NAME "Blocky"
FONT_ASCENT %2
FONT_DESCENT %3
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
STARTCHAR space
ENCODING 32
SWIDTH 500 0
DWIDTH 6 0
BBX 6 %1 0 -%3
BITMAP
%4ENDCHAR
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 6 0
BBX 6 %1 0 -%3
BITMAP
%5ENDCHAR
ENDFONT
)";
    // Integer division, with the ascent taking the remainder so that both always add up to the
    // height: 14 pixels give a descent of 3 and an ascent of 11.
    const int descent = pixels / 4;
    // A row of 6 pixels is padded to one byte, written as two hex digits, so F0 sets the left four
    // pixels. The number of rows must equal the box height, and every row brings its own line
    // break, which puts ENDCHAR on a line of its own.
    return QString(kFont)
        .arg(pixels)
        .arg(pixels - descent)
        .arg(descent)
        .arg(QString("00\n").repeated(pixels), QString("F0\n").repeated(pixels))
        .toLatin1();
}

/// Fonts that the program finds beside the system's while this lives.
class ApplicationFonts {
public:
    // Qt answers -1 for data it cannot take as a font. That value is kept among the ids, so a
    // failure shows up in loaded() and not here.
    explicit ApplicationFonts(const std::vector<QByteArray>& fonts) {
        for (const QByteArray& font : fonts)
            ids_.push_back(QFontDatabase::addApplicationFontFromData(font));
    }
    // A copy would remove the same font ids a second time, and while the other object still counts
    // on them.
    ApplicationFonts(const ApplicationFonts&) = delete;
    ApplicationFonts& operator=(const ApplicationFonts&) = delete;
    ~ApplicationFonts() {
        for (const int id : ids_)
            QFontDatabase::removeApplicationFont(id);
    }

    // True for an empty list as well, since no id is -1 then.
    bool loaded() const { return !std::ranges::count(ids_, -1); }

private:
    std::vector<int> ids_;
};

// Runs the callback on a fresh image of fixed size and format, so that two results can be compared
// directly. The yellow ground differs from the colours that the tests count, so untouched pixels
// never add to a count.
QImage painted(const std::function<void(QPainter&)>& paint) {
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Gives each test a canvas with the standard colours. The canvas receives the address of colors,
// which is declared before it and therefore outlives it on destruction.
class Canvas : public DisplayFixture {
protected:
    Canvas() {
        KVBStyle::initCanvasColors(colors);
        canvas.setGenerator(&colors);
    }

    // The painter lives only inside painted(), so the canvas is given a null painter again before
    // it goes away; otherwise the canvas would be left with a dangling pointer.
    QImage drawn(const std::function<void()>& draw) {
        return painted([&](QPainter& painter) {
            canvas.setPainter(&painter);
            draw();
            canvas.setPainter(nullptr);
        });
    }

    CanvasGenerator colors;
    KVBCanvas canvas;
};

TEST_F(Canvas, MeasuresWithoutAPainter) {
    const GUIRect blank = canvas.getTextRect(" ", {});
    EXPECT_GT(blank.right, 0);
    // An empty text has no width but keeps the vertical extent of a blank.
    EXPECT_EQ(canvas.getTextRect({}, {}), (GUIRect{0, 0, blank.top, blank.bottom}));
    // Blanks are measured as a multiple of one blank's width, and their height is the text height
    // times 100/105 in whole numbers: a text 21 high gives 20.
    EXPECT_EQ(canvas.getSpaceRect(3, {}),
              (GUIRect{0, 3 * blank.right, blank.top, blank.top + blank.height() * 100 / 105}));
    // With no blanks even the height is zero, unlike the empty text above.
    EXPECT_EQ(canvas.getSpaceRect(0, {}), (GUIRect{0, 0, 0, 0}));
    // Without a painter drawing reports false, while measuring still works.
    EXPECT_FALSE(canvas.drawText({}, "x", {}));
}

// Pairs such as "AV" and "To" invite kerning and "ffi" a ligature. Either would shift or join
// letters in the whole run but not across a split, so equality at every split demands that widths
// simply add up. Both parts are non-empty at each split.
TEST_F(Canvas, DrawsASplitRunLikeTheWholeOne) {
    const std::string_view text = "AVATAR Toffifee";
    const QImage whole = drawn([&] { canvas.drawText({0, 25}, text, {}); });
    for (std::size_t split = 1; split < text.size(); ++split) {
        const QImage parts = drawn([&] {
            canvas.drawText({0, 25}, text.substr(0, split), {});
            // The second part starts at the measured right edge of the first, which ties
            // getTextRect to what drawText really covers.
            canvas.drawText({canvas.getTextRect(text.substr(0, split), {}).right, 25},
                            text.substr(split), {});
        });
        EXPECT_TRUE(parts == whole) << split;
    }
}

TEST_F(Canvas, ChoosesTheColourOfTextAndOfFills) {
    const GUIColor red(255, 0, 0);
    // A colour normally applies to the text and leaves the fill white; selection swaps the two. A
    // colour index wins over an explicit colour, so the fourth case fills with (0, 0, 128) despite
    // the red. The background style uses one colour for both, white unless another is given.
    const struct {
        GUIStyle style;
        QColor text;
        QColor fill;
    } cases[] = {
        {{.color = red}, Qt::red, Qt::white},
        {{.selected = true, .color = red}, Qt::white, Qt::red},
        {{.colorIndex = 0}, {0, 0, 128}, Qt::white},
        {{.colorIndex = 0, .selected = true, .color = red}, Qt::white, {0, 0, 128}},
        {{.drawStyle = GUIStyle::kBackgroundStyle}, Qt::white, Qt::white},
        {{.drawStyle = GUIStyle::kBackgroundStyle, .color = red}, Qt::red, Qt::red},
    };
    for (auto c : cases) {
        // Letters three times as large have strokes with enough solid pixels of the exact colour,
        // apart from the blended edges.
        c.style.scale = 300;
        EXPECT_GT(countPixels(drawn([&] { canvas.drawText({0, 39}, "H", c.style); }), c.text), 50);
        // The rectangle is given as left, right, top, bottom with the far edges excluded: columns
        // 1 to 3 and rows 1 to 2 make 6 pixels, unaffected by the scale.
        EXPECT_EQ(countPixels(drawn([&] { canvas.drawRect({1, 4, 1, 3}, c.style); }), c.fill), 6);
    }
}

TEST_F(Canvas, ALineShowsOnTheSelection) {
    const auto line = [&](const GUIStyle& style) {
        return drawn([&] { canvas.drawLine({1, 1}, {9, 1}, style); });
    };
    // Both end points belong to the line, so x from 1 to 9 gives 9 pixels.
    EXPECT_EQ(countPixels(line({}), Qt::black), 9);
    EXPECT_EQ(countPixels(line({.selected = true}), Qt::white), 9);
}

TEST_F(Canvas, FallsBackOnTheFirstStyle) {
    const GUIStyle missing{.drawStyle = 6};
    // Style 6 lies beyond a count of 2, and a negative count has to be survived too. Both must
    // measure and fill as the default style does.
    for (const int count : {2, -1}) {
        writeProfileInt("Styles", "DrawStyles", count);
        DisplaySetup::reloadStyles();
        EXPECT_EQ(canvas.getTextRect("Haus", missing), canvas.getTextRect("Haus", {}));
        EXPECT_EQ(countPixels(drawn([&] {
                                  canvas.drawRect({0, 2, 0, 2}, missing);
                              }),
                              Qt::white),
                  4);
    }
}

TEST_F(Canvas, ScalesFonts) {
    writeProfileString("DrawStyle 0", "Font", "Serif, 14");
    DisplaySetup::reloadStyles();
    // The scale is a percentage of the 14 pixels set above, and 0 counts as 100: 14 * 150 / 100 =
    // 21. With the global size on, the result is also multiplied by original over current, 14 *
    // 100 / 200 = 7, unless the current size is 0.
    const struct {
        std::uint16_t scale;
        bool global;
        int currentSize;
        int pixels;
    } cases[] = {{100, false, 200, 14},
                 {150, false, 200, 21},
                 {0, false, 200, 14},
                 {100, true, 200, 7},
                 {100, true, 0, 14}};

    const std::pair sizes{globalOrigTextSize, globalCurrentTextSize};
    for (const auto& c : cases) {
        useGlobalTextSize = c.global;
        globalOrigTextSize = 100;
        globalCurrentTextSize = c.currentSize;
        EXPECT_EQ(KVBStyle::getKVBStyle({})
                      .typeface({.scale = c.scale}, Medium::Screen)
                      .font()
                      .pixelSize(),
                  c.pixels);
    }
    // The checks in the loop are EXPECT and not ASSERT, since a fatal failure would return before
    // the globals are put back.
    useGlobalTextSize = false;
    std::tie(globalOrigTextSize, globalCurrentTextSize) = sizes;
}

TEST_F(Canvas, TakesTheFontThatAnAliasOfTheSystemStandsFor) {
    for (const char* name : {"Serif", "Monospace", "DejaVu Serif"}) {
        writeProfileString("DrawStyle 0", "Font", std::string(name) + ", 14");
        DisplaySetup::reloadStyles();
        const QFont font = KVBStyle::getKVBStyle({}).getFont({});
        // The family behind an alias depends on the machine, so the expectation is what Qt itself
        // resolves for the bare name and not a fixed family.
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(QFont(name)).family()) << name;
    }
}

TEST_F(Canvas, TakesTheFontThatTheUserPrefersForAnAlias) {
    // As a user's own font configuration says it. The family has neither bold nor italic faces,
    // so the font system makes them up.
    constexpr char kPreference[] = R"(<?xml version="1.0"?>
<fontconfig><match><test name="family"><string>monospace</string></test>
<edit name="family" mode="prepend_first" binding="strong"><string>Blocky</string></edit>
</match></fontconfig>)";
    // The rule enters the process's current configuration before the styles are reloaded, so that
    // their fonts are looked up with it in force.
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
        FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kPreference), FcTrue));
    const ApplicationFonts blocky({bitmapFont(14)});
    ASSERT_TRUE(blocky.loaded());
    writeProfileString("DrawStyle 0", "Font", "Monospace, 14");
    DisplaySetup::reloadStyles();
    for (const int flags : {0, GUIStyle::kBold | GUIStyle::kItalic}) {
        const GUIStyle style{.displayFlags = static_cast<std::uint8_t>(flags)};
        EXPECT_EQ(QFontInfo(KVBStyle::getKVBStyle(style).getFont(style)).family(), "Blocky")
            << flags;
    }
}

TEST_F(Canvas, LabelsKeepTheirHeightInsideAndOutsideOfLists) {
    // Inside a list the global sizes would shrink a font by 18 / 36, to half. The label has to
    // make up for that, so that size 15 comes out about 16 high in both places.
    const QScopedValueRollback original(globalOrigTextSize, 18);
    const QScopedValueRollback current(globalCurrentTextSize, 36);
    KVBLabelDrawer row;
    KVBLabelDrawer tooltip;
    const auto heightOf = [](KVBLabelDrawer& label, const char* styleName, bool inList) {
        // The flag must hold for the measuring as well as for setting the font, hence one guard
        // over the whole lambda.
        const QScopedValueRollback listSize(useGlobalTextSize, inList);
        label.setFontSize(15, styleName);
        label.setDisplayText("Haus");
        return label.getNeededRect().height();
    };
    EXPECT_NEAR(heightOf(row, "ListboxItem15", true), 16, 2);
    EXPECT_NEAR(heightOf(tooltip, "ToolTipText", false), 16, 2);
}

TEST_F(Canvas, MeasuresEachCharacterAsATextOfItsOwn) {
    // Letters, punctuation and symbols of dictionaries, then what a text treats apart: tab, soft
    // hyphen, controls, a combining mark, a line separator, private use, the object replacement
    // character and letters that no font here has.
    const std::u16string characters =
        u"aZ\u00e4\u00df\u00e9\u0142\u01c6\u0259\u02d0\u03b2\u0436 .,;\u2013\u2014\u201e\u201c"
        u"\u2026\u20ac\u00a7\u0009\u00ad\u0007\u0085\u0301\u2028\ue000\ufffc\u0929\u4e2d";
    for (const bool bold : {false, true}) {
        QFont font("Bitstream Vera Sans");
        font.setPixelSize(18);
        font.setBold(bold);
        for (const Medium medium : {Medium::Screen, Medium::Paper}) {
            Typeface typeface(font, medium);
            // The metrics come from the typeface's own font, so both sides measure the same font
            // for either medium. The advances must match exactly, not just nearly.
            const QFontMetricsF asText(typeface.font());
            for (const char16_t character : characters) {
                EXPECT_EQ(typeface.advance(character),
                          asText.horizontalAdvance(QString(QChar(character))))
                    << std::hex << int(character);
            }
        }
    }
}

TEST_F(Canvas, FindsTheHeightOfABlankWithoutPreparingEachSize) {
    // A family of bitmaps in two sizes, each a face of its own: the font system takes the face
    // nearest to the size asked for, which at 12 pixels is the small one.
    const ApplicationFonts blocky({bitmapFont(8), bitmapFont(24)});
    ASSERT_TRUE(blocky.loaded());
    std::vector<GUIStyle> styles;
    // Two styles, nine scales and four flag sets make 72 combinations. With a font of 12 pixels
    // the scales run from 0.12 to 240 pixels, and cross from the small bitmap face to the large
    // one between 117 (about 14 pixels) and 150 (18 pixels).
    for (const std::int16_t drawStyle : {0, 2}) {
        for (const std::uint16_t scale : {1, 9, 50, 83, 100, 117, 150, 333, 2000}) {
            // The unary plus promotes the flags to int, since all elements of the braced list must
            // have one type.
            for (const int flags :
                 {0, +GUIStyle::kBold, +GUIStyle::kItalic, GUIStyle::kBold | GUIStyle::kItalic}) {
                styles.push_back({.drawStyle = drawStyle,
                                  .displayFlags = static_cast<std::uint8_t>(flags),
                                  .scale = scale});
            }
        }
    }
    for (const char* font : {"", "Blocky,12"}) {
        for (const char* section : {"DrawStyle 0", "DrawStyle 2"})
            writeProfileString(section, "Font", font);
        DisplaySetup::reloadStyles();
        // All heights are asked for first, while only the styles' own sizes are prepared; the
        // boxes then prepare every size.
        KVBCanvas screen(Medium::Screen);
        KVBCanvas paper(Medium::Paper);
        std::vector<std::pair<int, int>> heights;
        for (const GUIStyle& style : styles)
            heights.emplace_back(screen.getBlankHeight(style), paper.getBlankHeight(style));
        // The heights were stored in the order of the styles, so one index serves both lists.
        for (std::size_t index = 0; index < styles.size(); ++index) {
            const GUIStyle& style = styles[index];
            EXPECT_EQ(heights[index].first, screen.getSpaceRect(1, style).height())
                << font << ' ' << style.drawStyle << ' ' << style.scale << ' '
                << int(style.displayFlags);
            EXPECT_EQ(heights[index].second, paper.getSpaceRect(1, style).height())
                << font << ' ' << style.drawStyle << ' ' << style.scale << ' '
                << int(style.displayFlags);
        }
    }
}

TEST(Accents, JoinTheirLetter) {
    EXPECT_EQ(composeAccented(u"c", u"\u030C"), "č");
    // Several marks are joined in turn: the diaeresis and then the macron.
    EXPECT_EQ(composeAccented(u"U", u"\u0308\u0304"), "Ǖ");
    // Unicode defines no decomposition of Ł or Đ into letter and overlay, so ordinary
    // normalization would leave these pairs apart; they need treatment of their own.
    EXPECT_EQ(composeAccented(u"L", u"\u0337"), "Ł");
    EXPECT_EQ(composeAccented(u"D", u"\u0335"), "Đ");
    // The overlay gives Ø first, which then combines with the acute.
    EXPECT_EQ(composeAccented(u"O", u"\u0338\u0301"), "Ǿ");
    // No single character exists for this pair, so the letter and its mark stay side by side.
    EXPECT_EQ(composeAccented(u"x", u"\u0323"), "x\u0323");
}

TEST_F(Canvas, ALabelShowsSpecialCharactersAsQtWould) {
    const QString text = "ʃəαΩ→≤♂€čŁœǕ–";
    KVBLabelDrawer label;
    const int lineHeight = canvas.getSpaceRect(1, {}).height();
    label.setFontSize(lineHeight, "ToolTipText");
    label.setBkColor({}, true);
    label.setUTFDisplayText(support::bookText(text.toStdU16String()));
    // The needed rectangle is measured from the baseline, so its top is negative; negated, it is
    // where the baseline falls when the label is drawn at 0.
    const int baseline = -label.getNeededRect().top;

    const QImage ours = painted([&](QPainter& painter) {
        label.startWithPainter(&painter);
        label.draw(0, 0);
    });
    const QImage qts = painted([&](QPainter& painter) {
        painter.setFont(KVBStyle::getKVBStyle({}).typeface({}, Medium::Screen).font());
        painter.drawText(0, baseline, text);
    });
    EXPECT_TRUE(ours == qts);
}

TEST_F(Canvas, LeavesOutTheBackgroundOfAnIndexedPictureOnly) {
    QImage indexed(4, 1, QImage::Format_Indexed8);
    // The row becomes blue, blue, red, blue: three pixels of the background colour and one that
    // must survive in every case.
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    indexed.setPixel(2, 0, 0);
    const struct {
        QImage picture;
        const char* params;
        int bluePixels;
    } cases[] = {{indexed, "T", 0},
                 {indexed, "t", 3},
                 {indexed.convertToFormat(QImage::Format_RGB32), "T", 3}};

    for (const auto& c : cases) {
        const RefPtr<GUIImage> image = GUIImage::newInstance();
        image->reload(encoded(c.picture), c.params);
        // Data that is no picture still yields true and leaves the earlier picture in place, as
        // the pixel counts below confirm.
        EXPECT_TRUE(image->reload("no picture", c.params));
        const QImage result = drawn([&] { canvas.drawPicture({5, 5}, {100, 100}, *image, {}); });
        EXPECT_EQ(countPixels(result, Qt::blue), c.bluePixels);
        // A single red pixel also shows that the picture is drawn at its own size.
        EXPECT_EQ(countPixels(result, Qt::red), 1);
        // The background is left out in drawing only; the stored picture keeps its blue pixel. The
        // cast relies on newInstance making a KVBImage.
        EXPECT_EQ(static_cast<KVBImage&>(*image).picture().pixel(0, 0), qRgb(0, 0, 255));
    }
}

TEST_F(Canvas, TellsAPicturesSizeFromItsHeaderAlone) {
    const auto saved = [](const char* format, QSize size = {300, 2}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QBuffer buffer;
        picture.save(&buffer, format);
        return buffer.data().toStdString();
    };
    const struct {
        std::string data;
        GUISize size;
    } cases[] = {{saved("PNG"), {300, 2}},
                 {saved("JPEG"), {300, 2}},
                 {saved("BMP"), {300, 2}},
                 // The first kilobyte of a large picture: its header, and no pixels.
                 {saved("JPEG", {3000, 2000}).substr(0, 1000), {3000, 2000}},
                 {"no picture", {0, 0}},
                 {"", {0, 0}}};
    // The question goes to an image that holds no picture, so sizeOf works from the given data
    // alone. Unreadable or empty data gives 0 by 0.
    for (const auto& c : cases)
        EXPECT_EQ(KVBImage().sizeOf(c.data), c.size) << c.data.substr(0, 4);
}

TEST_F(Canvas, CountsWhatAPictureTakesByItsDepth) {
    const auto saved = [](QImage::Format kind, const char* format) {
        QImage picture(300, 2, kind);
        picture.fill(0);
        QBuffer buffer;
        picture.save(&buffer, format);
        return buffer.data().toStdString();
    };
    // Sizes are those of the decoded lines, not of the file: 300 pixels of one bit fill ten 32-bit
    // words, 40 bytes a line, while 300 bytes are already a multiple of four.
    const struct {
        std::string data;
        std::int64_t bytes;
    } cases[] = {{saved(QImage::Format_Indexed8, "BMP"), 300 * 2},
                 {saved(QImage::Format_Indexed8, "PNG"), 300 * 2},
                 // Each line of a picture of a bit a pixel is padded to 32 bits.
                 {saved(QImage::Format_Mono, "BMP"), 40 * 2},
                 {saved(QImage::Format_RGB32, "PNG"), 300 * 4 * 2},
                 {"no picture", 0}};
    for (const auto& c : cases) {
        // The figure told from the data beforehand must agree with the one counted after loading.
        EXPECT_EQ(KVBImage().bytesFor(c.data), c.bytes) << c.data.substr(0, 4);
        EXPECT_EQ(KVBImage(c.data).bytes(), c.bytes) << c.data.substr(0, 4);
    }
}

TEST_F(Canvas, PicturesAreLookedForInTheDataFoldersFirst) {
    // The width serves as a mark that tells which of the files was loaded.
    const auto put = [&](const std::string& name, int width) {
        QImage picture(width, 1, QImage::Format_RGB32);
        picture.fill(Qt::red);
        support::writeFile(dataDirectory + "/data/" + name, encoded(picture));
    };
    put("ressource/a.png", 1);
    put("bookicons/a.png", 2);
    put("bookicons/b.png", 3);

    QImage image;
    // The name a.png exists in both folders and the one in ressource wins; b.png is found in
    // bookicons because ressource lacks it.
    EXPECT_TRUE(loadImage("a.png", image) && image.width() == 1);
    EXPECT_TRUE(loadImage("b.png", image) && image.width() == 3);
    // A path starting with ":/" names a picture built into the program as a Qt resource.
    EXPECT_TRUE(loadImage(":/images/titleM.bmp", image));
    EXPECT_FALSE(loadImage("c.png", image));
    EXPECT_FALSE(loadImage(nullptr, image));
}

}  // namespace
