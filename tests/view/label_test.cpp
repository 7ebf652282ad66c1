/*
 * Draws labels and document items on a `FixedCanvas` and compares the words and their places.
 * `FixedLabel` fills in the hooks of `GUILabelDrawer`: it supplies a document bound to the test's
 * canvas, records filled rectangles and counts searches for a scale. At the normal size a
 * character is 10 wide, a line is 20 high and its baseline lies 16 below its top, which is where
 * the expected coordinates come from.
 */
#include <gmock/gmock.h>

#include "base/memory/deletestream.h"
#include "documentfixture.h"
#include "view/document/guilabeldrawer.h"
#include "view/document/multiatomdocument.h"

#ifdef __SANITIZE_ADDRESS__
// Declared by hand for the memory test further down, and present only in builds with the address
// sanitizer.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Holds the canvas by reference, so the canvas has to outlive the items.
class FixedItems : public MultiAtomDocument {
public:
    FixedItems(std::unique_ptr<AtomDocument> document, GUICanvas& canvas)
        : MultiAtomDocument(std::move(document)), canvas_(canvas) {}
    GUICanvas& canvas() override { return canvas_; }

private:
    GUICanvas& canvas_;
};

class FixedLabel : public GUILabelDrawer {
public:
    explicit FixedLabel(FixedCanvas& canvas) : canvas_(canvas) {
        setFontSize(FixedCanvas::kLineHeight, "ListboxItem");
    }

    /// Draws the label, and answers its words with their places.
    std::string drawn() {
        // Text and boxes left from an earlier drawing would otherwise appear in the answer.
        canvas_.clear();
        boxes.clear();
        draw();
        return canvas_.placedTexts();
    }

    std::vector<GUIRect> boxes;
    int scaleSearches = 0;

private:
    // The exchanges check that activation and deactivation alternate, so a nested or unmatched
    // call fails the test.
    void activatecanvas(MultiAtomDocument&) override { EXPECT_FALSE(std::exchange(active_, true)); }
    void deactivatecanvas(MultiAtomDocument&) override {
        EXPECT_TRUE(std::exchange(active_, false));
    }
    void fillRect(const GUIRect& rect, const GUIColor&) override { boxes.push_back(rect); }
    void initCanvasColors(UTFDocument&) override {}
    void invalidateRect(const GUIRect&, bool) override {}

    std::unique_ptr<MultiAtomDocument> allocateMultiAtomDocument(
        std::unique_ptr<UTFDocument> document) override {
        return std::make_unique<FixedItems>(std::move(document), canvas_);
    }

    int getOptimalScale(MultiAtomDocument& document, int height, int styleNumber) override {
        // The search measures text, so the canvas has to be active. The count shows whether a
        // scale found earlier is used again.
        EXPECT_TRUE(active_);
        ++scaleSearches;
        return GUILabelDrawer::getOptimalScale(document, height, styleNumber);
    }

    FixedCanvas& canvas_;
    bool active_ = false;
};

class Label : public DocumentFixture {
protected:
    // The canvas belongs to the base class, so it is there before the label and outlives it.
    FixedLabel label{canvas};
};

TEST_F(Label, DrawsItsTextInsideItsBorderUnlessClippedAway) {
    label.setDisplayText("a@b");
    label.setBorder(GUIColor(1, 2, 3), 2);
    // The order is left, right, top, bottom, measured from the start of the baseline. The top is
    // 16 for the text and 2 for the border, and the width is 30 for three characters, 2 on each
    // side and 1 more.
    EXPECT_EQ(label.getNeededRect(), (GUIRect{-2, 33, -18, 7}));
    label.setRect({100, 140, 200, 230});
    // The text begins inside the border, at 100 + 2, with its baseline at 200 + 2 + 16. The @ is
    // drawn as it stands, since this setter takes plain text and not markup.
    EXPECT_EQ(label.drawn(), "a@@102,218 b@122,218");
    // First the whole label is filled, then its four sides, each 2 thick.
    EXPECT_THAT(label.boxes, ElementsAre(GUIRect{100, 140, 200, 230}, GUIRect{100, 140, 200, 202},
                                         GUIRect{100, 140, 228, 230}, GUIRect{100, 102, 200, 230},
                                         GUIRect{138, 140, 200, 230}));

    label.boxes.clear();
    // The clip ends at 100, where the label begins. Touching is not overlapping, so nothing is
    // drawn.
    const GUIRect clip{0, 100, 0, 999};
    label.draw(&clip);
    EXPECT_THAT(label.boxes, IsEmpty());

    label.clearDisplayText();
    label.sizeToContent();
    // A label without text keeps the height of one line.
    EXPECT_EQ(label.getSize().height, 25);
    EXPECT_EQ(label.getUTFDisplayText(), " ");
}

TEST_F(Label, ANarrowOneEndsInDotsAndFits) {
    label.setAbbreviation(true);
    label.setSingleLine(true);
    const std::string text = "\xA0\xC4\xA0\xF6\xA0\xFC\xA0\xDF@@x @2und@3 mehr\nTexte";
    const std::string shown = "\xC4\xF6\xFC\xDF@xundmehrTexte";
    label.setUTFDisplayText(text);
    // 30 is just enough for three dots. The whole text has 21 characters and so needs 210, the
    // first width at which it is no longer shortened.
    for (int width = 30; width < 210; ++width) {
        SCOPED_TRACE(width);
        label.setSize({width, 20});
        label.drawn();
        EXPECT_TRUE(label.abbreviated());

        std::string letters;
        for (const auto& [point, piece, style] : canvas.texts) {
            letters += piece;
            EXPECT_LE(point.x + FixedCanvas::kCharWidth * std::ssize(piece), width);
        }
        // `shown` has no spaces, so they are taken out before the comparison.
        std::erase(letters, ' ');
        ASSERT_THAT(letters, testing::EndsWith("..."));
        EXPECT_THAT(shown, testing::StartsWith(letters.substr(0, letters.size() - 3)));
        // Shortening may give away at most 70 of the width, so dropping more text than needed
        // fails.
        EXPECT_GE(label.getNeededRect().width(), width - 70);
    }

    label.setSize({210, 20});
    EXPECT_THAT(label.drawn(), testing::EndsWith("Texte@160,16"));
    EXPECT_FALSE(label.abbreviated());
}

TEST_F(Label, ALowOneLosesItsLastLines) {
    label.setAbbreviation(true);
    label.setUTFDisplayText("aaaa bbbb cccc dddd eeee ffff gggg");
    label.setMaxWidth(90);
    label.setSize({90, 45});
    // 45 has room for two lines of 20. "cccc d..." is 9 characters long and fills the width of 90
    // exactly.
    EXPECT_EQ(label.drawn(), "aaaa@0,16 bbbb@50,16 cccc@0,36 d...@50,36");

    for (int width = 50; width <= 130; width += 10) {
        for (int height = 20; height < 80; height += 5) {
            label.setMaxWidth(width);
            label.setSize({width, height});
            EXPECT_THAT(label.drawn(), HasSubstr("...@"));
            // The last line has to fit with its descent, not just with its baseline.
            EXPECT_LE(canvas.texts.back().point.y + FixedCanvas::kDescent, height) << width;
        }
    }
}

TEST_F(Label, ShowsSelectionAndABrightStart) {
    label.setUTFDisplayText("abcd");
    label.setBrightUpToPos(2);
    label.setSelected(true);
    for (const bool abbreviation : {true, false}) {
        label.setAbbreviation(abbreviation);
        EXPECT_EQ(label.drawn(), "ab@0,16 cd@20,16");
        EXPECT_TRUE(canvas.texts.at(0).style.has(GUIStyle::kBold));
        EXPECT_FALSE(canvas.texts.at(1).style.has(GUIStyle::kBold));
        // The selection shows in the text style only while the label may abbreviate.
        EXPECT_EQ(canvas.texts.at(1).style.selected, abbreviation);
    }
}

TEST_F(Label, ANewFontSizeTakesEffectAndLeavesOtherLabelsAlone) {
    FixedLabel other(canvas);
    label.setUTFDisplayText("a b");
    other.setUTFDisplayText("a b");
    EXPECT_EQ(label.drawn(), "a@0,16 b@20,16");
    EXPECT_EQ(other.drawn(), "a@0,16 b@20,16");

    label.setFontSize(40, "ListboxItem");
    EXPECT_EQ(label.drawn(), "a@0,32 b@40,32");
    EXPECT_EQ(other.drawn(), "a@0,16 b@20,16");
    // The last drawing was that of `other`, whose scale must not follow the new font size.
    EXPECT_EQ(canvas.texts.at(0).style.scale, 100);
    // One search for each of the two sizes: the second label uses what the first one found for the
    // size they share.
    EXPECT_EQ(label.scaleSearches + other.scaleSearches, 2);
}

TEST_F(Label, OutlivesTheGlobalServers) {
    label.setUTFDisplayText("a");
    EXPECT_EQ(label.drawn(), "a@0,16");
    globals.reset();
    EXPECT_EQ(label.drawn(), "");
    // The background is still filled although there is no document left to draw text from.
    EXPECT_EQ(label.boxes.size(), 1u);
    EXPECT_FALSE(label.getNeededRect().isSet());
}

TEST_F(Label, TheSharedDocumentDoesNotGrow) {
#ifdef __SANITIZE_ADDRESS__
    label.setAbbreviation(true);
    const auto drawRows = [&] {
        for (int row = 100; row < 400; ++row) {
            label.setUTFDisplayText("\\ek @1" + std::to_string(row) +
                                    "@0 \\eb{t} \\S{link;x} \\S{;.Ip.bmp;O} and more");
            label.setMaxWidth(row);
            label.setSize({row / 2, 20});
            label.drawn();
        }
        return __sanitizer_get_current_allocated_bytes();
    };
    // The first round fills whatever is kept for later use, so it sets the mark. A second round
    // with the same texts must not need more.
    const std::size_t before = drawRows();
    EXPECT_LE(drawRows(), before);
#else
    GTEST_SKIP() << "counts with the sanitizer's allocator";
#endif
}

using Items = DocumentFixture;

TEST_F(Items, KeepTheirOwnTextColorAndAnchors) {
    FixedItems items(newDocument(), canvas);
    // Counted from 0, the text "ab cd" has its link on 3 and 4. The given anchor covers 0 to 1 and
    // the extra one 2 to 3, so position 3 has two anchors and position 1 has one.
    const auto linked =
        items.createItem(std::make_unique<deletestream>("ab \\s{cd}"),
                         "Hint=given\nPosition=0 1\n\n", "", 1, "Hint=extra\nPosition=2 3\n");
    const auto colored = items.createItem("xy", 9, 8, 7, 200);
    EXPECT_THAT(linked->allAnchorsOn(3), ElementsAre(HasSubstr("extra"), HasSubstr("KelvoAnchor")));
    EXPECT_THAT(linked->allAnchorsOn(1), ElementsAre(HasSubstr("given")));
    // The five characters need 50, so at a width of 30 they wrap into two lines of 20.
    EXPECT_EQ(linked->getDrawRect(30).height(), 40);

    using Selected = MultiDocumentItem::SelectedColor;
    // Without a selection the item shows the color it was created with, 9, 8, 7.
    const std::pair<Selected, GUIColor> colors[] = {{Selected::First, {182, 194, 220}},
                                                    {Selected::Second, {0, 0, 0}},
                                                    {Selected::None, {9, 8, 7}}};
    for (const auto& [choice, color] : colors) {
        colored->setSelectedColor(choice);
        canvas.clear();
        colored->draw({0, 0}, colored->getDrawRect());
        // Stops here on a failure, because the next lines read the first text.
        ASSERT_EQ(canvas.placedTexts(), "xy@0,0");
        EXPECT_EQ(canvas.texts[0].style.color, color);
        EXPECT_EQ(canvas.texts[0].style.colorIndex, GUIStyle::kNoColorIndex);
    }
}

TEST_F(Items, FindTheScaleThatFitsAHeight) {
    for (int height = 6; height < 100; ++height) {
        const auto heightAt = [&](int scale) {
            return canvas.getSpaceRect(1, {.scale = static_cast<std::uint16_t>(scale)}).height();
        };
        // The scale may leave the line one pixel short of the height but never above it. The font
        // scale below may miss by two either way.
        EXPECT_THAT(height - heightAt(MultiAtomDocument::getOptimalScale(canvas, height, 1)),
                    testing::AnyOf(0, 1))
            << height;
        EXPECT_NEAR(heightAt(MultiAtomDocument::getOptimalFontScale(canvas, height, 1)), height, 2);
    }
}

}  // namespace
