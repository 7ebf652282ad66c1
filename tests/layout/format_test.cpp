/*
 * Checks the value types behind paragraph formatting: positions, ranges, the sorted instruction
 * list, tab stops and the list of format lines. A FormatLine is mostly used as a value, where each
 * change returns a new line and leaves the old one as it was, so the cases can branch off from a
 * few common lines. Only insertTab changes a line in place. FormatLineList hands out counted
 * references, and a line stays listed only while such a reference exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/format/formatline.h"
#include "layout/format/paragraphinstr.h"

namespace {

// A leading 0x means hexadecimal and a leading 0 octal, so " 010" is 8 with its blank counted
// among the 4 characters consumed. 0xffffffff wraps to -1. Text that is no position consumes 0
// characters.
TEST(AtomPosition, IsReadInCNotation) {
    const struct {
        const char* text;
        std::optional<AtomPosition> position;
        int consumed;
    } cases[] = {{"N12", 12, 2}, {"0x1F 7", 31, 4}, {" 010", 8, 4}, {"0xffffffff", -1, 10},
                 {"T5", {}, 0},  {"I5", {}, 0},     {"", {}, 0}};
    for (const auto& [text, position, consumed] : cases) {
        // Starts at a value that no case expects, so a count that is never written shows up.
        int count = -1;
        EXPECT_EQ(AtomPosition::createFromStr(text, count), position) << text;
        EXPECT_EQ(count, consumed) << text;
    }
}

TEST(AtomRange, MergesIntoAForwardRange) {
    EXPECT_EQ((AtomRange{10, 4}.merge({6, 2})), (AtomRange{2, 10}));
}

TEST(FormatInstrList, KeepsTheOrderOfPositionAndArrival) {
    FormatInstrList list;
    for (const auto& [position, name] :
         {std::pair{5, "b"}, {9, "e"}, {7, "d"}, {5, "c"}, {1, "a"}}) {
        list.insertInstr(std::make_unique<TabLeftBorderInstr>(position, name, HAlignType::Left));
    }
    std::string order;
    for (const auto& instr : list) {
        order += static_cast<const TabInstr&>(*instr).name();
    }
    EXPECT_EQ(order, "abcde");
    // The search gives the first instruction at or behind the position: for 6 that is "d" at 7.
    EXPECT_EQ(list.getInstr(6), &list[3]);
    EXPECT_EQ(list.getInstr(10), nullptr);

    // The start of the range is exclusive: "b" stands at 5 and is copied for a range from 4, but
    // not for one from 5.
    EXPECT_EQ(list[1].copy(5, 10), nullptr);
    EXPECT_EQ(list[1].copy(4, 10)->type(), FormatInstr::Type::TabLeftBorder);
}

// Without own tabs the stops are multiples of the standard width: from 25 the next is 32. From 96
// it would be 104, beyond the right edge at 100, so the pen moves by just 1 to 97. A left border
// ahead of the pen comes first. Once a line has a tab of its own, an unnamed stop skips the
// multiples, and only EIGHT_TAB still finds 16.
TEST(FormatLine, FindsTheStopBehindThePen) {
    const FormatLine bare = FormatLine().changeAll(0, 0, 100, 8);
    const FormatLine bordered = bare.setTempLeft(30);
    // The second tab named "x" replaces the first, so only the stop at 50 remains.
    const FormatLine named = bare.addTab({20}, "x").addTab({50, HAlignType::Right}, "x");
    const struct {
        FormatLine line;
        std::string_view name;
        int pen;
        Tab expected;
    } cases[] = {
        {bare, "", 25, {32}},
        {bare, "", 96, {97}},
        {bare.changeStdTabs(0), "", 25, {25}},
        {bordered, "", 10, {30}},
        {bordered, TabInstr::LEFT_BORDER_TAB, 10, {30}},
        {bordered, TabInstr::LEFT_COUNTER_TAB, 10, {29}},
        {bordered.setTempLeft(0), TabInstr::LEFT_BORDER_TAB, 10, {11}},
        {named, "", 10, {50, HAlignType::Right}},
        {named, "x", 50, {50, HAlignType::Right}},
        {named, "x", 51, {52}},
        {named, TabInstr::EIGHT_TAB, 10, {16}},
        {named.changeBounds(0, 0, 50), "", 10, {11}},
        {named.deleteTab("x"), "x", 10, {11}},
        {named.deleteAllTabs(), "", 10, {16}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.line.createTab(row.name, row.pen, HAlignType::Standard), row.expected)
            << "row " << &row - cases;
    }
    // An alignment given by the caller overrides that of the tab; Standard keeps the tab's own.
    EXPECT_EQ(named.createTab("x", 0, HAlignType::Center), (Tab{50, HAlignType::Center}));
    EXPECT_EQ(bare.addTab({20}).addTab({20}), bare.addTab({20}));
}

TEST(FormatLine, TakesNoEndlessNumberOfStopsButStillMovesAKnownOne) {
    FormatLine line;
    for (int x = 0; x < 1000; ++x) {
        line.insertTab({x}, std::to_string(x));
    }
    // The line is full by now, but a known name needs no new entry and can still move.
    line.insertTab({7}, "99");
    EXPECT_EQ(line.findTab("999"), nullptr);
    EXPECT_EQ(*line.findTab("99"), Tab{7});
}

TEST(FormatLineList, ListsAChangedLineForAsLongAsItIsHeld) {
    FormatLineList list;
    const FormatLineRef first = list.change(list.last(), list.last()->changeStdTabs(1));
    FormatLineRef second = list.change(first, first->changeStdTabs(2));

    // The change yields an equal line, so the list returns the existing reference and adds
    // nothing.
    EXPECT_EQ(list.change(first, first->setTempLeft(0)), first);
    EXPECT_EQ(list.last(), second);
    second.reset();
    EXPECT_EQ(list.last(), first);
}

}  // namespace
