/*
 * Checks EntryList, a growing ring of headword lines, by doing the same random steps to it and to
 * a std::deque. After each step both must have the same size and the same lines in the same order.
 * The lines are numbered upwards as they are added, which makes a lost, doubled or misplaced one
 * visible.
 */
#include "facade/headwords/entrylist.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

namespace {

HeadwordLine lineNumber(int number) {
    // A line points into texts that its source keeps; here they live for the whole test.
    static std::deque<std::string> keys;
    // Fills up to the number asked for. A deque leaves its elements where they are when it grows
    // at the end, whereas a vector would move the strings and leave earlier lines pointing at
    // freed memory.
    while (keys.size() <= static_cast<std::size_t>(number))
        keys.push_back("headword number " + std::to_string(keys.size()));
    HeadwordLine line;
    line.key = keys[number];
    line.entryPoint = static_cast<std::uint32_t>(number);
    return line;
}

void expectSame(const EntryList& list, const std::deque<HeadwordLine>& expected) {
    // Ends the comparison when the sizes differ, so the loop cannot index past the end of the
    // list. It leaves only this function, which is why the caller asks HasFailure().
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(list[index], expected[index]) << index;
}

HeadwordLines linesFrom(int first, int count) {
    HeadwordLines lines;
    for (int number = first; number < first + count; ++number)
        lines.push_back(lineNumber(number));
    return lines;
}

}  // namespace

// Lines come and go at both ends, alone and many at a time, so that the ring wraps and grows at
// every place; a deque does the same beside it.
TEST(EntryList, KeepsTheOrderOfItsLinesAtBothEnds) {
    // The fixed seed gives the same steps in each run, so a failure can be repeated.
    std::mt19937 random(7);
    EntryList list;
    std::deque<HeadwordLine> expected;
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        switch (random() % 6) {
            case 0:
                // The number moves on only in the second call, so both containers get the same
                // line.
                list.pushBack(lineNumber(next));
                expected.push_back(lineNumber(next++));
                break;
            case 1:
                list.pushFront(lineNumber(next));
                expected.push_front(lineNumber(next++));
                break;
            case 2:
                if (!expected.empty()) {
                    EXPECT_EQ(list.takeFront(), expected.front());
                    expected.pop_front();
                }
                break;
            case 3:
                if (!expected.empty()) {
                    EXPECT_EQ(list.takeBack(), expected.back());
                    expected.pop_back();
                }
                break;
            case 4: {
                // Between 0 and 8 lines, so adding an empty block is tried as well.
                const int count = static_cast<int>(random() % 9);
                list.append(linesFrom(next, count));
                for (HeadwordLine& line : linesFrom(next, count))
                    expected.push_back(std::move(line));
                next += count;
                break;
            }
            default: {
                const int count = static_cast<int>(random() % 9);
                list.prepend(linesFrom(next, count));
                const HeadwordLines lines = linesFrom(next, count);
                // A block put in front keeps its own order: 5, 6, 7 before 4 gives 5, 6, 7, 4 and
                // not the reverse.
                expected.insert(expected.begin(), lines.begin(), lines.end());
                next += count;
                break;
            }
        }
        // Steps 499, 999 and so on clear the list in one go. The other steps that end in 49 or 99
        // empty it line by line, taking from alternate ends and beginning at the front for 49 and
        // at the back for 99.
        if (step % 500 == 499) {
            list.clear();
            expected.clear();
        } else if (step % 50 == 49) {
            // Emptied from either end, the ring starts anywhere when lines come again.
            for (bool fromFront = step % 100 == 49; !expected.empty(); fromFront = !fromFront) {
                EXPECT_EQ(fromFront ? list.takeFront() : list.takeBack(),
                          fromFront ? expected.front() : expected.back());
                fromFront ? expected.pop_front() : expected.pop_back();
            }
        }
        expectSame(list, expected);
        // Later steps build on this state and would only repeat the failure.
        if (HasFailure()) return;
    }
}
