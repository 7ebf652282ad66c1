#include <gtest/gtest.h>

#include <QString>

#include "base/util/latin1.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/richtextsyntax.h"
#include "personal/editor/storabletext.h"
#include "personal/editor/utfeditlogic.h"
#include "support/booktext.h"
#include "support/sandbox.h"

namespace {

struct Case {
    std::string from;
    std::string to;
};

/// The rich text of some markup, with a letter for each format in place of the spans.
std::string shown(const std::string& markup) {
    QtRichFormatState state;
    const std::string richText = UTFtoQtRichEditBlock(markup, state);
    std::string result;
    TextFormat last;
    for (std::string_view rest = richText; !rest.empty();) {
        if (!rest.starts_with('<')) {
            result += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        const QtRichTag tag = readQtRichTag(rest).value();
        const TextFormat format = formatOfSpan(tag.attributes);
        if (tag.name == "p" && tag.opens) result += "<p>";
        if (tag.name != "span" || !tag.opens || std::exchange(last, format) == format) continue;
        result += std::string("[") + (format.bold ? "b" : "") + (format.italic ? "i" : "") +
                  (format.underline ? "u" : "") + (format.red ? "r" : "") +
                  (format.superscript ? "^" : "") + (format.subscript ? "_" : "") + "]";
    }
    return result;
}

TEST(RichText, BecomesMarkup) {
    const Case cases[] = {
        {"", ""},
        {"<p>Hello <span style='font-weight:600'>World</span></p>", "Hello @7World@0\\\\\n"},
        {"<span style='font-weight:1;x:italic;y:underline;color:0'>x</span>y",
         "@2@3\\u{@5x}@2@0@6y"},
        {"<span style='font-size:9pt'>x</span>", "x"},
        {"<sup>x<u>y</u></sup><SUB>z", "\\sup{xy}\\sub{z}"},
        {"<b>x<b>y</b>z</b>", "@7x@0yz"},
        {"old<title>T</title><p>x</p></html>more", "@1T@0\\\\\nx\\\\\n"},
        {"<!DOCTYPE x><script>a<b</b></script><li>a<br>b</li>", "a\\\\\nb\\\\\n"},
        {"a<p>b<p><p>c</p>\n<p>d", "a\\\\\nb\\\\\n\\\\\nc\\\\\n\nd"},
        {"a &amp; b & c &foo;&#0;&#65;&#233;&auml;", "a & b  c ??A\xA0\xE9\xA0\xE4"},
        {"&#8222;&#945;&#16406;&#99999999999999;&#65abc;", support::bookText(u"„α") + "???"},
        // As if pasted: a ligature and a full-width letter as plain ones, a byte order mark not.
        {"&#64257;&#65279;x&#65313;&#55357;&#1114112;", "fixA??"},
        {"@\\{}~\xE9", "@@@\\@{@}@~\xA0\xE9"},
        {"&#64;&#92;&#123;&#125;&#126;", "@@@\\@{@}@~"},
        // A bar alone would be shown as a middle dot.
        {"a|b&#124;", "a\xA0|b\xA0|"},
        {'<' + std::string(300, 'b') + ">x<", "x"},
    };
    for (const auto& [richText, markup] : cases)
        EXPECT_EQ(QtRichEditText_to_UTF(richText), markup) << richText;
}

TEST(RichText, IsMadeOfMarkup) {
    const Case cases[] = {
        {"a@1b@2c@3d@8e@5f@6g", "a[b]b[i]c[bi]d[]e[r]f[]g"},
        {"\\u{a}\\sup{b}\\sub{c", "[u]a[^]b[_]c"},
        {"@7a\\S{@0;.Ipicture}b", "[b]ab"},
        {"\\tcn12x\\tcl1-3y\\F{_B}z\\~", "xyz"},
        {"\\u{a\\}b}", "[u]a[]b}"},
        {"\\u{a@}@\\b\\\\\nc\xA0}}d", "[u]a}\\b\n<p>\nc}[]d"},
        {"&lt; <\t>@<", "&amp;lt; &lt; &gt;&lt;"},
        {"a\xA4\xB9\x85\xA0\xE4\xA0", "a&#945;\xE4"},
        {"a@", "a"},
    };
    for (const auto& [markup, richText] : cases)
        EXPECT_EQ(shown(markup), richText) << markup;
}

TEST(RichText, AnEntrySplitsIntoAPlainTitleAndABody) {
    const std::string entry = composeUserEntry("A@@0<&@\\\xA0\xE4 ", "Text");
    EXPECT_EQ(UTFAnsiTitle(entry), "A@0<&\\\xE4");
    EXPECT_EQ(UTFBody(entry), "@0\\\\\nText");
    EXPECT_EQ(UTFTitle("@1Rose\nText"), "@1Rose");
    EXPECT_EQ(UTFBody("@1Rose"), "");
    EXPECT_EQ(UTFBody("Rose\nText"), "Rose\nText");
    EXPECT_EQ(QTRichEditAnsiTitle("<title>R&ouml;s</title>Text"), "Rös"_l1 + std::string());
    EXPECT_EQ(QTRichEditAnsiTitle("<b>Text</b>"), "");
}

TEST(TextImport, TurnsPlainTextIntoHtml) {
    const Case cases[] = {
        {"a\nb", "a\nb"},        {"a\n\nb", "a<p>b"},
        {"a\n\n\nb", "a<p>\nb"}, {"a-\nb", "a-<p>b"},
        {"\nb", "\nb"},          {"x <b> & y", "x &lt;b&gt; &amp; y"},
        {"<b", "&lt;b"},         {"<!-- c >", "&lt;!-- c &gt;"},
        {"  <p>x", "  <p>x"},    {"<!-- c --> text", "<!-- c --> text"},
    };
    for (const auto& [text, html] : cases)
        EXPECT_EQ(UtfEditLogic::convertToHTML(text), html) << text;
}

TEST(StorableText, SpellsTextFromAPdfAsTheBooksCanStoreIt) {
    // A byte order mark goes, ligatures and full-width letters become plain letters, and only what
    // stands for nothing the books have becomes a question mark, and is named before.
    const QString pasted = "ein \uFB02ach\uFEFFer \uFB01sch\t\uFF34eich\uFF1F \u4E00\uFFFD";
    EXPECT_EQ(storableText(pasted), "ein flacher fisch Teich? ??");
    EXPECT_EQ(unstorableCharacters(pasted), "\u4E00\uFFFD");
    EXPECT_EQ(charactersBeyondLatin1(pasted + "\u03C0"), "\u4E00\uFFFD\u03C0");
}

TEST(StorableText, NamesByNumberOnlyWhatShowsNothingAlone) {
    struct Named {
        QString characters;
        int most;
        QString named;
    };
    for (const auto& [characters, most, named] : {
             // Letters and signs of their own, also beyond the first plane and in two halves.
             Named{"ř中😀🇩\uFFFD", 40, "ř 中 😀 🇩 \uFFFD"},
             // A combining accent, a joiner, a tag, a control, a line separator and a blank.
             {"\u0301\u200D\U000E0067\u0085\u2028\u3000", 40,
              "U+0301 U+200D U+E0067 U+0085 U+2028 U+3000"},
             // A private code and an unassigned one.
             {"\uE000\u0378", 40, "U+E000 U+0378"},
             // As many as are named, and one more, counted by character and not by half.
             {"😀😁", 2, "😀 😁"},
             {"😀😁\u0301", 2, "😀 😁 \u2026"},
         }) {
        EXPECT_EQ(namedCharacters(characters, most), named) << characters.toStdString();
    }
}

TEST(TextImport, ReadsUnicodeAndWindowsText) {
    const std::string path = support::sandboxPath("text.txt");
    using namespace std::string_literals;
    for (const auto& [bytes, text] : {
             std::pair{"Tür\r\n„zu“"s, "Tür\n„zu“"},
             {"\xEF\xBB\xBFTür\n\"zu\"", "Tür\n\"zu\""},
             {"\xFF\xFET\0\xFC\0r\0\r\0\n\0"s, "Tür\n"},
             {"Tür\n\"zu\""_l1, "Tür\n\"zu\""},
             // Windows' quotation marks and dashes, and the line ends of older Macs.
             {"T\xFCr\r\x84zu\x93 \x96 Schiller\x92s \x80\x81", "Tür\n„zu“ – Schiller’s €\u0081"},
         }) {
        support::writeFile(path, bytes);
        EXPECT_EQ(UtfEditLogic::loadText(path), text) << bytes;
    }
    EXPECT_EQ(UtfEditLogic::loadText(support::sandboxPath()), std::nullopt);
}

}  // namespace
