#include <gmock/gmock.h>

#include <random>

#include "handbuiltpage.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class Word : public HandBuiltPage {
protected:
    // Opens a paragraph that layout closes later. A test that needs another one, or a table, has
    // to close it first.
    Word() { openParagraph(); }

    // The default start lies before the first position, so all runs are returned.
    static std::vector<GlyphSpan> runsOf(const AtomBase& atom, AtomPosition from = -1) {
        std::vector<GlyphSpan> spans;
        atom.getTextGlyphStarts(spans, from, AtomPosition::ENDOFALL);
        return spans;
    }

    /// What is drawn as selected.
    std::string selectedText() {
        // Draws afresh, so the text reflects the attributes as they are at this moment.
        draw();
        std::string text;
        for (const FixedCanvas::Text& drawn : canvas.texts) {
            if (drawn.style.selected) text += drawn.text;
        }
        return text;
    }
};

TEST_F(Word, StartsARunAtAGapOrAnotherStyle) {
    WordAtom& atom = open<WordAtom>();
    chunk("ab");
    chunk("c");
    // Leaves positions 3 and 4 without characters, so "d" stands at 5 and opens a new run although
    // its style is the same.
    offset += 2;
    chunk("d");
    chunk("ef ", flagged(BitField8Attr::kBold));
    close();

    EXPECT_THAT(runsOf(atom), ElementsAre(GlyphSpan{0, 3}, GlyphSpan{5, 1}, GlyphSpan{6, 3}));
    // A start inside a run cuts it: of the three characters from 6 on, the two from 7 on remain.
    EXPECT_THAT(runsOf(atom, 7), ElementsAre(GlyphSpan{7, 2}));
    EXPECT_EQ(atom.getTextData(1, 6), "bcde");
    // The end is inclusive, so position 6 brings the "e". The hyphen appears because the range
    // breaks off inside the word; behind the final blank none is added.
    EXPECT_EQ(atom.getTextData(1, 6, true), "bcde-");
    EXPECT_EQ(atom.getTextData(4, 8, true), "def ");
    EXPECT_EQ(atom.getTextData(10, 12), "");

    layout(100);
    // The caret steps from 2 straight to 5, since there is nothing to stand before at 3 and 4.
    EXPECT_THAT(walk(0, Margin::Right), ElementsAre(1, 2, 5, 6, 7, 8));
    EXPECT_THAT(walk(9, Margin::Left), ElementsAre(8, 7, 6, 5, 2, 1, 0));
}

// Visible are three characters, so a width of 30 is enough although the blanks would need 50. One
// less breaks the word at 3, where the blanks begin, and the next line starts behind them at 5. If
// the height is short as well, that is what gets reported.
TEST_F(Word, ReportsHowItFitsWithoutItsTrailingBlanks) {
    WordAtom& atom = word("a b  ");
    EXPECT_THAT(atom.getBreakPos(canvas, {0, 30, 0, 20}),
                FieldsAre(Fit::Fits, AtomPosition::ENDOFALL));
    EXPECT_THAT(atom.getBreakPos(canvas, {0, 29, 0, 20}), FieldsAre(Fit::TooWide, 3));
    EXPECT_THAT(atom.getBreakPos(canvas, {0, 29, 0, 19}), FieldsAre(Fit::TooHigh, 5));
    EXPECT_EQ(atom.createNextStartPos(3), 5);
    EXPECT_EQ(atom.getSpace(Margin::Right, canvas), 20);
    EXPECT_EQ(atom.getCountHSpace(AtomPosition::STARTOFALL, AtomPosition::ENDOFALL), 2);
    EXPECT_EQ(atom.getCountHSpace(0, 2), 1);
}

TEST_F(Word, MayBeVeryLong) {
    word(std::string(40'000, 'a') + std::string(300, ' '));
    word("b");
    // 40,300 characters and the "b" take 10 each. The blanks count here because another word
    // follows them.
    EXPECT_EQ(layout(1'000'000).right, 403'010);
    EXPECT_EQ(page->hitAt(canvas, {{350'001, 0}}), 35'000);
}

TEST_F(Word, RefusesTextThatThePageHasNoRoomFor) {
    RefCountedBuffer buffer(100);
    WordAtom atom(0);
    EXPECT_TRUE(atom.expandAtom(std::string(113, 'a'), 0, DataFormat::Text, &plain, &buffer));
    EXPECT_FALSE(atom.expandAtom("bc", 113, DataFormat::Text, &plain, &buffer));
    // The refused text leaves nothing behind, so a single character still fits at the same
    // position 113.
    EXPECT_TRUE(atom.expandAtom("d", 113, DataFormat::Text, &plain, &buffer));
    EXPECT_EQ(atom.text(), std::string(113, 'a') + 'd');
    EXPECT_EQ(atom.text(), buffer.buffer());
}

TEST_F(Word, WithoutTextTakesTheStyleOfItsParagraph) {
    // The first paragraph ends empty, yet it takes up a line. Together with the word that has no
    // text this makes 2 * 20 = 40.
    close();
    StyleTree* tree = indented(200);
    openParagraph(tree);
    open<WordAtom>();
    control(kEndOverlay);
    // Gives the word four positions without a character, so the hit in its line ends up at 4.
    offset += 4;

    EXPECT_EQ(layout(100).height(), 40);
    EXPECT_EQ(page->getActiveStyle(2), tree);
    EXPECT_EQ(page->getTextData(), "\n\n  \n\n");
    EXPECT_EQ(draw(), "");
    EXPECT_EQ(page->hitAt(canvas, {{50, 30}}), 4);
}

TEST_F(Word, MarksAnyRangesExactlyAndKeepsItsPlace) {
    const std::string text = "one t w o  three";
    for (const char* part : {"one ", "t w o  ", "three"}) {
        word(part);
    }
    const GUIRect size = layout(500);

    // The fixed seed repeats the same ranges on every run, so a reported round can be reproduced.
    std::mt19937 random(7);
    std::vector<bool> marked(text.size());
    for (int round = 0; round < 200; ++round) {
        // The list form of minmax returns copies. The form with two arguments would return
        // references to temporaries that are gone after this line. The values reach from 0 to 16,
        // so empty ranges and the end of the text occur too.
        const auto [from, to] = std::minmax({random() % 17, random() % 17});
        const bool add = random() % 2;
        const auto change = add ? &AtomBase::addAtomAttrs : &AtomBase::removeAtomAttrs;
        (*page.*change)(SELECTED_OVERLAYATTRS, from, to);
        // Keeps a simple model beside the page, with the end exclusive, against which the drawn
        // selection is compared.
        std::fill(marked.begin() + from, marked.begin() + to, add);

        std::string expected;
        for (std::size_t index = 0; index < text.size(); ++index) {
            if (marked[index]) expected += text[index];
        }
        // Marking splits words into more runs, which must not shift or resize anything.
        ASSERT_EQ(layout(500), size) << round;
        ASSERT_EQ(selectedText(), expected) << round;
        ASSERT_EQ(page->getTextData(0, 16), text) << round;
    }
}

TEST_F(Word, JoinsRunsWhenAStyleIsTakenAway) {
    WordAtom& atom = word("abcde");
    const AtomStyle* marker = style([](StyleAttrs& attrs) { attrs.anchorLayers.addLayer(56); });

    atom.addAtomStyle(marker, 1, 3);
    EXPECT_THAT(runsOf(atom), ElementsAre(GlyphSpan{0, 1}, GlyphSpan{1, 2}, GlyphSpan{3, 2}));
    EXPECT_EQ(atom.getActiveStyle(2)->style(), marker);

    atom.removeAtomStyle(marker, 1, 3);
    // The run that lost its style joins the one before it, but the boundary at 3 stays, even
    // though the style on both sides is the same again.
    EXPECT_THAT(runsOf(atom), ElementsAre(GlyphSpan{0, 3}, GlyphSpan{3, 2}));
    EXPECT_EQ(atom.getActiveStyle(2), &plain);
}

TEST_F(Word, TreatsAnOverlayAsOneCharacter) {
    StyleTree* centered =
        styled([](StyleAttrs& attrs) { attrs.alignment.horizontal = HAlignType::Center; });
    open<WordAtom>();
    chunk("a");
    // The control words take no position, so the overlay covers 1 to 3 and "z" stands at 4.
    control(kStartOverlay, centered);
    chunk("OO");
    chunk("'");
    control(kEndOverlay);
    chunk("z");

    // The overlay is as wide as its widest part, "OO" with 20. The quote is centered in it at 10 +
    // (20 - 10) / 2 = 15.
    EXPECT_EQ(show(100), "a@0,0 OO@10,0 '@15,0 z@30,0");
    EXPECT_THAT(walk(0, Margin::Right), ElementsAre(1, 4));
    // The overlay reaches from 10 to 30. Its middle at 20 still counts as before it, and 21 as
    // behind it.
    EXPECT_EQ(page->hitAt(canvas, {{20, 0}}), 1);
    EXPECT_EQ(page->hitAt(canvas, {{21, 0}}), 4);

    page->addAtomAttrs(SELECTED_OVERLAYATTRS, 2, 3);
    // Marking a part of the overlay marks all of it.
    EXPECT_EQ(selectedText(), "OO'");
    EXPECT_EQ(show(100), "a@0,0 OO@10,0 '@15,0 z@30,0");
}

TEST_F(Word, ShowsAllCharactersEvenWhenItsMarkupIsShorter) {
    open<WordAtom>();
    chunk("abcd");
    // Ends the word at position 2 although it has four characters.
    offset = 2;
    EXPECT_EQ(show(100), "abcd@0,0");
    EXPECT_EQ(page->getTextData(0, 2), "abcd");
}

using Picture = Word;

// A missing extent follows the proportions of a loaded image: 100 wide out of 200 by 50 gives a
// height of 25. Before loading, a known image size wins over an incomplete request, and a full
// request holds while the image has no size. An empty loaded image gives 0 by 0. A negative extent
// counts as missing, and both results are limited to 32767.
TEST_F(Picture, TakesAMissingExtentFromItsImage) {
    const struct {
        GUISize image;
        bool loaded;
        GUISize requested, expected;
    } cases[] = {
        {{200, 50}, true, {0, 0}, {200, 50}}, {{200, 50}, true, {100, 0}, {100, 25}},
        {{200, 50}, true, {0, 10}, {40, 10}}, {{200, 50}, false, {100, 0}, {200, 50}},
        {{0, 0}, false, {40, 30}, {40, 30}},  {{0, 0}, true, {100, 0}, {0, 0}},
        {{0, 0}, true, {0, 100}, {0, 0}},     {{1, 9}, true, {INT_MAX, -5}, {32767, 32767}},
    };
    for (const auto& row : cases) {
        const auto image = makeRef<FixedImage>(row.image.width, row.image.height, row.loaded);
        EXPECT_EQ(picture(image, row.requested.width, row.requested.height).getImageSize(canvas),
                  row.expected)
            << "row " << &row - cases;
    }
}

// Base stands on the baseline, Top begins at the top of the text at -16, and Middle centers the 30
// high image on -6, which gives -21 to 9.
TEST_F(Picture, StandsInTheLineAsItsStyleAlignsIt) {
    for (const VAlignType vertical : {VAlignType::Base, VAlignType::Top, VAlignType::Middle}) {
        picture(makeRef<FixedImage>(10, 30), 0, 0,
                styled([&](StyleAttrs& attrs) { attrs.alignment.vertical = vertical; }));
    }
    // A picture without an image takes no width, so the "a" follows directly at 30.
    picture(nullptr);
    word("a");

    EXPECT_EQ(show(100), "a@30,0");
    EXPECT_THAT(canvas.pictures,
                ElementsAre(testing::Field(&FixedCanvas::Picture::rect, GUIRect{0, 10, -30, 0}),
                            testing::Field(&FixedCanvas::Picture::rect, GUIRect{10, 20, -16, 14}),
                            testing::Field(&FixedCanvas::Picture::rect, GUIRect{20, 30, -21, 9})));
    EXPECT_EQ(page->getTextData(0, 0), "[Image]");
}

TEST_F(Picture, IsFramedUntilItsImageArrives) {
    picture(makeRef<FixedImage>(0, 0, false), 40, 30);
    show(100);
    EXPECT_EQ(canvas.lines.size(), 4u);
    // The frame runs along the last pixels inside the 40 by 30 area, hence 39 and -1.
    EXPECT_EQ(canvas.lines.at(2).to, (GUIPoint{39, -1}));
    EXPECT_EQ(canvas.pictures.at(0).rect, (GUIRect{2, 2, -28, -28}));
}

TEST_F(Picture, IsLaidOutAgainWhenItsImageArrives) {
    const auto image = makeRef<FixedImage>(0, 0, false);
    word("a ");
    picture(image);
    word("b");
    close();
    TableAtom& table = openTable(2, 1);
    open<TableItemAtom>(&plain, TableItemInfo());
    openParagraph();
    picture(image);
    close();
    // Closes the cell after its paragraph, while the table stays open for the next cell.
    close();
    cell("c");
    EXPECT_EQ(show(100), "a@0,0 b@20,0 c@0,20");

    constexpr auto kArrived = AtomBase::ReformatNeedType::ImageArrived;
    // An empty range at the very end, which the call below widens to cover the places that show
    // the image.
    AtomRange range{AtomPosition::ENDOFALL, AtomPosition::ENDOFALL};
    EXPECT_FALSE(page->isReformatNeeded(kArrived, makeRef<GUIImage>().get(), &range));
    image->size = {25, 10};
    image->setLoaded(true);
    EXPECT_TRUE(page->isReformatNeeded(kArrived, image.get(), &range));
    // Reaches from the picture at position 2 to the end of the table, whose first cell shows the
    // same image.
    EXPECT_EQ(range, (AtomRange{2, table.getEndOffset()}));

    page->formatChanged(range);
    // Lays out directly, since layout() would mark the whole page as changed and hide a range that
    // is too small. The new width of 25 moves "b" from 20 to 45 and the second column from 0 to
    // 25.
    page->getBreakPos(canvas, {0, 100, 0, 1000});
    EXPECT_EQ(draw(), "a@0,0 b@45,0 c@25,20");
}

}  // namespace
