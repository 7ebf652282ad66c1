/*
 * Checks the functions that turn marked-up text into plain text, shown text, titles, search
 * strings and one-line previews. bookText() first encodes the readable literals, and the results
 * are compared as Latin-1 or as encoded bytes, so a mismatch may lie in the encoding as well as in
 * the markup. Editions derived from TestFactory take effect by being declared, without being
 * passed to the tested functions. The last test runs the scanners over every cut of one entry that
 * mixes many kinds of markup.
 */
#include <gtest/gtest.h>

#include "base/encoding/preview.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/strings/printf.h"
#include "base/strings/stringutils.h"
#include "base/util/latin1.h"
#include "storage/files/datafilenames.h"
#include "support/booktext.h"
#include "support/testfactory.h"

namespace {

using support::bookText;

TEST(TypedText, IsEscapedAndComesBack) {
    EXPECT_EQ(UtfUtils::ansi2utf("\xFC~;\x96"), "\xA0\xFC@~;\xD2\xE2");
    // A bare '~' is markup for a blank, so a typed one gets an '@' before it; turning the text
    // back must take that off again.
    const char* typed = "a@b {Tür} \\S~;"_l1;
    EXPECT_EQ(UtfUtils::normalizeUTFText(UtfUtils::ansi2utf(typed), kTextKeepPunctuation), typed);
    EXPECT_EQ(prenormalizeSearchString("a:1,b:c\\\"ä*\":"_l1), "a1 b:c \"ä*\""_l1);
}

TEST(PlainText, DropsMarkup) {
    // Each case gives text, flags and plain result. A doubled '@' stands for one, '@' with a digit
    // is a code that goes, @C drops the rest of its line, and \S{a;b} leaves its first choice, a.
    const std::tuple<std::u16string_view, unsigned, const char*> cases[] = {
        {u"a@@b;$|c~d\r\n@1e@Cnote\nf@", 0, "a@b$|c d  ef"},
        {u"\\F{_UE}Haus\\F{UE_}\\F{x}", 0, "(Haus)"},
        {u"\\S{a;b}c;\\S{d}e;f", 1, "ac;de;f"},
        {u"\\S{\\u{a};b}c\\u{d}e}", 0, "acde}"},
        {u"\\sub{2}a\\sup2b\\w{x}c\\eb{x}d\\eb1e\\e1f\\xg\\\\h\\w{i", 0, "abcdefg h"},
        {u"a+b-c/d|e,", 6, "a b c de"},
        {u"ŒéĀάД·", 0, "OEéAaÄ·"_l1},
        {u"a·\u25FFb\u25FEc", 0x100, "abc"},
        {u"a\u25FFb\u25FDc\u0301", 0x20, "a b-c"},
        {u"aДb", 0x48, "ab"},
    };
    for (const auto& [text, flags, plain] : cases) {
        EXPECT_EQ(UtfUtils::normalizeUTFText(bookText(text), flags), plain);
    }
}

TEST(PlainText, CanStayInTheBooksEncoding) {
    const std::string text = bookText(u"éŒĀ@@@~\u25FE\u0301\u0316");
    // The doubled '@' stays doubled because the result is still in the book's notation; plain text
    // would have a single one.
    EXPECT_EQ(UtfUtils::normalizeUTFText_keeputfnotation(text), bookText(u"éŒA@@~"));
    EXPECT_EQ(UtfUtils::normalizeUTFText(text, 0x800000AD), bookText(u"éŒA@@~\u25FE\u0301"));
    EXPECT_EQ(UtfUtils::normalizeUTFText(bookText(u"éŒĀ"), 0x80000016), "\xA0\xE9\xA1s\xA1");
}

TEST(PlainText, ToShowKeepsEveryCharacterAndDropsTheMarkupAsPlainTextDoes) {
    const std::tuple<std::u16string_view, unsigned, std::u16string_view> cases[] = {
        {u"Dvořák Āé œ", 0, u"Dvořák Āé œ"},
        {u"Laut ʃ € „x“ – αΩά [ˈhaʊs]", kTextKeepPunctuation, u"Laut ʃ € „x“ – αΩά [ˈhaʊs]"},
        {u"Дa", 0, u"Дa"},
        {u"a@@b;$|c~d@1e@Cnote\nf", 0, u"a@b$|c def"},
        {u"\\F{_UE}ř\\F{UE_}\\S{ř;ʃ}\\sub{ʃ}|x", kTextKeepPunctuation | kTextDropBars, u"(ř)řx"},
        {u"a\u25FEb\u25FFc\u0301·", kTextDropMiddleDot, u"abc"},
        {u"a\u25FEb\u25FFc\u0301", kTextKeepDashes, u"a\u25FEb c"},
        {u"a\u25FEb\u25FFc\u0301", kTextKeepDashes | kTextKeepMarks, u"a\u25FEb c\u0301"},
    };
    for (const auto& [text, flags, shown] : cases) {
        EXPECT_EQ(UtfUtils::shownUTFText(bookText(text), flags), bookText(shown));
    }
    // Plain text itself is what it was.
    EXPECT_EQ(UtfUtils::normalizeUTFText(bookText(u"Dvořák ʃ €"), 0), "Dvorák  "_l1);
}

TEST(PlainText, ARussianEditionHidesCyrillic) {
    support::TestFactory edition;
    edition.russianText = true;
    const std::string text = bookText(u"aДb");
    // One Cyrillic letter is enough to replace the whole window title, while the flag below blanks
    // just that letter.
    EXPECT_EQ(UtfUtils::normalizeUTFText_windowtitle(text), "Eintrag");
    EXPECT_EQ(UtfUtils::normalizeUTFText(text, kTextCyrillicToBlanks), "a b");
    EXPECT_TRUE(isRussianUTFString(text));
    EXPECT_FALSE(isRussianUTFString(bookText(u"¥=")));
}

TEST(Titles, LoseTheirContext) {
    // The context starts at the colons, and the blank before them goes too.
    EXPECT_EQ(UtfUtils::removeTitleContext("Haus ::::a\\F{_UE}x"), "Haus");
    EXPECT_EQ(UtfUtils::normalizeUTFTitle_OnlySearchable(bookText(u"1\u25FF000\u25FFm®x-y$$$$z")),
              "1000  m  x y");
    EXPECT_EQ(UtfUtils::utftitle2ansi(bookText(u"a@1b@xŒü@@\\S@")), "ab@xü@\\S"_l1);
    EXPECT_EQ(UtfUtils::calcDoubleByteCount(bookText(u"äaöü"), 4), 2);
}

TEST(StatisticsLink, IsTakenApart) {
    const std::pair<const char*, const char*> cases[] = {{"a;:T;X=AUTO=p1=p2}", "1 T p2 p1 1"},
                                                         {"a;b;X=v}", "1  v  0"},
                                                         {"a;:T;X}", "0 T   0"},
                                                         {"a;;X=AUTO}", "0    1"},
                                                         {"a;X=v}", "0    0"},
                                                         {"a;;", "0    0"}};
    for (const auto& [link, expected] : cases) {
        // Starting from old values proves that an invalid link overwrites them as well: a;:T;X} is
        // refused but leaves the title T and two empty texts, and a;;X=AUTO} is refused with
        // automatic set.
        std::string title = "old", value = "old", previous = "old";
        bool automatic = true;
        const bool valid = UtfUtils::analyzeWStatLink(link, title, value, previous, automatic);
        EXPECT_EQ(formatted("%d %s %s %s %d", valid, title.c_str(), value.c_str(), previous.c_str(),
                            automatic),
                  expected);
    }
}

TEST(PathVariables, AreExpandedOrRemoved) {
    struct Edition : support::TestFactory {
        bool getProgramDir(std::string& dir) override {
            dir = "/bin";
            return true;
        }
    } edition;
    // Known names are replaced, unknown ones such as %FOO% and the empty %% vanish, and the last
    // '%' stays because no second one closes it.
    EXPECT_EQ(expandEnvironmentVariables("%_PROGRAMFILES%\\a%FOO%\\b%%c%d"), "/bin\\abc%d");
    EXPECT_EQ(expandEnvironmentVariables("%_ProgramPath%x"), GetFullWriteFileName("") + "x");
}

TEST(Preview, KeepsWhatFitsOneLine) {
    // Brackets around phonetic signs, [ə], go with their content, those around plain letters,
    // [abc], stay. One left open, [ə, is dropped up to the end of the text.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u" @2 Hallo @0 \n Welt", u"@2Hallo @0Welt"},
        {u"a@1b@8@@c@Cxx\nd@1e", u"a@1b@@c d"},
        {u"a\\S{x@;\\F{_UE}z;y}b\\S{v}w;c", u"ax@;\\F{_UE}zbv}w;c"},
        {u"a\\tab x\\tcc b\\txyc\\eb{x}d\\e1e\\tab f", u"a bcde"},
        {u"x;:1 b}c;:a b", u"xc;:a b"},
        {u"Haus [ə] ist [abc] x [ə", u"Haus ist [abc] x "},
        {u"Haus [ə], das", u"Haus, das"},
        {u"@2Haus, @0[ə]: das", u"@2Haus@0: das"},
        {u"abc\nd", u"abc d"},
        {u" @8ab\ncd", u"ab\ncd"},
        {u"abc\\\\d\ne", u"abc d\ne"},
        // The second bytes of these letters are ',', ']' and '}'.
        {u"aċ@0[ļə],\\S{;Ŝ}", u"aċ@0,"},
    };
    for (const auto& [entry, preview] : cases) {
        EXPECT_EQ(previewText(bookText(entry), 100), bookText(preview));
    }
}

TEST(Preview, IsCutAtTheLastBlank) {
    std::string result = "old";
    // Nine characters would end inside a word, at "Das ist e", so the cut moves back to the last
    // blank; the result is the length kept, 7.
    EXPECT_EQ(cleanUTFData("Das ist ein Satz", 9, result, 1, 1, 0, kDataBook, 0, 0), 7);
    EXPECT_EQ(result, "Das ist");
    // Without a blank the word is cut at the limit itself. That limit counts characters and not
    // bytes, so ä counts once in the next case.
    EXPECT_EQ(previewText("Daslangerwort", 5), "Dasla");
    EXPECT_EQ(previewText(bookText(u"aäb"), 2), bookText(u"aä"));
    EXPECT_EQ(previewText("a", 0), "");
}

TEST(Preview, FollowsItsOptions) {
    const std::tuple<std::u16string_view, PreviewOptions, const char*> cases[] = {
        {u"@1a@2@;@{b@1c", {.keepCodes = false}, "a@;b"},
        {u"\\tab\\S{a;b}@Cx\ny", {.interpretCommands = false}, "tab\\S{a;b}"},
        {u"ü[ə]\u020B", {.keepBrackets = true, .type = kDataLatin1}, "ü[]~"_l1},
        {u"Дab",
         {.type = kDataUcs2},
         "\x14\x04"
         "a"},
        {u"a@5b@3c", {.stopAtCodes = true}, "a@5b"},
        {u"a\\\\b", {.keepDoubleBackslash = true}, "a\\\\b"},
    };
    for (const auto& [entry, options, preview] : cases) {
        EXPECT_EQ(previewText(bookText(entry), 100, options), preview);
    }
}

TEST(Preview, LogsADisplayGroupWithoutBrace) {
    struct Edition : support::TestFactory {
        void logError(const char*, ...) override { ++errors; }
        int errors = 0;
    } edition;
    // A \S without a brace is dropped and the text after it kept. It occurs twice here, but a
    // single error is logged.
    EXPECT_EQ(previewText("a\\Sxy\\S", 100), "axy");
    EXPECT_EQ(edition.errors, 1);
}

// Each cut lies in a block of exactly its size, so the sanitizer sees one byte too many.
TEST(MarkedUpText, NoScannerReadsPastACut) {
    const std::string entry =
        bookText(
            u"@1Tür\u25FF1 [tyːɐ], \\S{a;b}\\Sx\\u{Д}\\eb{x}\\eb1\\e1\\sub{2}\\sup2\\w{x}\\txy") +
        "\xF6"
        "ab\xFC"
        "abcd@Cx\n\\tab x\\tcc;:1}@@\\\\%41%a%\\F{_UE}x\\F{UE_}";
    // Going up one byte at a time makes cuts fall inside two-byte letters, codes and open groups.
    for (std::size_t length = 1; length <= entry.size(); ++length) {
        std::vector<char> block(entry.begin(), entry.begin() + length);
        const TextRef cut(block.data(), length);
        for (unsigned flags : {0u, 45u, 0x80000016u, 0x800000ADu}) {
            EXPECT_LE(UtfUtils::normalizeUTFText(cut, flags).size(), length);
        }
        EXPECT_LE(previewText(cut, 1000).size(), length);
        EXPECT_LE(UtfUtils::utftitle2ansi(cut).size(), length);
        EXPECT_LE(UtfUtils::normalizeUTFTitle_OnlySearchable(cut).size(), length);
        // What a cut yields must be the start of what the whole yields, so half a letter at its
        // end may not turn into a wrong one.
        EXPECT_TRUE(UtfUtils::normUTFWord(entry).starts_with(UtfUtils::normUTFWord(cut)));
        EXPECT_EQ(isRussianUTFString(cut), cut.find(bookText(u"Д")) != cut.npos);
        // The results from here to urldecode are ignored; these calls only have to stay within the
        // block.
        UtfUtils::calcDoubleByteCount(cut, 1000);
        C_UCS_UTF::normWord(cut, 13, kCharBook, false, ",");
        prenormalizeSearchString(cut);
        removeChar(cut, '|', true);
        urldecode(cut);

        unsigned position = 0;
        // The entry holds no zero character, so 0 means the end. position must then equal length:
        // further on would be a read past the cut, less a stop too early.
        while (C_UCS_UTF::getUnicodeCharacterFromUTFString(cut, position) != 0) {
        }
        EXPECT_EQ(position, length);
    }
}

}  // namespace
