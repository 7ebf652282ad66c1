/*
 * Converts markup to RTF, HTML and plain text and compares the results with literal expectations.
 * `rtfBody` and `htmlBody` check and cut off the frame around a document, so that a case names
 * just its own part, and `expectAll` sends one markup through three conversions. The later tests
 * pass pieces cut from the middle of an entry, damaged or deeply nested markup, and whole sample
 * entries.
 */
#include <gmock/gmock.h>

#include "support/booktext.h"
#include "support/markuppage.h"
#include "support/samplelibrary.h"
#include "support/testfactory.h"
#include "view/export/utfconverter.h"

namespace {

using support::bookText;
using testing::EndsWith;
using testing::HasSubstr;

// Takes what lies behind the first `head` and before `tail`, which has to end the text. For
// "xAbcZ" with "A" and "Z", `start` is 2 and the length is 5 - 1 - 2 = 2, which gives "bc".
std::string between(const std::string& text, std::string_view head, std::string_view tail) {
    const std::size_t start = text.find(head) + head.size();
    EXPECT_THAT(text, EndsWith(std::string(tail)));
    return text.substr(start, text.size() - tail.size() - start);
}

// The head is the end of the color table. The space in front of the last \par belongs to the tail,
// so empty markup gives an empty body.
std::string rtfBody(std::string_view markup) {
    return between(UTFConverter::utfToRtf(markup), "\\blue0;\\red255\\green0\\blue0;}", " \\par }");
}

// The folder "dir" comes back in the expected picture names, as in [dir/pic.bmp].
std::string htmlBody(std::string_view markup) {
    return between(UTFConverter::utfToHTML(markup, "dir"), "<BODY>", "</BODY></HTML>\r\n");
}

/// Whether the first brace is closed by the last, and by no other.
bool isOneGroup(std::string_view rtf) {
    // The depth returns to 0 where the first group closes, and that has to be the last character:
    // "{a}{b}" fails at its third one. Text without a closed group fails too.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // Skips the character behind a backslash, so that the escaped braces \{ and \} do not
        // count.
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth == 0) {
            return i + 1 == rtf.size();
        }
    }
    return false;
}

class Export : public testing::Test {
    // Writes a picture as its name in brackets, so that the expected texts show where it lands
    // without any picture data.
    struct NamedPictures : support::TestFactory {
        void convertImageToRTF(std::string& out, const char* name) override {
            out += std::string("[") + name + "]";
        }
        void convertImageToHTML(std::string& out, const char* folder, const char* name) override {
            out += std::string("[") + folder + "/" + name + "]";
        }
    } factory_;
};

struct Case {
    std::string markup, rtf, html, text;
};

// The trace names the markup, since a failure inside the loop would otherwise not tell which case
// it belongs to.
void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(rtfBody(c.markup), c.rtf);
        EXPECT_EQ(htmlBody(c.markup), c.html);
        EXPECT_EQ(UTFConverter::utfToAnsi(c.markup), c.text);
    }
}

// The heading is expected twice, as title and as <h1>, with its & escaped in both. No folder is
// given here, and the picture then leaves nothing in the HTML.
TEST_F(Export, FramesTheDocument) {
    EXPECT_EQ(UTFConverter::utfToRtf(""),
              "{\\rtf1\\ansi \\deff0{\\fonttbl{\\f0\\froman Bitstream Vera Sans;}}"
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;} \\par }");
    EXPECT_EQ(UTFConverter::utfToHTML("@1A&O@0 text\\S{;.Ip.bmp}"),
              "<HTML><TITLE>A&amp;O</TITLE><BODY><h1>A&amp;O</h1> text</BODY></HTML>\r\n");
}

TEST_F(Export, WritesStylesLinksAndPictures) {
    // A double backslash before a line end starts a paragraph, while a bare line end and ~ both
    // become a space. A picture stands before its caption in RTF and HTML, and plain text keeps
    // the caption alone.
    expectAll({
        {"@3a@2b@0", R"(\plain\f0 \b\i a\plain\f0 \i b\plain\f0 )", "<b><i>a</i></b><i>b</i>",
         "ab"},
        {"@4b@5r@6@0", R"(\plain\f0 \b b\cf1 r\cf0 \plain\f0 )", "<b>br</b>", "br"},
        {R"(@5\u{x\sub{2}}\sup3y)", R"(\cf1 x{\sub \cf1 \ul 2}{\super \cf1 3}y)",
         "<u>x<sub>2</sub></u><sup>3</sup>y", "x23y"},
        {"x\\\\\r\ny\nz~.", R"(x\par y z .)", "x\r\n<p>\r\n y z .", "x\r\ny z ."},
        {R"(a{b}c@@@\@~@{@})", R"(a\{b\}c@\\~\{\})", "a{b}c@\\&nbsp;{}", "a{b}c@\\~{}"},
        {R"(\S{a@;b;:01;t@}t}\s{c}@Sd)", "a;bcd", "a;bcd", "a;bcd"},
        {R"(>\S{Caption;.Ipic.bmp;x}.)", ">[pic.bmp]Caption.", "&gt;[dir/pic.bmp]Caption.",
         ">Caption."},
        {R"(\w{a.wav}\F{_R}@8a@9\F{R_}\ekb\eb{t}c\ee)", "abc", "abc", "a\tb\tc"},
        {"@C%Type=n\ra", "\ra", "\r\n<!-- @C%Type=n -->\r\n\ra", "a"},
    });
}

TEST_F(Export, ReadsEveryFormOfTable) {
    // The forms hold the same four cells in two columns, so one expectation serves them. Text
    // behind the table starts on a line of its own.
    const auto table = [](std::string markup, std::string rest) {
        return Case{markup, "A\\tab B\\par C\\tab D" + (rest.empty() ? "" : "\\par " + rest),
                    "A\tB\r\n<br>C\tD" + (rest.empty() ? "" : "\r\n<br>" + rest),
                    "A\tB\r\nC\tD" + (rest.empty() ? "" : "\r\n" + rest)};
    };
    // Text ahead of the column count, such as "junk", and the layout commands between the cells
    // leave no trace. The later \tcn7 does not change the two columns, nor does an empty fifth
    // cell add any text.
    expectAll({
        table(R"(\tab{junk\tcn2\tccA\tccB\tccC\tccD})", ""),
        table(R"(\tab{\tcn2\tln2\tcd\tcd\tcd\tccA\tccB\tccC\tccD\tcc}end)", "end"),
        table(
            R"(\tab \tcn2 \tln2\tau\tcd\tcl1-2,4\tcd\tld\tlt1\tfu2\tccA\tccB\tcn7\tcc\terC\tccD\tcc end)",
            "end"),
    });
}

// A piece cut out of a table does not hold the column count. The conversion gets it from the
// markup in front: with \tcn3, the cell "Venus" follows the third cell of its row, so a new line
// starts before "Ve".
TEST_F(Export, CopiesAPieceOfATableInItsCellsAndRows) {
    const std::string entry =
        R"(Planeten\tab{\tcn3\tccMerkur\tcc58\tcc4879\tccVenus\tcc108\tcc12104}Ende)";
    const struct {
        std::string_view first, last, text, rtf;
    } cases[] = {
        {"rku", "rku", "rku", "rku"},
        {"rkur", "\\tcc58", "rkur\t58", "rkur\\tab 58"},
        {"kur", "\\tccVe", "kur\t58\t4879\nVe", "kur\\tab 58\\tab 4879\\par Ve"},
        {"2104", "End", "2104End", "2104End"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::size_t from = entry.find(c.first);
        // Both searches begin at the start of the entry, so `last` has to name a text whose first
        // occurrence is the wanted one.
        const std::size_t to = entry.find(c.last) + c.last.size();
        const std::string piece = entry.substr(from, to - from);
        const std::string before = entry.substr(0, from);
        EXPECT_EQ(UTFConverter::utfToUnicodeText(piece, before), c.text);
        // This shorter head still finds the end of the color table, because the first \blue0; is
        // followed by \red255 and not by a brace.
        EXPECT_EQ(between(UTFConverter::utfToRtf(piece, true, before), "\\blue0;}", " \\par }"),
                  c.rtf);
    }
}

TEST_F(Export, CopiesAPieceThatStartsInsideBracesInTheirStyles) {
    const std::string_view entry = R"(x \sup{ab \u{cd ef}} g \S{Link;LEX:1} h)";
    const struct {
        std::string_view first, text, rtf;
    } cases[] = {
        {"d ef", "d ef g Link h", "{\\super d ef} g Link h"},
        {"nk;", "nk h", "nk h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::size_t from = entry.find(c.first);
        const std::string_view piece = entry.substr(from);
        const std::string_view before = entry.substr(0, from);
        EXPECT_EQ(UTFConverter::utfToUnicodeText(piece, before), c.text);
        EXPECT_EQ(between(UTFConverter::utfToRtf(piece, true, before), "\\blue0;}", " \\par }"),
                  c.rtf);
    }
}

// An unknown command loses its backslash and keeps its letters, as \q gives "q". An escaped brace
// does not close a group, and markup that ends in the middle of a character or an escape gives
// what came before it.
TEST_F(Export, GoesOnBehindWhatItDoesNotKnow) {
    const std::pair<std::string, std::string> cases[] = {
        {"a@;b@|c", "a;b|c"},
        {R"(a\,b\'c\qd)", "a,b'cqd"},
        {R"(a\tldb\tcdc\txyd\exe)", "abcde"},
        {R"(\tab no table)", "no table"},
        {R"(\S{a \S{b;t}; c)", "a b; c"},
        {R"(\sub{a@}b}c)", "a}bc"},
        {"a\xC4", "a"},
        {"a\xA0", "a"},
        {"a@", "a"},
        {"a\\", "a"},
    };
    for (const auto& [markup, text] : cases) {
        EXPECT_EQ(UTFConverter::utfToAnsi(markup), text) << markup;
    }
}

TEST_F(Export, WritesSpecialCharacters) {
    // A plain | becomes the middle dot B7, and one behind A0 or @ stays as it is. The literals are
    // split after \xE4 and \xB7 because the letter that follows would be read as another hex
    // digit.
    expectAll({
        {bookText(u"äć\u0301"), R"(\'e4{\u263 c})",
         "\xE4"
         "c",
         "\xE4"
         "c"},
        {bookText(u"←άə"), R"({\u8592?}{\u940?}{\u601?})", "  ", ""},
        {"a|b\xA0|c@|d", R"(a\'b7b|c|d)",
         "a\xB7"
         "b|c|d",
         "a\xB7"
         "b|c|d"},
        {bookText(u"Œ\u25FE\u25FF\u0218"), R"({\u338?}{\u8211?} \'df)", "OE- \xDF", "OE- \xDF"},
    });
    EXPECT_THAT(UTFConverter::utfToRtf(bookText(u"a←b"), false), HasSubstr("}ab \\par"));
}

TEST_F(Export, KeepsLettersWithMarksInRtfWithTheBareLetterForOlderReaders) {
    EXPECT_EQ(rtfBody(bookText(u"Dvořák Łódź Ǖ ά")),
              R"(Dvo{\u345 r}\'e1k {\u321 L}\'f3d{\u378 z} {\u469 U} {\u940?})");
    EXPECT_THAT(UTFConverter::utfToRtf(bookText(u"č"), false), HasSubstr("}c \\par"));
}

// The Unicode forms keep Ũ and ć as they are, in the title too, and end their lines with \n where
// `utfToHTML` writes \r\n.
TEST_F(Export, KeepsWholeLettersInUnicode) {
    const std::string markup =
        "@1" + bookText(u"Ũ<") + "@0\\\\\n" + bookText(u"ć\u25FE\u25FF\u0218ä");
    EXPECT_EQ(UTFConverter::utfToUnicodeText(markup), "Ũ<\nć– ßä");
    EXPECT_EQ(
        UTFConverter::utfToUnicodeHTML(markup),
        "<HTML><HEAD><meta charset=\"utf-8\"><TITLE>Ũ&lt;</TITLE></HEAD><BODY><h1>Ũ&lt;</h1>\n"
        "<p>\n ć– ßä</BODY></HTML>\n");
}

// Signs that are escaped in the markup have to arrive as text. In HTML the > inside @C is written
// as &gt;, so the comment ends at its own --> and not earlier.
TEST_F(Export, LetsNoEntryWriteMarkupOfItsOwn) {
    expectAll({
        {"\xA0<i\xA0>\xA0\\\xA0}", R"(<i>\\\})", "&lt;i&gt;\\}", "<i>\\}"},
        {"@<i@>\"", "<i>\"", "&lt;i&gt;&quot;", "<i>\""},
        {"@C--><script>", "", "\r\n<!-- @C--&gt;&lt;script&gt; -->\r\n", ""},
    });
    EXPECT_THAT(UTFConverter::utfToHTML("@1\xA0</TITLE>"),
                HasSubstr("<TITLE>&lt;/TITLE&gt;</TITLE>"));
}

TEST_F(Export, BoundsTheNesting) {
    std::string markup;
    for (int i = 0; i < 100000; ++i)
        markup += "\\sup{";
    markup += "deep";
    EXPECT_EQ(UTFConverter::utfToAnsi(markup), "deep");
    // One group per level, "{\super " and its "}", would take 900000 bytes. The conversion
    // therefore has to stop opening groups at some depth, and still has to close those it opened
    // and reach "deep".
    EXPECT_LT(rtfBody(markup).size(), 1000u);
    EXPECT_TRUE(isOneGroup(UTFConverter::utfToRtf(markup)));
}

TEST_F(Export, CompletesMarkupThatIsCutAnywhere) {
    const std::string_view entry = support::kEntryWithEveryTag;
    // Both halves of each cut are converted, so markup also begins in the middle of a command or
    // character. The first and last cuts add the empty markup and the whole entry.
    for (std::size_t cut = 0; cut <= entry.size(); ++cut) {
        for (const std::string_view part : {entry.substr(0, cut), entry.substr(cut)}) {
            // On the heap and without a terminator, for the sanitizer to watch its end.
            const std::vector<char> bytes(part.begin(), part.end());
            const std::string_view markup(bytes.data(), bytes.size());
            EXPECT_TRUE(isOneGroup(UTFConverter::utfToRtf(markup))) << part;
            // The results of these two calls are not compared. `htmlBody` still checks that the
            // document is closed, and the plain text is converted to have its reads watched.
            htmlBody(markup);
            UTFConverter::utfToAnsi(markup);
        }
    }
    EXPECT_THAT(UTFConverter::utfToAnsi(entry), EndsWith("zwei\r\nEnde"));
}

TEST_F(Export, ReachesTheEndOfEverySampleEntry) {
    int entries = 0;
    for (const auto& book : support::sampleBooks()) {
        for (const auto& entry : book.entries) {
            SCOPED_TRACE(entry.source.title);
            // A conversion that takes the rest of an entry for part of an open tag would swallow
            // this last word.
            const std::string markup = entry.markup + "\nFinis";
            EXPECT_THAT(rtfBody(markup), EndsWith("Finis"));
            EXPECT_THAT(htmlBody(markup), EndsWith("Finis"));
            const std::string text = UTFConverter::utfToAnsi(markup);
            EXPECT_THAT(text, EndsWith("Finis"));
            EXPECT_EQ(text.find("\\"), std::string::npos);
            ++entries;
        }
    }
    // Without this, an empty list of samples would pass.
    EXPECT_GT(entries, 20);
}

}  // namespace
