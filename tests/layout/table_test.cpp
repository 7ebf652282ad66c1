/*
 * Builds tables slot by slot and compares the cells' boxes, the placed words, the drawn lines and
 * the caret's way through them. In the lists of cells "/" begins a new row, "<" joins a slot to
 * the cell on its left and "^" to the one above, while other strings become cells with that text.
 * Styles, lines and cells are collected while the table is open, and showing or laying out the
 * page then gives the sizes. The first test works on the sharing of column widths alone, and the
 * last one throws random input at the whole.
 */
#include <gmock/gmock.h>

#include <random>

#include "handbuiltpage.h"

namespace {

using testing::ElementsAre;

class Table : public HandBuiltPage {
protected:
    // Goes through the children in reading order. The cast relies on a table holding nothing but
    // cells.
    static std::vector<GUIRect> boxesOf(const TableAtom& table) {
        std::vector<GUIRect> boxes;
        for (const auto& child : table.children()) {
            boxes.push_back(static_cast<const TableItemAtom&>(*child).box());
        }
        return boxes;
    }

    /// Each as its draw style and its two ends.
    std::vector<std::array<int, 5>> drawnLines() const {
        std::vector<std::array<int, 5>> lines;
        for (const auto& [from, to, style] : canvas.lines) {
            lines.push_back({style.drawStyle, from.x, from.y, to.x, to.y});
        }
        return lines;
    }
};

// The minimum widths are 10, 20 and 30, the maximum ones 50, 40 and 30. With 50 available the
// minimum stands. With 80 the spare 20 go in equal parts to the two columns that can still grow.
// With 115 the second stops at its 40 and the first takes the rest, 45. Beyond the maximum sum of
// 120 a table grows only when it is stretched, by 10 a column at 150.
TEST(ColumnDataList, SharesTheWidthOut) {
    const struct {
        int available;
        bool stretch;
        std::array<int, 3> widths;
    } cases[] = {{50, true, {10, 20, 30}},
                 {80, false, {20, 30, 30}},
                 {115, false, {45, 40, 30}},
                 {150, false, {50, 40, 30}},
                 {150, true, {60, 50, 40}}};

    ColumnDataList columns;
    columns.reset(3);
    columns.calcSpanSizes(1, 0, 50, 10, 0);
    columns.calcSpanSizes(1, 1, 40, 20, 0);
    // The span of 5 reaches past the three columns, so it counts for the last one alone.
    columns.calcSpanSizes(5, 2, 30, 30, 0);
    columns.sortList();
    for (const auto& [available, stretch, widths] : cases) {
        columns.calcSizes(available, stretch);
        EXPECT_EQ((std::array{columns[0].width, columns[1].width, columns[2].width}), widths);
    }
}

TEST_F(Table, SizesColumnsAndRowsByTheirCells) {
    TableAtom& table = openTable(3, 2, {.spacing = 2, .padding = 3});
    cells({"a", "bbb", "", "/", "cc", "d\ne"});

    EXPECT_EQ(show(200), "a@5,21 bbb@33,21 cc@5,49 d@33,49 e@33,69");
    // The first column is 26 wide, 20 for "cc" and twice the padding of 3, and begins after a
    // spacing of 2. The second row holds two lines and is 46 high. Its third slot got no cell and
    // so has no box.
    EXPECT_THAT(boxesOf(table),
                ElementsAre(GUIRect{2, 28, 2, 28}, GUIRect{30, 66, 2, 28}, GUIRect{68, 86, 2, 28},
                            GUIRect{2, 28, 30, 76}, GUIRect{30, 66, 30, 76}));
    EXPECT_EQ(table.getDrawRectangle(canvas), (GUIRect{0, 88, 0, 78}));
    // The line of "d" ends at 53, above the clip, so the cell is drawn in part.
    EXPECT_EQ(draw({0, 200, 60, 70}), "e@33,69");
}

TEST_F(Table, WrapsOnlyWhenAllowedAndOverflowsOtherwise) {
    // The page is 40 wide and the cells need 50 and 10. Without wrapping the table runs over. A
    // given width of 100 shares its spare 40 out equally, which puts "c" at 70. 75 percent of the
    // page is 30, just the minimum of 20 and 10.
    const struct {
        TableInfo info;
        const char* expected;
    } cases[] = {
        {{}, "aa@0,16 bb@30,16 c@50,16"},
        {{.wrapCells = true}, "aa@0,16 bb@0,36 c@30,16"},
        {{.width = 100, .widthGiven = true}, "aa@0,16 bb@30,16 c@70,16"},
        {{.width = 75, .widthGiven = true, .widthInPercent = true, .wrapCells = true},
         "aa@0,16 bb@0,36 c@20,16"},
    };
    for (const auto& [info, expected] : cases) {
        startOver();
        openTable(2, 1, info);
        cells({"aa bb", "c"});
        EXPECT_EQ(show(40), expected);
    }
}

TEST_F(Table, MergesSlotsIntoOneBox) {
    // The last slot of the two by two block can be joined from the left or from above, with the
    // same result. The second row gets the 40 pixels that the tall cell needs beyond the first,
    // and its 50 pixels of width are split evenly between the columns of "f" and "g".
    for (const std::string_view lastSlot : {"<", "^"}) {
        startOver();
        TableAtom& table = openTable(3, 3);
        cells({"aaaaa\nb\nc", "<", "d", "/", "^", lastSlot, "e", "/", "f", "g", "h"});
        layout(200);
        EXPECT_THAT(boxesOf(table), ElementsAre(GUIRect{0, 50, 0, 60}, GUIRect{50, 60, 0, 20},
                                                GUIRect{50, 60, 20, 60}, GUIRect{0, 25, 60, 80},
                                                GUIRect{25, 50, 60, 80}, GUIRect{50, 60, 60, 80}));
    }
}

TEST_F(Table, AppliesRowAndColumnStylesWhenItIsFinished) {
    const AtomStyle* right =
        style([](StyleAttrs& attrs) { attrs.alignment.horizontal = HAlignType::Right; });
    const AtomStyle* bottom =
        style([](StyleAttrs& attrs) { attrs.alignment.vertical = VAlignType::Bottom; });
    openTable(2, 2);
    // Given before there are any cells, for column 1 from row 1 to 99, which may reach past the
    // table. The row style covers column 2 of row 1, where "c" sinks to the bottom of a row of two
    // lines.
    instr<TableColumnStyleInstr>(right, false, 1, 1, 99);
    instr<TableRowStyleInstr>(bottom, false, 1, 2, 2);
    cells({"a\nb", "c", "/", "ddd", "e"});
    EXPECT_EQ(show(200), "a@20,16 b@20,36 c@30,36 ddd@0,56 e@30,56");
}

TEST_F(Table, DrawsTheLinesOfAllSlotsThatACellCovers) {
    openTable(2, 1);
    for (const int edge : {1, 3}) {
        instr<TableRowStyleInstr>(nullptr, true, edge, 1, 2);
        instr<TableColumnStyleInstr>(nullptr, true, edge, 1, 1);
    }
    cells({"aa", "<"});
    show(200);

    using Line = std::array<int, 5>;
    // The merged cell is outlined as one box, in the order left, top, right, bottom. Each side is
    // a pair of lines a pixel apart, and none runs between the two slots.
    EXPECT_THAT(drawnLines(),
                ElementsAre(Line{8, 0, 21, 0, 0}, Line{7, 1, 21, 1, 0}, Line{8, 1, 0, 22, 0},
                            Line{7, 1, 1, 22, 1}, Line{8, 20, 0, 20, 21}, Line{7, 21, 0, 21, 21},
                            Line{8, 21, 20, 0, 20}, Line{7, 22, 21, 0, 21}));
}

TEST_F(Table, WithAFrameFramesItselfAndEachCell) {
    open<TableAtom>(&plain, TableInfo{.frame = 2});
    cell("a", {.width = 30});

    // The frame takes 2 pixels and the cell's own border 1, so the text starts at 3. Outside, the
    // table measures 30 + 2 + 4 = 36 by 20 + 2 + 4 = 26. The polygon below is the right side, with
    // corners cut at a slant.
    EXPECT_EQ(show(200), "a@3,19");
    ASSERT_EQ(canvas.polygons.size(), 4u);
    EXPECT_THAT(canvas.polygons[1].points,
                ElementsAre(GUIPoint{36, 26}, GUIPoint{36, 0}, GUIPoint{34, 2}, GUIPoint{34, 24}));
    ASSERT_EQ(canvas.lines.size(), 4u);
    EXPECT_EQ(drawnLines()[0], (std::array{8, 2, 2, 34, 2}));
}

TEST_F(Table, IgnoresAnImpossibleSizeAndGrowsWithItsCells) {
    // The product of 65536 and 65536 is 2 to the power of 32, which no longer fits into 32 bits.
    // The last size is possible but too small.
    for (const auto& [columns, rows] : {std::pair{0, 3}, {2, -1}, {65536, 65536}, {1, 1}}) {
        startOver();
        const TableAtom& table = openTable(columns, rows);
        instr<TableRowStyleInstr>(nullptr, true, 7, 1, 9);
        // The first two marks have no neighbour to join and leave no slot behind, so "a" lands in
        // the first column.
        cells({"<", "^", "a", "b", "<", "/", "c", "^"});
        EXPECT_EQ(show(200), "a@0,16 b@10,16 c@0,36");
        EXPECT_EQ(table.grid().columnCount(), 2);
    }
}

TEST_F(Table, RefusesWhatIsNotMeantForIt) {
    TableAtom& table = openTable(1, 1);
    std::unique_ptr<AtomBase> stray = std::make_unique<WordAtom>(0);
    std::unique_ptr<FormatInstr> lineBreak = std::make_unique<BreakLineInstr>(0);
    EXPECT_FALSE(table.expandAtom(std::move(stray)));
    EXPECT_FALSE(table.addFormatInstr(std::move(lineBreak)));
    // A refusal leaves ownership with the caller, though the pointers were passed as rvalues.
    EXPECT_TRUE(stray && lineBreak);
}

TEST_F(Table, LeadsTheCaretThroughItsRows) {
    paragraph("top row");
    openTable(2, 3);
    cells({"aa", "bb\ncc", "/", "dd", "^", "/", "ee", "ff"});
    close();
    paragraph("the end");
    layout(200);

    // Tells the way by the first letter of the word at each stop.
    const auto wordsOn = [&](int start, Margin direction) {
        std::string passed;
        for (const int position : walk(start, direction)) {
            passed += AtomBase::findLeaveAtom(page.get(), position)->getTextData()[0];
        }
        return passed;
    };
    // "cc" stands in a cell that covers two rows, so the caret goes from it straight to "ff" and
    // passes through both of its lines on the way.
    EXPECT_EQ(wordsOn(1, Margin::Bottom), "adet");
    EXPECT_EQ(wordsOn(3, Margin::Bottom), "bcft");
    EXPECT_EQ(wordsOn(offset - 5, Margin::Top), "fcbt");
}

TEST_F(Table, LeadsTheCaretOnWhereACellBeginsAsTheOneAboveEnds) {
    openTable(1, 4);
    // Each cell begins where the one above ends, as those of an entry do.
    const auto row = [&](std::initializer_list<std::string_view> paragraphs) {
        open<TableItemAtom>(&plain, TableItemInfo{});
        for (const std::string_view text : paragraphs) {
            openParagraph();
            words(text);
            close();
        }
        close();
        instr<TableRowInstr>();
        // Takes back the step that would otherwise separate the next cell's start from this one's
        // end.
        --offset;
    };
    row({"aa"});      // 1 to 3
    row({"", "bb"});  // 3 to 5
    row({""});
    row({"cc"});  // 5 to 7
    close();
    paragraph("dd");
    layout(200);

    // Positions 3 and 5 belong to more than one row, yet the caret must get past them and stop at
    // each number once.
    EXPECT_THAT(walk(1, Margin::Bottom), ElementsAre(3, 5, 7));
    EXPECT_THAT(walk(8, Margin::Top), ElementsAre(6, 5, 3));
}

TEST_F(Table, GivesTheTextAndTheBoxOfItsCells) {
    TableAtom& table = openTable(3, 2);
    cells({"a", "b", "c", "/"});
    const int secondRow = offset;
    cells({"d", "<", "e"});
    layout(200);

    const std::string gap(8, ' ');
    // A column boundary is written as eight blanks, counted from the left edge, so "c" and "e" in
    // the third column both follow sixteen. "d" covering two columns changes nothing in that.
    EXPECT_EQ(table.getTextData(0, secondRow - 2), "a\n" + gap + "b\n" + gap + gap + "c\n");
    EXPECT_EQ(table.getTextData(secondRow), "d\n" + gap + gap + "e\n");
    // Reaches to x 20 because "d" covers two columns.
    EXPECT_EQ(table.getRangeRectangle(canvas, {secondRow, 1}, false), (GUIRect{0, 20, 0, 40}));
}

TEST_F(Table, IsCopiedWhole) {
    open<TableAtom>(&plain, TableInfo());
    cell("a", {.rowSpan = 2});
    cells({"b", "/", "c"});
    const std::string shown = show(200);
    EXPECT_EQ(shown, "a@0,16 b@10,16 c@10,36");

    // The range touches a small part, but the table comes along whole, with its spans. The point
    // below lies in the second row, in the slot that "a" covers there.
    page.reset(static_cast<PageAtom*>(page->copy(3, 4).release()));
    EXPECT_EQ(show(200), shown);
    EXPECT_EQ(page->hitAt(canvas, {{0, 30}}), 0);
}

TEST_F(Table, SurvivesAnyOrderOfCellsAndInstructions) {
    // The fixed seed makes the rounds repeatable.
    std::mt19937 random(11);
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const std::string_view pieces[] = {"a", "bb cc", "d\ne", "", "/", "/", "<", "^"};

    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        startOver();
        openTable(below(5), below(4), {.padding = below(3), .wrapCells = below(2) == 0});
        std::size_t letters = 0;
        for (int count = below(20); count > 0; --count) {
            const std::string_view piece = pieces[below(std::size(pieces))];
            cells({piece});
            // Counts the characters from "a" upwards, which leaves out the marks, blanks and line
            // breaks here and the coordinates in the shown text. Both counts must agree: no letter
            // is lost or drawn twice.
            letters += std::ranges::count_if(piece, [](char c) { return c >= 'a'; });
        }
        const std::string shown = show(below(100) + 1);
        EXPECT_EQ(std::ranges::count_if(shown, [](char c) { return c >= 'a'; }), letters);

        for (const Margin direction : {Margin::Right, Margin::Left, Margin::Bottom, Margin::Top}) {
            // More stops than positions would mean that the caret goes round in circles.
            EXPECT_LE(std::ssize(walk(below(offset), direction)), offset);
        }
    }
}

}  // namespace
