/*
 * Checks how words and two-byte characters are drawn from marked-up dictionary text, and how
 * WordArray counts distinct words. An extractor keeps its place in the text, so repeated calls
 * walk through it until one returns 0. The offset it reports refers to the raw text, markup
 * included.
 */
#include "search/text/wordextractor.h"

#include <gmock/gmock.h>

#include <vector>

#include "search/text/wordarray.h"

namespace {

/// Each word as "word@offset".
std::vector<std::string> wordsOf(std::string_view text, bool titleOnly = false) {
    WordExtractor extractor(text, titleOnly);
    std::vector<std::string> words;
    for (std::string word; extractor.extractWord(word) > 0;) {
        words.push_back(word + '@' + std::to_string(extractor.getLastWordStartPosition()));
    }
    return words;
}

// Joins the kinds of markup in one text. A style inside a word does not split it, so Wasser starts
// at 83 and runs past the braces, while the subscript splits H from O.
constexpr std::string_view kEntry =
    "@1H\xA0\xE4user@0 \\S{Dach;WB:12;Ziel} @Cremark\nOst-West\\\\\\tab{\\tcn2\\tln1\\tcd\\tcl1,2-3"
    "\\tccWa\\u{s}ser\\tccH\\sub{2}O\\tcc}\\F{_ADD}x;y\xA0\xA0z;WEX:1}";

}  // namespace

TEST(WordExtractor, FindsTheWordsOfAnEntryAndTheirOffsets) {
    EXPECT_THAT(wordsOf(kEntry),
                testing::ElementsAre("H\xA0\xE4user@2", "Dach@15", "Ost-@41", "West@45",
                                     "Wasser@83", "H@97", "O@105", "x;y@119", "z@124"));
    // With titleOnly set, reading ends at the @0 mark.
    EXPECT_THAT(wordsOf("Titel @1x@0Text", true), testing::ElementsAre("Titel@0", "x@8"));
    // A word is cut at 200 bytes and the rest follows as a word of its own.
    EXPECT_THAT(wordsOf(std::string(250, 'a')),
                testing::ElementsAre(std::string(200, 'a') + "@0", std::string(50, 'a') + "@200"));
}

TEST(WordExtractor, TakesNoTrailByteForMarkup) {
    // The byte after a lead byte may look like a brace and must not close the group. The literal
    // is split because the f would otherwise count as another hex digit.
    EXPECT_THAT(wordsOf("\\S{a;\xA4}b} c\\sub{\xA4}d}e\\sup\xA0\xE4"
                        "f"),
                testing::ElementsAre("a@3", "c@10", "e@20", "f@27"));
    // Here the first @ is a trail byte, so only the later @0 ends the title.
    EXPECT_THAT(wordsOf("\xA5@2 a@0b", true), testing::ElementsAre("\xA5@2@0", "a@4"));
}

TEST(WordExtractor, FindsTwoByteCharactersOutsideCommentsAndFormats) {
    WordExtractor extractor("@C\xA0\xE4\n\\F{\xA0\xF6}a\xA0\xFC\\S{b;\xA0\xDF}\xA0");
    std::string character;
    EXPECT_EQ(extractor.extractSpecialCharacters(character), 2);
    EXPECT_EQ(character, "\xA0\xFC");
    EXPECT_EQ(extractor.getLastWordStartPosition(), 12);
    EXPECT_EQ(extractor.extractSpecialCharacters(character), 0) << "a link target";
    EXPECT_EQ(extractor.extractSpecialCharacters(character), 0) << "a lone lead byte";
}

TEST(WordExtractor, StaysInsideAnEntryThatIsCutAnywhere) {
    for (std::size_t length = 1; length < kEntry.size(); ++length) {
        // The copy has exactly the tested length, so a read past the end leaves the allocation and
        // a memory checker can notice it.
        const std::vector<char> exact(kEntry.begin(), kEntry.begin() + length);
        WordExtractor extractor(std::string_view(exact.data(), length));
        for (std::string word; extractor.extractWord(word) > 0;) {
            EXPECT_LE(extractor.getLastWordStartPosition() + word.size(), length);
        }
    }
}

TEST(WordArray, CountsDistinctWordsNewestFirst) {
    WordArray words;
    // The lower-case haus adds neither a word nor a count.
    ASSERT_EQ(words.set("HAUS UND haus HAUS"), 2);
    int count = 0;
    EXPECT_STREQ(words.getWord(-1), "UND");
    // HAUS comes after UND although it is also the last word of the text: the first appearance
    // decides the order.
    EXPECT_STREQ(words.getWord(1, &count), "HAUS");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(words.getWord(2), nullptr);
}
