/*
 * Pushes levels onto counters and compares the label they give together, then checks which calls
 * are refused. A level is pushed with its format, text and chaining and then receives its value,
 * because setting works on the level just pushed. The generator's two counters, 0 and 1, keep
 * separate levels.
 */
#include "markup/generator/counters.h"

#include <gtest/gtest.h>

namespace {

/// Pictures as "[name]", symbols as "<name>".
std::string shown(const CounterStack& counter) {
    std::vector<CounterState> states{{}};
    // Keeps a counter without levels apart from one whose label is empty.
    if (!counter.createCounterState(states)) return "none";
    std::string all;
    for (const auto& [kind, text] : states) {
        if (kind == CounterState::Kind::Text) {
            all += text;
        } else {
            all += kind == CounterState::Kind::Image ? '[' + text + ']' : '<' + text + '>';
        }
    }
    return all;
}

TEST(Counter, ShowsTheChainedLevels) {
    using enum CounterFormat;
    struct Level {
        CounterFormat format;
        int value = 0;
        bool chained = true;
    };
    // Dots join the levels, except beside a symbol, and a blank ends the label. An unchained level
    // hides those before it; once others follow, it is left out itself, which gives "3.4 ".
    // Letters go on after z with aa, up to zz for 26 * 26 + 26 = 702, and a negative value falls
    // back to digits.
    const std::pair<std::vector<Level>, const char*> cases[] = {
        {{}, "none"},
        {{{Decimal, 2}, {Letters, 1}, {Text}}, "2.a.t "},
        {{{Decimal, 1}, {Symbol}, {Decimal, 2}}, "1<t1>2 "},
        {{{Decimal, 1}, {Decimal, 2, false}, {Decimal, 3}, {Decimal, 4}}, "3.4 "},
        {{{Decimal, 1}, {Decimal, 2, false}}, "2 "},
        {{{Empty}, {Empty}}, ". "},
        {{{Image}}, "[t] "},
        {{{CounterFormat{6}}}, ""},
        {{{Letters, 26}, {Letters, 27}, {Letters, 702}, {Letters, -1}}, "z.aa.zz.-1 "},
    };
    for (const auto& [levels, expected] : cases) {
        CounterStack counter;
        for (const Level& level : levels) {
            counter.pushCounter(level.format, "t", level.chained);
            counter.setCounter(false, level.value);
        }
        EXPECT_EQ(shown(counter), expected);
    }
}

TEST(Counter, RefusesWhatIsOutOfRange) {
    CounterGenerator counters;
    EXPECT_FALSE(counters.popCounter(0));
    EXPECT_FALSE(counters.incCounter(0, 1));
    EXPECT_FALSE(counters.setCounter(0, true, 0));
    for (const CounterID id : {-1, 2}) {
        EXPECT_FALSE(counters.pushCounter(id, CounterFormat::Decimal, "", true));
    }
    // Goes one push beyond the limit, so the last must fail.
    for (int level = 0; level <= CounterStack::kMaxLevels; ++level) {
        EXPECT_EQ(counters.pushCounter(1, CounterFormat::Decimal, "", true), level < 20);
    }
    // Filling counter 1 has left counter 0 empty.
    EXPECT_FALSE(counters.popCounter(0));
}

}  // namespace
