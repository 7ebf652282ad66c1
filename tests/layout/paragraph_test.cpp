#include <gmock/gmock.h>

#include <sstream>

#include "handbuiltpage.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class Paragraph : public HandBuiltPage {
protected:
    StyleTree* aligned(HAlignType horizontal, FillType fill = FillType::No) {
        return styled([&](StyleAttrs& attrs) {
            attrs.alignment.horizontal = horizontal;
            attrs.alignment.horizontalFill = fill;
        });
    }

    // Gives the place reached so far a name and then makes it the left edge of the lines that
    // follow. The definition has to come first, as the second instruction refers to it by name.
    void border() {
        instr<TabDefinitionInstr>("border", HAlignType::Left);
        instr<TabLeftBorderInstr>("border", HAlignType::Left);
    }
};

TEST_F(Paragraph, WrapsIndentsAndAligns) {
    StyleTree* justified = aligned(HAlignType::Left, FillType::Space);
    // Horizontal measures come out at a tenth, so the right margin of 200 takes 20 pixels, while
    // the line space of 25 is the plain distance between baselines. At width 60 this leaves 40,
    // too little for the 50 of "aa bb".
    StyleTree* spaced = styled([](StyleAttrs& attrs) {
        attrs.lineSpace = NumberAttr::absolute(25);
        attrs.right = NumberAttr::absolute(200);
    });
    // Width 50 just holds "aa bb" and 49 does not; blanks at a line's end need no room. Justified
    // at 80, "a b c d" has ten pixels to spare, which move b, c and d by 4, 7 and 10, while the
    // last line stays unstretched. Tabs lead to 80 and 160, but 240 lies beyond the width of 200,
    // so the last tab is one blank wide, from 170 to 180. A word wider than the line stays whole.
    const struct {
        const char* text;
        StyleTree* style;
        int width;
        const char* expected;
    } cases[] = {
        {"aa bb cc", &plain, 50, "aa@0,0 bb@30,0 cc@0,20"},
        {"aa bb cc", &plain, 49, "aa@0,0 bb@0,20 cc@0,40"},
        {"aa bb cc", spaced, 60, "aa@0,0 bb@0,25 cc@0,50"},
        {"aa bb cc dd", indented(300, -300), 60, "aa@0,0 bb@30,0 cc@30,20 dd@30,40"},
        {"aa bb c", aligned(HAlignType::Center), 60, "aa@5,0 bb@35,0 c@25,20"},
        {"aa bb c", aligned(HAlignType::Right), 60, "aa@10,0 bb@40,0 c@50,20"},
        {"a b c d ee f", justified, 80, "a@0,0 b@24,0 c@47,0 d@70,0 ee@0,20 f@30,20"},
        {"a b c  dddd", justified, 70, "a@0,0 b@30,0 c@60,0 dddd@0,20"},
        {"a\nb\n\nc", &plain, 100, "a@0,0 b@0,20 c@0,60"},
        {"a\tb\tc\td", &plain, 200, "a@0,0 b@80,0 c@160,0 d@180,0"},
        {"a bbbbbb c", &plain, 40, "a@0,0 bbbbbb@0,20 c@0,40"},
        {"aaaaa bbbbb ", &plain, 40, "aaaaa@0,0 bbbbb@0,20"},
        {"a b c", indented(900, -900), 40, "a@0,0 b@20,0 c@90,20"},
    };
    for (const auto& [text, style, width, expected] : cases) {
        // Without this the paragraph would join those of the cases before it.
        startOver();
        paragraph(text, style);
        EXPECT_EQ(show(width), expected);
    }
}

// The space after of 50 comes out as 10 pixels and moves b from 20 to 30. The empty paragraph
// still takes a line, at baseline 70. The indent of 90 is kept although the page is 40 wide, and
// the lines then take one word each.
TEST_F(Paragraph, KeepsItsMarginsAgainstItsNeighbours) {
    paragraph("a", styled([](StyleAttrs& attrs) { attrs.after = NumberAttr::absolute(50); }));
    paragraph("b c", indented(200));
    paragraph("");
    paragraph("d e", indented(900));
    EXPECT_EQ(show(40), "a@0,0 b@20,30 c@20,50 d@90,90 e@90,110");
}

TEST_F(Paragraph, IndentsItsFirstLine) {
    // The indent of 50 leaves 30 of the 80 pixels, enough for "aa" alone; the next line starts at
    // 0 again. Line boxes are relative to their own baseline and leave out the blank at the end.
    const ParagraphAtom& atom = paragraph("aa bb cc", indented(0, 500));
    layout(80);
    EXPECT_EQ(atom.lines()[0].rect(), (GUIRect{50, 70, -16, 4}));
    EXPECT_EQ(atom.lines()[1].rect(), (GUIRect{0, 50, -16, 4}));
}

TEST_F(Paragraph, CarriesNamedStopsOverToTheNext) {
    openParagraph();
    // Nine letters and a blank put the stop at 100.
    words("aaaaaaaaa ");
    instr<TabDefinitionInstr>("stop", HAlignType::Left);
    words("b");
    close();
    for (const HAlignType alignment :
         {HAlignType::Standard, HAlignType::Right, HAlignType::Center}) {
        openParagraph();
        words("c ");
        // The stop comes from an earlier paragraph. What follows it, "dd e", is 40 wide: it begins
        // at 100 for Standard, ends there for Right and so begins at 60, and begins at 80 for
        // Center.
        instr<TabUseInstr>("stop", alignment);
        words("dd e");
        close();
    }
    EXPECT_EQ(show(200),
              "aaaaaaaaa@0,0 b@100,0 c@0,20 dd@100,20 e@130,20 c@0,40 dd@60,40 e@90,40 "
              "c@0,60 dd@80,60 e@110,60");
}

TEST_F(Paragraph, StartsLinesAtANewBorderUnlessItLeavesNoRoom) {
    openParagraph();
    words("1. ");
    border();
    words("aa bb cc ");
    instr<TabLeftBorderInstr>("", HAlignType::Left);
    words("dd e");
    // The border lies at 30, behind "1. ". At width 60 the lines up to "cc" start there; at width
    // 30 nothing is left beside it, so they start at 0. The border instruction without a name puts
    // the edge back to 0 for "dd e".
    EXPECT_EQ(show(60), "1.@0,0 aa@30,0 bb@30,20 cc@30,40 dd@0,60 e@30,60");
    EXPECT_EQ(show(30), "1.@0,0 aa@0,20 bb@0,40 cc@0,60 dd@0,80 e@0,100");
}

TEST_F(Paragraph, GivesATableAndAnOverWidePictureLinesOfTheirOwn) {
    openParagraph(aligned(HAlignType::Right));
    words("a ");
    openTable(1, 1);
    cell("t");
    close();
    instr<TabLeftBorderInstr>("", HAlignType::Left);
    words("b c ");
    close();
    openParagraph();
    words("d ");
    picture(makeRef<FixedImage>(200, 30));
    words("e");

    // The table is aligned to the right like the text around it. The line of "d" ends at 64, the
    // picture fills 64 to 94 although it is twice as wide as the page, and "e" has its baseline 16
    // below that, at 110.
    EXPECT_EQ(show(100), "a@90,0 t@90,20 b@70,40 c@90,40 d@0,60 e@0,110");
    EXPECT_EQ(canvas.pictures.at(0).rect, (GUIRect{0, 200, 64, 94}));
}

TEST_F(Paragraph, MeasuresItsWidestWordAndItsUnwrappedText) {
    ParagraphAtom& atom = paragraph("a bbbb cc", aligned(HAlignType::Center));
    // Needs no layout first: the minimum is the widest word, "bbbb", and the maximum is the text
    // on one line, not moved by the centring.
    const MinMaxRectangle extent = atom.getMinMaxRectangle(canvas).value();
    EXPECT_EQ(extent.minimum.width(), 40);
    EXPECT_EQ(extent.maximum, (GUIRect{0, 90, -16, 4}));
}

TEST_F(Paragraph, StopsWhereTheRoomEndsAndCanGoOnFromThere) {
    ParagraphAtom& atom = paragraph("aa\nbb cc dd");
    // A height of 40 holds "aa" and "bb", so the layout stops before "cc" at 6. That still counts
    // as Fits; the position tells the caller that text is left. Until the rest is laid out, there
    // is a box for the finished range but none for the whole.
    EXPECT_THAT(atom.getBreakPos(canvas, {0, 30, 0, 40}), FieldsAre(Fit::Fits, 6));
    EXPECT_EQ(atom.getDrawRectangle(canvas), std::nullopt);
    EXPECT_EQ(atom.getDrawRectangle(canvas, 0, 6), (GUIRect{0, 20, -16, 24}));

    // Going on from 6 keeps the lines of the first pass, so the text then shows the line ends of
    // both.
    EXPECT_THAT(atom.getBreakPos(canvas, {0, 30, 0, 99}, 6), FieldsAre(Fit::Fits, 11));
    EXPECT_EQ(atom.getTextData(), "aa\nbb \ncc \ndd\n");

    EXPECT_EQ(atom.getBreakPos(canvas, {0, 30, 0, 19}).fit, Fit::TooHigh);
    EXPECT_EQ(atom.getBreakPos(canvas, {0, -1, 0, 99}).fit, Fit::TooWide);
}

using Page = Paragraph;

TEST_F(Page, MeasuresEachWordOnceUntilTheFontsChange) {
    // Filled in while the style is built and used after the layouts, so the attributes must
    // outlive the paragraph call.
    StyleAttrs* font = nullptr;
    paragraph("aa bb cc", styled([&](StyleAttrs& attrs) { font = &attrs; }));
    layout(50);
    layout(20);
    // Three words and two widths give three measurements, because a new width alone does not
    // measure a word again.
    EXPECT_EQ(canvas.measurements, 3);

    page->getBreakPos(canvas, {0, 60, 0, 999});
    font->scale = NumberAttr::percent(200);
    plain.recombineAll();
    page->formatChanged(AtomBase::ChangeType::Fonts);
    EXPECT_EQ(show(100), "aa@0,0 bb@60,0 cc@0,40");
}

TEST_F(Page, DrawsOnlyWhatTheClipAndTheRangeTouch) {
    paragraph("aa bb cc dd ee ff");
    paragraph("gg");
    layout(50);
    // The second line runs from 4 to 24, exactly the clip, and neighbours that merely touch its
    // edge stay out. The clip from 43 to 45 crosses the border at 44 and so meets two lines.
    EXPECT_EQ(draw({0, 50, 4, 24}), "cc@0,20 dd@30,20");
    EXPECT_EQ(draw({0, 50, 43, 45}), "ee@0,40 ff@30,40 gg@0,60");
    // The range runs backwards, and both its ends lie in "dd ", so that word is drawn.
    EXPECT_EQ(draw(kEverywhere, {11, 10}), "dd@30,20");
}

TEST_F(Page, DrawsAParagraphFromALineOnWhateverTheRange) {
    ParagraphAtom& atom = paragraph("aa bb cc dd ee ff");
    layout(50);
    canvas.clear();
    // Position 6 begins the second line, which therefore moves up to baseline 0 with the later
    // lines following it.
    EXPECT_TRUE(atom.draw(canvas, {0, 0}, kEverywhere, 6));
    EXPECT_EQ(canvas.placedTexts(), "cc@0,0 dd@30,0 ee@0,20 ff@30,20");
}

TEST_F(Page, PaintsTheSelectionAcrossTheGapsOfALine) {
    paragraph("a b\tc");
    layout(200);
    page->addAtomAttrs(SELECTED_OVERLAYATTRS, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
    draw();
    // The three fills join without a hole: "a " up to 20, "b" up to 30, then the tab to its stop
    // at 80 together with "c" up to 90.
    EXPECT_THAT(canvas.fills, ElementsAre(FieldsAre(GUIRect{0, 20, -16, 4}, testing::_),
                                          FieldsAre(GUIRect{20, 30, -16, 4}, testing::_),
                                          FieldsAre(GUIRect{30, 90, -16, 4}, testing::_)));
}

TEST_F(Page, HitsEveryPositionWhereItsCaretStands) {
    paragraph("one a two three", indented(100));
    paragraph("four five six", aligned(HAlignType::Center));
    paragraph("x\ty\nz");
    openTable(2, 2, {.spacing = 2, .padding = 3});
    cells({"ab cd", "e", "/", "f", "gh"});
    close();
    paragraph("end");
    layout(100);

    const std::vector<int> stops = walk(0, Margin::Right);
    EXPECT_EQ(stops.size(), 42u);
    EXPECT_TRUE(std::ranges::is_sorted(stops));
    for (const int position : stops) {
        const GUIRect caret = caretAt(position);
        // Probes five pixels below the top of the caret, inside its line, and must get back the
        // position the caret was made from.
        EXPECT_EQ(page->hitAt(canvas, {{caret.left, caret.top + 5}}), position);
    }
}

TEST_F(Page, HitsTheNearestTextUnlessThePointMustBeInside) {
    paragraph("aaaa bb cc");
    layout(70);
    const auto hit = [&](int x, int y, AtomSelection unit, bool inside) {
        return page->hitAt(canvas, {{x, y}, unit, inside});
    };
    // A point below the page falls to the last line, where x 8 is nearer to position 9, at 10,
    // than to 8, at 0. A point above it at the far right gives the end of the first line. When it
    // must be inside, x 30 is past "cc" and hits nothing. By words, 19 and 20 lie on either side
    // of the middle of "aaaa" and give its start or that of the next word.
    EXPECT_EQ(hit(8, 500, AtomSelection::Character, false), 9);
    EXPECT_EQ(hit(500, -500, AtomSelection::Character, false), 8);
    EXPECT_EQ(hit(30, 20, AtomSelection::Character, true), std::nullopt);
    EXPECT_EQ(hit(19, 0, AtomSelection::Word, true), 0);
    EXPECT_EQ(hit(20, 0, AtomSelection::Word, true), 5);
    EXPECT_EQ(AtomBase::findLeaveAtom(page.get(), 6)->getTextData(), "bb ");
}

TEST_F(Page, MovesTheCaretByLinesWordsAndPages) {
    paragraph("aaaa bbbb", indented(200));
    paragraph("cccc dddd", indented(200));
    layout(70);

    // With 50 pixels beside the indent, a line holds one word. The second paragraph starts at 10,
    // so 2, 7, 12 and 17 are the third letters of the four words.
    EXPECT_THAT(walk(2, Margin::Bottom), ElementsAre(7, 12, 17));
    EXPECT_THAT(walk(17, Margin::Top), ElementsAre(12, 7, 2));
    EXPECT_THAT(walk(2, Margin::Right, AtomSelection::Word), ElementsAre(5, 10, 15));
    EXPECT_THAT(walk(17, Margin::Left, AtomSelection::Word), ElementsAre(15, 10, 5, 0));
    // Fifty pixels down from the first line reach the third one, as lines are 20 high.
    EXPECT_EQ(move(2, Margin::Bottom, AtomSelection::Character, 50), 12);
    EXPECT_EQ(move(7, Margin::Top, AtomSelection::Boundary), 0);
    EXPECT_EQ(move(7, Margin::Bottom, AtomSelection::Boundary), 20);
}

TEST_F(Page, MovesTheCaretUpIntoALineThatEndsWhereItsOwnBegins) {
    // As after a paragraph break: the first paragraph's end is the second one's start.
    openParagraph();
    words("a");
    close();
    openParagraph(indented(0, 500));
    words("bbbb cccc");
    close();
    layout(100);

    // Position 1 both ends "a" and begins "bbbb", where its caret stands at x 50. The nearest
    // place in the line above has the same number, so the step must go on to 0 or the caret would
    // stand still. Downwards, x 50 is past "cccc" and gives its end, 10.
    EXPECT_THAT(walk(8, Margin::Top), ElementsAre(1, 0));
    EXPECT_THAT(walk(0, Margin::Bottom), ElementsAre(1, 10));
}

TEST_F(Page, BoxesARangeByItsLines) {
    paragraph("aa bb cccc dd");
    paragraph("ee");
    layout(50);
    // The two ends may come in either order. With false the result boxes the lines between them,
    // with true it is the caret at the second end: position 4 is the second "b", at x 40.
    EXPECT_EQ(page->getRangeRectangle(canvas, {1, 2}, false), (GUIRect{0, 50, -16, 4}));
    EXPECT_EQ(page->getRangeRectangle(canvas, {8, 4}, false).value().height(), 40);
    EXPECT_EQ(page->getRangeRectangle(canvas, {1, 15}, false).value().height(), 80);
    EXPECT_EQ(page->getRangeRectangle(canvas, {15, 4}, true), (GUIRect{40, 41, -16, 4}));
}

TEST_F(Page, GivesItsTextAsItIsLaidOut) {
    paragraph("aa bb", indented(200));
    paragraph("cccccccc");
    paragraph("d", aligned(HAlignType::Right));
    layout(50);
    // Indents and alignment become blanks, one for ten pixels, but not when the text begins in the
    // middle of a line. The second argument is a length: four characters from 1 reach the end of
    // "bb".
    EXPECT_EQ(page->getTextData(0, 5), "  aa \n  bb");
    EXPECT_EQ(page->getTextData(1, 4), "a \n  bb");
    EXPECT_EQ(page->getTextData(15, AtomPosition::ENDOFALL), "    d\n\n");
}

TEST_F(Page, CopiesARangeThatOutlivesIt) {
    paragraph("aa bb\ncc dd");
    paragraph("ee");
    layout(100);
    EXPECT_EQ(page->copy(20, 30), nullptr);

    // The copy is made before reset destroys the original, so from here on it must stand on its
    // own. Its ends, 4 and 7, lie inside "bb" and "cc", and both words are taken whole. It has no
    // layout yet, so the first draw fails and show has to lay it out.
    page.reset(static_cast<PageAtom*>(page->copy(4, 7).release()));
    EXPECT_FALSE(page->draw(canvas, {0, 0}, kEverywhere));
    EXPECT_EQ(show(100), "bb@0,0 cc@0,20");

    std::ostringstream dump;
    page->displayAtomTree(dump, 0);
    EXPECT_THAT(dump.str(), testing::HasSubstr("\n        Wortatom (bb)=bb:on the positon:"));
}

TEST_F(Page, WithoutContentIsOneBlankLine) {
    // An empty page has no width but the height of a line, and it serves as its own leaf, so that
    // a caret has somewhere to stand.
    EXPECT_EQ(layout(100), (GUIRect{0, 0, 0, 20}));
    EXPECT_EQ(AtomBase::findLeaveAtom(page.get(), 0), page.get());
    EXPECT_EQ(page->hitAt(canvas, {{5, 5}}), 0);
}

}  // namespace
