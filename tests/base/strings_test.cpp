/*
 * Fixes the exact behaviour of the string helpers: the string class and its sorted array,
 * functions on standard strings, XML text and C-style buffers. Many of them look alike but differ
 * in bounds, in sign or in what they leave behind on failure, and the tests set those differences
 * side by side. Texts beyond ASCII are Latin-1 bytes, written either as hexadecimal escapes or
 * through the _l1 suffix. Functions that change their text in place go through a small helper that
 * hands back the changed copy.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "base/strings/rstring.h"
#include "base/strings/rstringarray.h"
#include "base/strings/stdstringutils.h"
#include "base/strings/stringutils.h"
#include "base/strings/xmltext.h"
#include "base/util/latin1.h"

namespace {

using Strings = std::vector<std::string>;

// Takes the text by value, lets change work on that copy and returns it, so that an in-place
// function fits into a single expectation.
template <class Change, class... Arguments>
std::string after(Change change, std::string text, Arguments... arguments) {
    change(text, arguments...);
    return text;
}

TEST(RString, OnlyCopyConstructionStopsAtNul) {
    const RString text("ab\0cd", 5);
    RString assigned;
    assigned = text;
    // Copy construction cuts the text at the NUL, while assignment and concatenation keep all five
    // bytes. Passing an RString by value therefore shortens it as well.
    EXPECT_EQ(RString(text), "ab");
    EXPECT_EQ(assigned.size(), 5u);
    EXPECT_EQ(("x" + text).size(), 6u);
}

TEST(RString, FindsAndCutsWithLenientBounds) {
    const RString text = "aabcdef";
    // The answer is the place behind the match, not its start: "ab" begins at 1 and ends before 3.
    // A negative start counts as 0.
    EXPECT_EQ(text.indexa(-5, "ab"), 3);
    EXPECT_EQ(text.indexa(2, "ab"), -1);
    EXPECT_EQ(text.indexa(99, "f"), -1);
    EXPECT_EQ(text.indexa(0, ""), -1);

    // Both ends are inclusive, so 2 to 4 gives three characters. A negative first counts as 0, and
    // a last beyond the text is clipped.
    const std::tuple<int, int, const char*> ranges[] = {
        {2, 4, "bcd"}, {4, 2, ""}, {-3, 1, "aa"}, {-3, -1, ""}, {5, INT_MAX, "ef"}, {7, 8, ""}};
    for (const auto& [first, last, part] : ranges)
        EXPECT_EQ(text.gSubstrIndex(first, last), part);
    EXPECT_EQ(text.gSubstrIndex(-2), text);
    EXPECT_EQ(text.gSubstrIndex(9), "");
    EXPECT_EQ(text.gSubstrDelim(1, 'd'), "abc");
    EXPECT_EQ(text.gSubstrDelim(5, ';'), "ef");
    // Unlike gSubstrIndex, a negative start gives an empty text here.
    EXPECT_EQ(text.gSubstrDelim(-1, 'd'), "");
}

TEST(RString, ScansWordsUpToTheFirstNul) {
    const RString text(" ,a\xE4 b c, \0d", 12);
    // Each call skips delimiters, takes a word and leaves position on the delimiter behind it. The
    // delimiters may change between calls: without the blank in the set, " b c" is one word. When
    // only delimiters remain before the NUL, position and word both keep their values.
    int position = 0;
    RString word;
    ASSERT_TRUE(text.gWord(position, " ,\xE4", word));
    EXPECT_EQ(word, "a");
    EXPECT_EQ(position, 3);
    ASSERT_TRUE(text.gWord(position, ",\xE4", word));
    EXPECT_EQ(word, " b c");
    EXPECT_FALSE(text.gWord(position, " ,", word));
    EXPECT_EQ(word, " b c");
    EXPECT_EQ(position, 8);
}

TEST(RString, Substitutes) {
    EXPECT_EQ(RString("aaa").subst("aa", "x"), "xa");
    // The replacement is not searched again, or this call would not end.
    EXPECT_EQ(RString("aa").subst("a", "aa"), "aaaa");
    EXPECT_EQ(RString("aa").subst("", "x"), "aa");
    EXPECT_EQ(RString("Abc D aBc").subst("ABC", "x", true), "x D x");
    // With a set of delimiters a match counts only as a whole word, bounded by a delimiter or an
    // end of the text; "conCat" and "cats" stay.
    EXPECT_EQ(RString("cat conCat cats CAT.").subst("cat", "dog", " .", true),
              "dog conCat cats dog.");
    // Every line feed gets a carriage return, even one that already has it, so converting twice
    // doubles them. The way back drops all of them before the line feed.
    EXPECT_EQ(RString("a\r\nb\n").unix2Dos(), "a\r\r\nb\r\n");
    EXPECT_EQ(RString("a\r\r\nb").dos2Unix(), "a\nb");
    // Each byte is negated modulo 256: 1 becomes 255, and 128 stays 128.
    EXPECT_EQ(RString("\x01\x80").invert(), "\xFF\x80");
}

TEST(RString, ConvertsEntities) {
    // Entity names are case-sensitive and need their semicolon; what is not recognised stays as it
    // is. Decoded text is not decoded again, so "&amp;lt;" ends as "&lt;".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"K&auml;se &amp; Brot", "Käse & Brot"_l1, "kaese & brot"},
        {"&AElig;&Dstrok;&yuml;&szlig;", "ÆÐÿß"_l1, "aedyss"},
        {"Ärger\t&copy;×&nbsp;1"_l1,
         "Ärger\t©×\u00A0"
         "1"_l1,
         "aerger 1"},
        {"&AUML;&&lt;&;&amp", "&AUML;&<&;&amp", "&auml;&<&;&amp"},
        {"&amp;lt;&", "&lt;&", "&lt;&"},
    };
    for (const auto& [text, latin1, lowerAscii] : cases) {
        EXPECT_EQ(RString(text).sgml2Iso(), latin1);
        EXPECT_EQ(RString(text).sgmlIso2LowerAscii(), lowerAscii);
    }
}

TEST(RString, ReadsLongLinesAndStopsAtAnEmptyOne) {
    std::istringstream stream(std::string(1200, 'x') + "\n\nrest");
    RString line;
    EXPECT_EQ(line.gLine(stream).size(), 1200u);
    EXPECT_EQ(line.gLine(stream), "");
    // An empty line sets the fail state and its line break stays unread, so a loop over the stream
    // ends there. Reading on takes a clear and the removal of that break.
    EXPECT_TRUE(stream.fail());
    stream.clear();
    EXPECT_EQ(stream.get(), '\n');
    EXPECT_EQ(line.gLine(stream), "rest");
}

TEST(RStringArray, KeepsUnsignedByteOrderWithoutDuplicates) {
    RStringArray array;
    for (const char* text : {"b", "\xE4", "Z"})
        EXPECT_TRUE(array.insert(text));
    EXPECT_FALSE(array.insert("b"));
    int index = -1;
    EXPECT_TRUE(array.position("\xE4", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(array.position("bb", index));
    // A failed search sets the index to 0, not to the place where the text would belong.
    EXPECT_EQ(index, 0);
    // Appending neither sorts nor drops duplicates, even when the array is added to itself, so
    // afterwards it is no longer in order.
    array += array;
    EXPECT_EQ(Strings(array.begin(), array.end()), (Strings{"Z", "b", "\xE4", "Z", "b", "\xE4"}));
}

TEST(StandardStrings, EachCutHasItsOwnRuleForBounds) {
    // One character too many empties the result instead of giving the whole text.
    EXPECT_EQ(partLeft("abc", 3), "abc");
    EXPECT_EQ(partLeft("abc", 4), "");
    EXPECT_EQ(partRight("abc", 2), "bc");
    EXPECT_EQ(partRight("abc", 4), "");
    // A negative start moves to 0 without shortening the length: from -2 there are still three
    // characters.
    EXPECT_EQ(partMid("abcdef", -2, 3), "abc");
    EXPECT_EQ(partMid("abcdef", 4, INT_MAX), "ef");
    EXPECT_EQ(partMid("abcdef", 1, -1), "");
    // These two differ when the character is missing: the first keeps the whole text, the second
    // gives nothing.
    EXPECT_EQ(truncateAtCharacter("abc", 'x'), "abc");
    EXPECT_EQ(substrUntilCharacter("abc", 'x'), "");
    EXPECT_EQ(after(shorten, "abc", 4), "");
    EXPECT_EQ(after(trim, "\t a b\r\n"), "a b");
    EXPECT_EQ(after(trimLeft, " \t"), "");
    EXPECT_EQ(getSgmlId("a_1\xE4x"), "a_1");
}

TEST(StandardStrings, SplitsAndJoins) {
    // An empty text has no fields with a real separator, but one empty field with a null one.
    // Joining with the same separator restores the text in every row.
    const std::tuple<const char*, const char*, Strings> cases[] = {
        {"", ",", {}},
        {"", nullptr, {""}},
        {"a,b", "", {"a,b"}},
        {",a,,b,", ",", {"", "a", "", "b", ""}},
        {"a::b:c", "::", {"a", "b:c"}}};
    for (const auto& [text, separator, expected] : cases) {
        Strings fields{"old"};
        splitIntoFields(text, separator, fields);
        EXPECT_EQ(fields, expected);
        EXPECT_EQ(joinFields(fields, separator), text);
    }

    std::string left = "a=b=c";
    std::string right;
    // The source is also the first output, so it must not be overwritten before both parts have
    // been taken from it.
    splitAtCharacter(left, '=', left, right);
    EXPECT_EQ((Strings{left, right}), (Strings{"a", "b=c"}));
    splitAtSeparator("ab", nullptr, left, right);
    EXPECT_EQ((Strings{left, right}), (Strings{"ab", ""}));
    // An empty separator is found at place 0 and leaves the left part empty; a null one is not
    // found at all.
    splitAtSeparator("ab", "", left, right);
    EXPECT_EQ((Strings{left, right}), (Strings{"", "ab"}));
}

TEST(StandardStrings, MapsCaseReplacesAndFormats) {
    // In Latin-1 the signs ÷ and × lie among the letters and must be passed over; ß and ÿ have no
    // capital there.
    EXPECT_EQ(after(makeUpperLatin1, "straße ä÷ÿ"_l1), "STRAßE Ä÷ÿ"_l1);
    EXPECT_EQ(after(makeLowerLatin1, "AÄ×Þ"_l1), "aä×þ"_l1);
    EXPECT_EQ(after(makeUpper, "aä"_l1), "Aä"_l1);
    EXPECT_FALSE(isLowerLatin1("aß"_l1));
    EXPECT_EQ(after(replace, "aaaaa", "aa", "b"), "bba");

    std::string text(20000, 'x');
    // The target is its own argument, so the result must be complete before text is changed.
    formatString(text, "%s|%.1f", text.c_str(), 1.5);
    EXPECT_EQ(text, std::string(20000, 'x') + "|1.5");
}

TEST(StandardStrings, ParsesIntegersStrictly) {
    int value = 0;
    // Numbers out of range count as valid and stop at the nearest limit.
    const std::pair<const char*, int> good[] = {
        {" -12 ", -12}, {"- 5", -5}, {"99999999999999999999", INT_MAX}, {"-2147483649", INT_MIN}};
    for (const auto& [text, expected] : good) {
        EXPECT_TRUE(stringToInt(text, value));
        EXPECT_EQ(value, expected);
    }
    for (const char* text : {"", "-", "12a", "+5", "1.5", "1 2"}) {
        EXPECT_FALSE(stringToInt(text, value)) << text;
        // A rejected text sets -1, which is also a valid number, so only the return value tells
        // the two apart.
        EXPECT_EQ(value, -1);
    }
}

TEST(XmlText, EscapingRoundTrips) {
    // The ampersand of an existing entity is escaped too, which lets one unescape restore the
    // original exactly.
    const std::string escaped = after(XMLEscape, "<a&lt;'\">");
    EXPECT_EQ(escaped, "&lt;a&amp;lt;&apos;&quot;&gt;");
    EXPECT_EQ(after(XMLUnescape, escaped), "<a&lt;'\">");
}

TEST(XmlText, TakesOneElementAtATime) {
    // On success the source keeps only what follows the element, junk in front of it included in
    // the removal. End tags match in any case. On failure the name and attributes may still be
    // filled, and the source may be emptied, as after "<a>no end".
    const std::tuple<const char*, bool, Strings> cases[] = {
        {" junk <tip a=\"&lt;\" >T <b>x</b></TIP> rest",
         true,
         {" rest", "tip", "T <b>x</b>", "a=\"<\""}},
        {"<br x/><p>", true, {"<p>", "br", "", "x"}},
        {"<a>no end", false, {"", "a", "", ""}},
        {"<a x", false, {"<a x", "a", "", "x"}},
        {"<a x/y>", false, {"<a x/y>", "a", "", "x"}},
        {"none", false, {"none", "", "", ""}},
    };
    for (const auto& [source, found, expected] : cases) {
        // The "old" values show that all three outputs are reset even when nothing is found.
        Strings parts{source, "old", "old", "old"};
        EXPECT_EQ(getNextXMLElement(parts[0], parts[1], parts[2], parts[3]), found) << source;
        EXPECT_EQ(parts, expected);
    }
}

TEST(CStrings, OnlyStricmpHasTheReversedSign) {
    EXPECT_GT(stricmp("abc", "ABD"), 0);
    // The result is the second text's byte minus the first's: 'c' minus the closing 0. Case is
    // folded for ASCII only.
    EXPECT_EQ(stricmp("ab", "abc"), 'c');
    EXPECT_EQ(stricmp("aB", "Ab"), 0);
    EXPECT_GT(stricmp("Ä"_l1, "ä"_l1), 0);
    EXPECT_LT(strnicmp("abc", "ABD", 3), 0);
    EXPECT_EQ(strnicmp("abc", "ABD", 2), 0);
}

TEST(CStrings, ChangeInPlace) {
    // Eight characters and the NUL make nine bytes, just enough for the copy of eight characters
    // below. Each step works on what the one before left in the buffer.
    char text[] = " \ta b\xA0 \n";
    EXPECT_STREQ(trimSpaces(text, 0, 1), " \ta b\xA0");
    EXPECT_STREQ(trimSpaces(text, 1, 0), "a b\xA0");
    // The literal is split because a hexadecimal escape takes every hex digit that follows and
    // would swallow the B.
    EXPECT_STREQ(strrev(strupr(text)),
                 "\xA0"
                 "B A");
    EXPECT_STREQ(saveStrcpy(text, "ab\ncd\refgh", 8), "ab\ncd\ref");
    removeCRLF(text);
    // The text is cut at the first line break; what follows is lost, not joined.
    EXPECT_STREQ(text, "ab");
}

TEST(CStrings, RemoveAndDecode) {
    // With true, a doubled character stands for one and a single one is dropped; with false, all
    // are dropped.
    EXPECT_EQ(removeChar("|\xA1||\xA2", '|', true), "\xA1|\xA2");
    EXPECT_EQ(removeChar("|\xA1|", '|', false), "\xA1");
    EXPECT_EQ(removeChar("x\xA1", 0xA1, false), "x\xA1");
    EXPECT_EQ(crlf2lf(lf2crlf("a\r\nb")), "a\nb");
    // Incomplete or malformed escapes stay as written, and a decoded NUL ends the text.
    EXPECT_EQ(urldecode("a+b%zz%e4%4A%4"), "a b%zzäJ%4"_l1);
    EXPECT_EQ(urldecode("%41%00b"), "A");
}

}  // namespace
