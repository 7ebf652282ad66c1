#include "markup/parser/utfparser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <random>

#include "base/encoding/bookcode.h"
#include "base/memory/deletestream.h"
#include "config/edition/tolvanefactory.h"
#include "eventtrace.h"
#include "markup/events/contentsevent.h"
#include "markup/events/progressbase.h"
#include "markup/events/tagevent.h"
#include "markup/parser/braceindex.h"
#include "markup/parser/requestaddress.h"

namespace {

struct Case {
    std::string markup;
    std::string events;
};

void expectTraces(std::initializer_list<Case> cases, Offsets offsets = Offsets::Hidden) {
    for (const Case& c : cases) {
        EXPECT_EQ(traceOf(c.markup, offsets), c.events) << c.markup;
    }
}

std::string code(long character) {
    std::string bytes;
    bookcode::append(bytes, character);
    return bytes;
}

struct Edition : TolvaneFactory {
    bool upArrowBeforeAnchor() const override { return arrows; }
    bool supportLimitedMedia() const override { return limited; }
    bool supportOtherMediaThanPicturesOrText() const override { return false; }
    bool isEnabledMedia(const char* mode) const override { return *mode == 'O'; }

    using TolvaneFactory::logError;
    void logError(const char* format, ...) override {
        char text[200];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        log += text;
    }

    bool arrows = false;
    bool limited = false;
    std::string log;
};

TEST(UTFParser, EveryEntryIsAParagraphWithTheDefaultTab) {
    UTFParser parser;
    EXPECT_EQ(parser.getNextEvent(), nullptr);
    EXPECT_EQ(parser.convertToRelOffset(0, 0), -1);

    deletestream abandoned("@1left over");
    parser.reset(abandoned);
    deletestream stream("skipped\r\n");
    stream.seekg(7);
    parser.reset(stream);
    for (const char* expected : {"P", "tab(0)", "/P"}) {
        const int offset = parser.nextEventOffset();
        const EventPtr event = parser.getNextEvent();
        EXPECT_EQ(describe(*event), expected);
        EXPECT_EQ(event->offset(), offset);
    }
    EXPECT_EQ(parser.nextEventOffset(), 0x7FFFFFF);
    EXPECT_EQ(parser.getNextEvent(), nullptr);
}

TEST(UTFParser, EventsCarryTheirMarkupOffsets) {
    const std::string blanks(1000, ' ');
    expectTraces(
        {
            {"ab cd", "[0 'ab '0 ]3 [3 'cd'3 ]5"},
            {"@1Head@0s", "+B0 +Title0 [2 'Head'2 -B6 -Title6 's'8 ]9"},
            {"K\xA0\xE4se x", "[0 'K\xE4se '0 ]6 [6 'x'6 ]7"},
            {"a@@b\x1F"
             "c",
             "[0 'a@'0 'b'3 'c'5 ]6"},
            {"a\r\n\r\nb\n", "[0 'a '0 ]5 [5 'b'5 ]7"},
            {"a\\\\\r\nb", "[0 'a'0 use()5 ]5 /P5 P5 [5 'b'5 ]6"},
            {"ae" + code(0x301) + "b",
             "[0 'a'0 +Center1 <1 'e'1 +Font-32 '\x81'2 >4 -Center4 -Font-34 'b'4 ]5"},
            {blanks + " ", "[0 '" + blanks + "'0 ' '1000 ]1001"},
        },
        Offsets::Shown);
}

TEST(UTFParser, WordsEndBehindTheirSeparators) {
    expectTraces({
        {"a-b/c@\\d", "[ 'a-' ] [ 'b/' ] [ 'c\\' ] [ 'd' ]"},
        {"a -b (c-)d", "[ 'a ' ] [ '-b ' ] [ '(c-)d' ]"},
        {"a / b", "[ 'a ' ] [ '/ ' ] [ 'b' ]"},
        {"a~b|c{}",
         "[ 'a\xA0"
         "b\xB7"
         "c{}' ]"},
        {"a\\ey b", "[ 'a' ] [ 'b' ]"},
        {"\r\n\n", ""},
        {std::string("a\n\0b", 4), "[ 'a' ]"},
        {"a\\\\\n", "[ 'a' ]"},
    });
}

TEST(UTFParser, SpecialCharactersBecomeBytesOfFonts) {
    expectTraces({
        {"\xA0\x93\xA0"
         "A@|",
         "[ '\"A|' ]"},
        {code(0x3B1) + "x", "[ +Font3 'a' -Font3 'x' ]"},
        {code(0x20AC) + code(0x2020), "[ +Font32 '\xAC' -Font32 +Font-32 '\xA0' ]"},
        {code(0x210) + code(0x25FF) + code(0x20E), "[ '-' ' ' ] [ +Font3 'l' ]"},
        {code(0x416), ""},
        {"\xF6!", "[ '\xFF' ]"},
        {"a " + code(0x1D6) + code(0x323),
         "[ 'a ' ] [ +Center < 'u' +Font-3 '\x88' '\x84' '\xA3' > -Center ]"},
        {"a@1" + code(0x301), "[ 'a' +B +Title ]"},
        {"a " + code(0x301), "[ 'a' +Center < ' ' +Font-3 '\x81' > -Center ]"},
    });
}

TEST(UTFParser, TagsSwitchStyles) {
    expectTraces({
        {"@1@1@3@4@7@2@0", "+B +Title +I -Title -I -B +I -I"},
        {"@5@5@8@6@9@9", "+Important +SmallSize update -Important -SmallSize update"},
        {"\\F{_X:note}\\F{X_}\\F{X}\\F{}\\F{_a@}b}", "+X -X - - +a}b"},
        {"\\u{a\\sup{b}}}", "+U [ 'a' +Sup 'b' -Sup -U '}' ]"},
        {"\\Fa\\Sb\\uc\\,", "[ 'a' 'b' ',' ]"},
        {"x\\sub2 y", "[ 'x' +Sub '2' -Sub ' ' ] [ 'y' ]"},
        {"x\\sup{2}\\sub{3}", "[ 'x' < +Sup '2' -Sup +Sub '3' -Sub > ]"},
        {"x \\sub{\\u{2}}\\sup{3}", "[ 'x ' ] [ < +Sub +U '2' -U -Sub +Sup '3' -Sup > ]"},
        {"\\sup{2} \\sub{3}", "+Sup [ '2' -Sup ' ' +Sub ] [ '3' -Sub ]"},
    });
}

TEST(UTFParser, TabsLastUntilTheEndOfTheBlock) {
    expectTraces({
        {"\\ek a\\eb{t} b\\\\c\\ee\\\\d",
         "+EK update [ 'a' ] tab(t) use(t) [ 'b' use() ] /P P use(t) [ 'c' ] -EK use() /P P [ 'd' "
         "]"},
        {"\\eb{t}\\eb{0}\\eb{t}\\ee\\eb{t}", "tab(t) use(t) use(t) tab(t) use(t)"},
        {"\\eb{abcdefghijk}", "tab(abcdefghi) use(abcdefghi) [ 'k}' ]"},
        {"\\eb{abcdefghi}k", "tab(abcdefghi) use(abcdefghi) [ 'k' ]"},
    });
}

TEST(UTFParser, AnchorsCoverTheirMarkup) {
    expectTraces({
        {"a @Sbc d", "[ 'a ' ] [ 'bc' link(2,6) ' ' ] [ 'd' ]"},
        {"@Sa@~b", "[ 'a' link(0,3) '~' 'b' ]"},
        {"\\s{a}\\s{;b}", "[ 'a' link(0,5) ';b' info(5,11) ]"},
        {"\\S{a\\S{b}", "[ 'a' link(0,4) 'b' link(4,9) ]"},
        {"\\S{a;x@}y}c", "[ 'a' link(0,10) 'c' ]"},
        {"\\S{a;b}c", "[ 'a' link(0,7) 'c' ]"},
        {"x\\s{a @Sb c}", "[ 'x' 'a ' ] [ 'b' link(6,9) ' ' ] [ 'c' link(1,12) ]"},
        {"\\s{;@Sb c}", "[ ';' 'b' link(4,7) ' ' ] [ 'c' info(0,10) ]"},
    });
}

TEST(UTFParser, PictureAnchorsPlacePicturesAndAreNoLinks) {
    const std::string longest(254, 'n');
    expectTraces({
        {"a\\S{;.Ip.bmp}b", "[ 'a' ] picture(5,12,p.bmp,,) [ 'b' ]"},
        {"\\S{;.Ip;T;s.wav}", "picture(4,15,p,T,s.wav)"},
        {"\\S{;.Ip;Ox}\\S{;.Ip;x;s}", "picture(4,10,p,Ox,) picture(15,22,p,,)"},
        {"\\S{;.I" + longest + "}", "picture(4,260," + longest + ",,)"},
        {"\\S{;.I" + longest + "n}\\S{;.I}\\S{;.Ip", ""},
    });
}

TEST(UTFParser, TheEditionDecidesOnArrowsAndMedia) {
    Edition edition;
    edition.limited = true;
    expectTraces({
        {"\\S{a;AUSSPRACHE=x}\\S{b}", "[ 'a' 'b' link(18,23) ]"},
        {"\\S{;.Ia;T}\\S{;.Ib;O}\\S{;.Ic}", "picture(14,19,b,O,) picture(24,27,c,,)"},
    });
    edition.arrows = true;
    expectTraces({
        {"@5@Sa", "+Important [ -Important +Font3 '\xAD' +Important -Font3 'a' link(2,5) ]"},
        {"\\S{;x}", "info(0,6)"},
    });
}

TEST(UTFParser, TablesBreakRowsByTheirColumnDefinitions) {
    const std::string open = "/P +Table +Center +Middle ";
    const std::string close = " /P /C /table -Middle -Center -Table P";
    expectTraces({
        {"\\tab \\tcn2\r\n\\tln1\\tau\\tcd\\tcl1-3,5\\tcd\\tfl\\tcd\\tld\\tlb2\\tfu1 "
         "@2\\tcca\\tccb\\tcc!c",
         open +
             "table(2,1,1) column(1,1,3,Left) column(1,5,5,Left) column(2,0,0,frame) "
             "line(1,2,2,Bottom) line(1,1,1,frame) "
             "+I C P -I [ 'a' ] /P /C C P [ 'b' ]" +
             close + " [ 'c' ]"},
        {"\\tab \\tau\\tln2\\tcn2\\tcd\\tcc\\tcc \\ter\\tcc\\ted\\tcc\\tcc",
         open + "table(2,2,1) C P /P /C right row down C P" + close},
        {"\\tab \\tcn2\\tln1\\tcc\\tcc\\tcc", open + "table(2,1,0) C P /P /C row C P" + close},
        {"\\tab \\tcn99999999999\\tln65536\\tcc", "/P P"},
        {"\\tab \\tcn2 abcde", "[ 'e' ]"},
    });
}

TEST(UTFParser, FaultsAreLoggedUnderTheEntrysId) {
    const std::string table = "\\tab \\tcn1\\tln1";
    const Case cases[] = {
        {"\\q", "X - unbekanntes Tag \\q (113), \\ wird ignoriert"},
        {table + " y", "X - table: falsches Zeichen y (121) in Tabelle"},
        {table + "\\tax",
         "X - table contains unexpected  \\ta (120)\nX - table contains wrong characters \\tax "
         "(120)\n"},
        {table + "\\tld\\tld\\tld\\tgx",
         "X - table has more lines defs \\tld than specified linenr=3\n"},
        {"\\tcc",
         "X - table must start with \\ta instead of unexpected  \\tc (99)\nX - closing cell and "
         "table that was not open\n"},
    };
    for (const Case& c : cases) {
        Edition edition;
        traceOf("@C%ID=X\n" + c.markup);
        EXPECT_EQ(edition.log, c.events);
    }
}

TEST(UTFParser, HeaderLinesFillTheHeaderAndNoText) {
    UTFParser parser;
    const auto parse = [&parser](std::string_view markup) {
        deletestream stream(markup);
        parser.reset(stream);
        while (parser.getNextEvent()) {
        }
        return parser.header();
    };

    EXPECT_EQ(parse("@Cname").fileName(), "name");
    EntryHeader header =
        parse("@C%Type=t\n@C%File=f\r\n@C%ID=i\n@C%Size=s\n@C%CO=o\n@CCR=c\n@C%MT=m\n\\w{x}y");
    EXPECT_THAT((std::vector{header.type, header.fileName(), header.id, header.size, header.color,
                             header.copyright, header.commentary(), header.wave}),
                testing::ElementsAre("t", "f", "i", "s", "o", "c", "@CCR=c", "\\w{x}"));

    header = parse("");
    EXPECT_EQ(header.commentary(), "f");
    EXPECT_EQ(header.copyright + header.color + header.wave, "");

    expectTraces({{"a@Cx\r\nb @Cy\r\nc", "[ 'a' ' ' ] [ 'b ' ] [ 'c' ]"}});
}

TEST(UTFParser, ReportsEachPercentOfProgressOnce) {
    struct Progress : ProgressBase {
        void setProgress(float fraction, int, int) override { shown.push_back(fraction); }
        float progress() const override { return shown.empty() ? 0 : shown.back(); }
        std::vector<float> shown;
    } progress;
    deletestream stream(std::string(1024, 'x'));
    UTFParser parser;
    parser.setProgress(&progress);
    parser.reset(stream);
    while (parser.getNextEvent()) {
    }
    EXPECT_EQ(progress.shown.size(), 100u);
    EXPECT_EQ(progress.progress(), 1);
}

TEST(ContentsEvent, SplitsTextButNoControlWord) {
    deletestream stream("..abcdef............");
    UTFParser parser;
    parser.reset(stream);

    ContentsEvent text(2, "abcdef");
    EXPECT_EQ(text.splitAt(9, parser), nullptr);
    const EventPtr rest = text.splitAt(5, parser);
    EXPECT_EQ(describe(text) + describe(*rest), "'abc''def'");
    EXPECT_EQ(rest->offset(), 5);

    ContentsEvent control(2, kEndOverlay, DataFormat::Control);
    EXPECT_EQ(control.splitAt(4, parser), nullptr);
    EXPECT_EQ(describe(control), ">");
}

TEST(TagEvent, FindsAttributesByTheirUpperCaseName) {
    TagEvent tag(1, "img");
    tag.insertAttr({"width", "10"});
    tag.insertAttr({"WIDTH", "20"});
    EXPECT_EQ(TagEvent(7, tag).findAttr("WIDTH")->value, "10");
    EXPECT_EQ(tag.findAttr("width"), nullptr);
}

TEST(BraceIndex, AgreesWithCounting) {
    std::mt19937 random(1);
    std::string text;
    while (text.size() < 400) {
        text += "{}x"[random() % 3];
    }
    const BraceIndex index(text);
    for (int from = 0; from <= std::ssize(text); ++from) {
        std::optional<int> closer;
        for (int at = from, depth = 1; at < std::ssize(text) && !closer; ++at) {
            depth += (text[at] == '{') - (text[at] == '}');
            if (depth == 0) closer = at;
        }
        EXPECT_EQ(index.findCloser(from), closer) << from;
    }
}

TEST(RequestAddress, ResolvesAgainstTheBase) {
    const char* cases[][3] = {
        {"", "a/../b", "a/../b"},
        {"http://h:81/a/b", "../c;p?q#f", "http://h:81/c;p?q#f"},
        {"http://h/", "mailto:x@y", "mailto:x@y"},
        {"book\\part\\page", "..\\pic\\a.bmp", "book\\pic\\a.bmp"},
        {"page", ".", "."},
    };
    for (const auto& [base, request, expected] : cases) {
        EXPECT_EQ(resolveRequest(base, request), expected);
    }
}

}  // namespace
