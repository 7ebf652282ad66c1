/*
 * Checks a regular expression class from two sides: one call finds the leftmost match with its
 * groups, the other looks for a match from an index, forwards or backwards. The first goes through
 * a helper that turns match and group into one short string, so a table of patterns can state its
 * results as text. Malformed patterns end the process and are therefore run as death tests.
 */
#include <gtest/gtest.h>

#include "base/regexp/hgregexp.h"

namespace {

/// The texts of the match and of group 1, or "-" for none.
std::string matchOf(const char* pattern, const std::string& text, int index = 0) {
    HgRegexp regexp(pattern);
    // Match answers a length, not an end: "ab*" in "xabbab" starts at 1 with length 3, which gives
    // "1:abb".
    const int length = regexp.Match(text.data(), static_cast<int>(text.size()), index);
    const int start = regexp.BeginningOfMatch(0);
    const int group = regexp.BeginningOfMatch(1);
    if (length == -1) return "-";
    return std::to_string(start) + ':' + text.substr(start, length) +
           (group == -1 ? "" : ',' + text.substr(group, regexp.EndOfMatch(1) - group));
}

TEST(HgRegexp, FindsTheLeftmostMatchInTheOrderOfAlternatives) {
    // Alternatives are tried in their order, not by length, so "(a|ab)" takes "a"; a following c
    // makes it fall back to "ab". A repeated group keeps its last turn. Inside a set the backslash
    // is an ordinary character.
    const struct {
        const char *pattern, *text, *match;
    } cases[] = {
        {"^[0-9]+$", "8080", "0:8080"},
        {"^[0-9]+$", "80a", "-"},
        {"^[0-9]+$", "", "-"},
        {"a*", "baaa", "0:"},
        {"ab*", "xabbab", "1:abb"},
        {"a.*b", "a1b2b3", "0:a1b2b"},
        {"ab?c", "ac abc", "0:ac"},
        {"(a|ab)", "ab", "0:a,a"},
        {"(a|ab)c", "abc", "0:abc,ab"},
        {"(a|b|c)+d", "xabcd", "1:abcd,c"},
        {"(a)x|ab", "ab", "0:ab"},
        {"a(|b)c", "abc", "0:abc,b"},
        {"[]a-c-]+", "x]b-d", "1:]b-"},
        {"[^\\.]+", "\\.\xE4z.", "2:\xE4z"},
        {"\\(\\*", "a(*", "1:(*"},
        {"(^|/)[^/\\.]+/\\.\\.(/|$)", "a/b/../c", "1:/b/../,/"},
        {"(^|/)[^/\\.]+/\\.\\.(/|$)", "a.b/../c", "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchOf(c.pattern, c.text), c.match) << c.pattern << " on " << c.text;
    }
    // The index counts as the start for ^, although an "a" stands before it.
    EXPECT_EQ(matchOf("^(b)", "ab", 1), "1:b,b");
    EXPECT_EQ(matchOf("a.*$", std::string("ab\0c", 4)), "0:ab");
}

TEST(HgRegexp, ForgetsItsGroupsAfterAFailure) {
    // The second argument cuts the pattern to "(a)".
    HgRegexp regexp("(a)ignored", 3);
    EXPECT_EQ(regexp.Match("a", 1), 1);
    EXPECT_EQ(regexp.BeginningOfMatch(10), -1);
    EXPECT_EQ(regexp.Match("ba", 1), -1);
    EXPECT_EQ(regexp.EndOfMatch(1), -1);
}

TEST(HgRegexp, SurvivesLongAndAmbiguousSubjects) {
    // The run of 50,000 letters can be split in a vast number of ways and no b follows, so trying
    // each split would not end.
    EXPECT_EQ(matchOf("(a|aa)+b", std::string(50'000, 'a')), "-");
}

TEST(HgRegexp, SearchesLineByLineInBothDirections) {
    const char* text = "x\nab\nab";
    // A negative range searches backwards and sees only what lies before index: from 6 the "ab" at
    // 5 is cut short, so the one at 2 is found. The end of a forward range is excluded, and ranges
    // reaching past the text are clipped.
    const struct {
        const char* pattern;
        int index, range, found;
    } cases[] = {
        {"^ab", 0, 7, 2},  {"^ab", 2, 99, 2}, {"^ab", 3, 4, 5}, {"^ab", 7, -7, 5},
        {"^ab", 6, -9, 2}, {"^b", 3, 4, -1},  {"b$", 0, 7, 3},  {"b$", 7, -7, 6},
        {"a", 7, -7, 5},   {"a", 0, 2, -1},   {"a", 8, 1, -1},  {"q*", 2, -2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HgRegexp(c.pattern).Search(text, 7, c.index, c.range), c.found)
            << c.pattern << ' ' << c.index << ' ' << c.range;
    }
}

TEST(HgRegexpDeathTest, AMalformedPatternEndsTheProcess) {
    const std::pair<std::string, const char*> cases[] = {
        {"a**", "nested"},
        {"(a", "unmatched"},
        {"a)", "unmatched"},
        {"[]", "unmatched"},
        {"[z-a]", "invalid"},
        {"a|+", "follows nothing"},
        {"(a?)*", "could be empty"},
        {"a\\", "trailing"},
        {"()()()()()()()()()()", "too many"},
        {std::string(40'000, 'a'), "too big"},
    };
    for (const auto& [pattern, message] : cases) {
        // The subject is empty, so it is the pattern alone that ends the child process.
        EXPECT_EXIT(matchOf(pattern.c_str(), ""), testing::ExitedWithCode(1), message);
    }
}

}  // namespace
