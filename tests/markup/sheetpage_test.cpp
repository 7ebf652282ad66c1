/*
 * Runs the path from a sheet to a drawn page. TagParser turns a small test markup into tag and
 * text events, an EventMapper looks up their actions in the StyleSheet, and these build the atom
 * tree through the Generator. TagPage holds the parts together: feed and run may alternate and
 * continue one growing text, while show stops the generator, lays the tree out and draws it on a
 * canvas with fixed measures, so building has to be finished by then. The last tests feed cut,
 * extreme and random input, where coming to an end is often the whole expectation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "layout/forms/formitematom.h"
#include "layout/table/tableatom.h"
#include "markup/events/contentsevent.h"
#include "markup/sheet/littleparser.h"
#include "markup/sheetactions/actionbase.h"
#include "support/fakecontrols.h"
#include "support/markuppage.h"
#include "view/document/dbmessageconstructor.h"

namespace {

// The tag end closes the innermost atom, whatever it is. In li, the style is on just while the
// item is created, and Step comes before Number so that the first item shows 1. An li with a text
// attribute matches two events, so it opens the item and then a word inside it.
constexpr std::string_view kSheet = R"sheet(
# All four kinds of section.
STRINGTRANSLATIONLIST Format { digits = 3, letters = 2, image = 5 }

STYLE Head { SCALE = 200, DISPLAYSTYLE = TRUE, ALIGNMENT = CENTER, COLOR = 0,0,128 }
STYLE Item { LEFT = A 500, FIRSTLEFT = A -500 }

ACTION Word { FUNCTION = 1 }
ACTION Paragraph { FUNCTION = 2 }
ACTION Close { FUNCTION = 13 }
EVENT w|| { Word }  EVENT ~w|| { Close }
EVENT p|| { Paragraph }  EVENT ~p|| { Close }  EVENT end|| { Close }

ACTION On { FUNCTION = 15, PARAM0 = $class, PARAM1 = $color }
ACTION Off { FUNCTION = 16, PARAM0 = $class, PARAM1 = $color }
EVENT s|| { On }  EVENT ~s|| { Off }

ACTION List { FUNCTION = 5 }
ACTION Item { FUNCTION = 6 }
ACTION ItemOn { FUNCTION = 15, PARAM0 = Item }
ACTION ItemOff { FUNCTION = 16, PARAM0 = Item }
ACTION Push { FUNCTION = 17, PARAM1 = @Format($type), PARAM2 = 1, PARAM3 = $src }
ACTION Pop { FUNCTION = 18 }
ACTION Resume { FUNCTION = 19, PARAM1 = 1 }
ACTION Step { FUNCTION = 20, PARAM1 = 1 }
ACTION Number { FUNCTION = 21 }
EVENT ol|| { List, Push }  EVENT ol|resume|YES { Resume }  EVENT ~ol|| { Pop, Close }
EVENT li|| { ItemOn, Item, ItemOff, Step, Number }  EVENT ~li|| { Close }
EVENT li|text| { Word }

ACTION Say { FUNCTION = 12, PARAM0 = "$a $(b)x ?a ?none @Format($f) @Format $b" }
ACTION Raw { FUNCTION = 12, PARAM0 = " ^a" }
EVENT say|| { Word, Say, Raw, Close }

ACTION Mute { FUNCTION = 25 }
ACTION Unmute { FUNCTION = 26 }
EVENT hide|| { Mute }  EVENT ~hide|| { Unmute }
ACTION Fragment { FUNCTION = 35, PARAM0 = $id }
ACTION FragmentEnd { FUNCTION = 36, PARAM0 = $id }
EVENT |id| { Fragment }  EVENT ~|id| { FragmentEnd }

ACTION Form { FUNCTION = 8, PARAM0 = $to, PARAM1 = 1 }
ACTION Input { FUNCTION = 9, PARAM0 = $kind, PARAM1 = $name, PARAM2 = $value, PARAM10 = $src }
ACTION Option { FUNCTION = 14, PARAM0 = 784, PARAM1 = $value, PARAM4 = ?selected }
EVENT form|| { Form }  EVENT input|| { Input }  EVENT option|| { Option }

)sheet";

/// Reads tags as `<name{attribute=value}>` or `<name>`. Every other run of characters up to a blank
/// is a word, between the tags "w" and "~w".
class TagParser final : public DocumentParser {
public:
    // Reads the stream to its end at once and queues the events; getNextEvent hands them out
    // later. The base class has to take the stream first, since source() reads from it.
    void reset(deletestream& stream) override {
        DocumentParser::reset(stream);
        for (SourceReader& in = source(); !in.atEnd();) {
            // Taken before the bracket is consumed, so a tag's offset is that of its opening
            // bracket.
            const int start = in.position();
            if (in.accept("<")) {
                addTag(start, in.takeUntil(">"));
                in.skip();
                continue;
            }
            // Stops at a bracket or a blank. The blanks that follow join the word, so "aaaa bbbb"
            // gives "aaaa " and "bbbb", and a leading blank becomes a word of its own.
            std::string word(in.takeUntil("< "));
            word += in.takeWhile(" ");
            addTag(start, "w");
            addEvent(std::make_unique<ContentsEvent>(start, word));
            addTag(in.position(), "~w");
        }
    }

    int convertToRelOffset(int from, int to) override { return to - from; }
    std::string normalizeDBPosition(std::string_view) override { return {}; }
    std::string normalizePosition(std::string_view) override { return {}; }
    std::string normalizeDBRequest(std::string_view request) override {
        // The prefix makes visible in the expected strings which requests passed through the
        // parser.
        return "base/" + std::string(request);
    }

private:
    // The text goes through a LittleParser without a stream, so it has to fit into what putBack
    // accepts.
    void addTag(int offset, std::string_view text) {
        LittleParser tokens(true);
        tokens.putBack(text);
        auto tag = std::make_unique<TagEvent>(offset);
        tag->read(tokens);
        addEvent(std::move(tag));
    }
};

struct Requests final : DBMessageConstructor {
    RString composeInlineReq(std::string_view text) override {
        return "inline " + std::string(text);
    }
    RString composeAnchorReq(std::string_view target, std::string_view type) override {
        return std::string(target) + std::string(type);
    }
};

/// A page that is built from tags by a sheet.
struct TagPage {
    explicit TagPage(std::string_view sheetText = kSheet) {
        read(sheetText);
        generator.start(0, &base, nullptr, 1000);
    }

    // Adds to the sheet, so definitions read before stay unless they are replaced.
    void read(std::string_view sheetText) {
        std::istringstream input{std::string(sheetText)};
        sheet.read(input);
    }

    /// Goes on behind what was fed before, and tells the last event's result.
    bool feed(std::string_view tags) {
        // The stream gets the whole text, including what was fed before, and is then moved to the
        // new part. Offsets thus count from the start of the page: behind 10 characters, the next
        // tag begins at 10.
        const auto start = std::ssize(text);
        deletestream stream(text += tags);
        stream.seekg(start);
        parser.reset(stream);
        bool done = false;
        while (const EventPtr event = parser.getNextEvent()) {
            done = map(*event);
        }
        return done;
    }

    bool map(EventBase& event) {
        return mapper.mapEvent(event, generator, {parser, &requests, nullptr, &log});
    }

    /// Runs one function at the end of the text.
    bool run(const std::string& definition) {
        // Do and its event are replaced by each call. The event takes the action as it stands at
        // that moment, which is why the action comes first.
        read("ACTION Do {" + definition + "} EVENT do|| { Do }");
        return feed("<do>");
    }

    /// Finishes the page, and tells what stands where, without words that are only blanks.
    std::string show(int width) {
        // The order matters: stop closes what is still open, then the lines are broken for the
        // given width, and drawing uses that layout.
        generator.stop(std::ssize(text));
        AtomBase& page = *generator.rootAtom();
        page.getBreakPos(canvas, {0, width, 0, INT_MAX});
        page.getDrawRectangle(canvas);
        page.draw(canvas, {0, 0}, {0, width, -1000, 1000});
        // Removes the blanks from the canvas itself, so tests that index canvas.texts afterwards
        // count visible words.
        std::erase_if(canvas.texts, [](const auto& drawn) { return drawn.text == " "; });
        return canvas.placedTexts();
    }

    template <typename Atom>
    Atom& newest() {
        // Follows the last child from the root down and returns the first match, so an outer atom
        // wins over an inner one of the same type. The atom must lie on that path: a childless
        // container has no last child, and any other atom in the way makes the cast throw.
        AtomBase* atom = generator.rootAtom();
        while (!dynamic_cast<Atom*>(atom)) {
            atom = dynamic_cast<ContainerAtom&>(*atom).children().back().get();
        }
        return dynamic_cast<Atom&>(*atom);
    }

    std::string text;
    FixedCanvas canvas;
    TagParser parser;
    Requests requests;
    support::SubmissionLog log;
    StyleSheet sheet;
    // Refers to the sheet declared above it, so definitions read later take effect without a new
    // mapper.
    EventMapper mapper{sheet};
    AtomStyle base{"BasisStyle", StyleAttrs(StyleAttrs::StyleType::Complete)};
    FormatLineList formatLines;
    support::FakeImageSource images;
    ExternalReferenceList references;
    AtomAnchorList anchors;
    Generator generator{anchors, references, formatLines, images, true};
};

struct SheetPage : testing::Test, TagPage {};

TEST_F(SheetPage, TagsBecomeAStyledPage) {
    // The colour needs quotes in the start tag, where a bare number sign would begin a comment.
    // The end tag leaves the sign out and still ends the same style, as the last comparison shows.
    feed(
        "<s{class=Head}><p>Top<~p><~s{class=Head}>"
        "<p>one <s{color=\"#FF8000\"}>two <~s{color=FF8000}>three<~p>");
    // A character is 10 wide, or 20 at scale 200. Top takes 60 of 100 and is centred at 20. The
    // next two words take 40 each with their blanks, so three no longer fits and wraps.
    EXPECT_EQ(show(100), "Top@20,0 one@0,24 two@40,24 three@0,44");

    ASSERT_EQ(canvas.texts.size(), 4u);
    const GUIStyle& head = canvas.texts[0].style;
    EXPECT_TRUE(head.has(GUIStyle::kBold));
    EXPECT_EQ(head.scale, 200);
    EXPECT_EQ(head.color, GUIColor(0, 0, 128));
    EXPECT_EQ(canvas.texts[2].style.color, GUIColor(255, 128, 0));
    EXPECT_EQ(canvas.texts[3].style, canvas.texts[1].style);
}

TEST_F(SheetPage, ANestedListHangsAndResumes) {
    feed(
        "<ol{type=digits}><li>aaaa bbbb cccc<~li>"
        "<ol{type=letters}><li>in<~li><~ol>"
        "<li>out<~li><~ol>"
        "<ol{type=letters,resume=yes}><li>on<~li><~ol>"
        "<ol{type=letters}><li>new<~li><~ol>");
    // Text hangs at 50 and counters end at 49, so 1 starts at 39 and 1.a at 19. The resumed list
    // goes on with 3 in digits, although its tag asks for letters; the one after it starts afresh
    // with a.
    EXPECT_EQ(show(150),
              "1@39,0 aaaa@50,0 bbbb@100,0 cccc@50,20 1.a@19,40 in@50,40 2@39,60 out@50,60 "
              "3@39,80 on@50,80 a@39,100 new@50,100");
}

TEST_F(SheetPage, ACounterAndAWordMayStemFromOneTag) {
    feed("<ol{type=digits}><li{text=1}>");
    run("FUNCTION = 12, PARAM0 = same");
    // Here end closes the word that came from the li tag, and the li end tag closes the item.
    feed("<end><~li><~ol><ol{type=image,src=dot}><li>pic<~li><~ol>");
    EXPECT_EQ(show(150), "1@39,0 same@50,0 pic@50,20");

    ASSERT_EQ(canvas.pictures.size(), 1u);
    // A picture as counter ends at 49 just like a number, one unit before the text.
    EXPECT_EQ(canvas.pictures[0].rect.right, 49);
    EXPECT_EQ(images.requests.at(0).name, "dot");
    EXPECT_EQ(images.requests.at(0).parameters, "inline base/dot");
}

TEST_F(SheetPage, AttributesReachParametersInEachForm) {
    feed("<p><say{a=$b,b=deep,f=Letters}>");
    // $a leads through $b to deep. Letters is found regardless of case and gives 2. The bare
    // @Format finds no entry for deep and leaves the word alone, and Raw adds the value of a as
    // written, $b.
    EXPECT_EQ(support::outlineOf(*generator.rootAtom()), "('deep deepx 1 0 2 deep $b')");
}

TEST_F(SheetPage, TextIsSuppressedAndAFragmentIsFound) {
    feed("<p>a <hide><p{id=no}>secret <~p><~hide>");
    const int start = std::ssize(text);
    feed("<x{id=Here}>b <~x{id=here}>c<~p>");
    // The hidden paragraph breaks no line: b follows a on the same one. Its fragment must not be
    // found either.
    EXPECT_EQ(show(500), "a@0,0 b@20,0 c@40,0");

    EXPECT_FALSE(generator.findFragment("no"));
    ASSERT_TRUE(generator.findFragment("hErE"));
    // The start tag takes 12 characters and "b " takes 2, so the end tag lies at start + 14. The
    // search ignores case.
    EXPECT_TRUE(*generator.findFragment("hErE") == (AtomRange{start, start + 14}));
}

TEST_F(SheetPage, AFormSubmitsInOrderAndResets) {
    feed("<p><form{to=there}><input{kind=5,name=h1,value=1}><end><input{name=unused}>");
    Form& form = *generator.currentForm();
    EXPECT_EQ(form.getRcvrStr(), "base/there");
    EXPECT_EQ(form.getMethod(), Form::Method::Get);

    // The input without a kind became a text area that has no control yet. The test puts a fake
    // field in its place and names it by hand, so the name in the tag does not show up.
    auto& area = newest<TextAreaAtom>();
    EXPECT_FALSE(area.control());
    auto owned =
        std::make_unique<support::FakeTextField>(generator.rootStyle(), NO_OVERLAYBIT, nullptr);
    // Taken before the move; the area owns the field from then on, but the object stays where it
    // is.
    support::FakeTextField& field = *owned;
    field.setName("text");
    field.setForm(&form);
    area.setGlyph(std::move(owned));
    run("FUNCTION = 12, PARAM0 = initial");
    feed("two words<end><input{kind=5,name=h2,value=2}><end>after");
    // The area collects the fed words, whereas the parameter text is what a reset restores.
    // Neither of them is drawn on the page.
    EXPECT_EQ(area.collectedText(), "two words");
    EXPECT_EQ(show(500), "after@30,0");

    field.typed = "typed";
    form.submit();
    // Fields are sent in the order of their creation, with the typed text between the two hidden
    // values.
    EXPECT_EQ(log.last, "h1=1&text=typed&h2=2");
    form.reset();
    form.submit();
    EXPECT_EQ(log.last, "h1=1&text=initial&h2=2");

    // A new generation starts without a current form.
    generator.start(0, &base, nullptr, 0);
    EXPECT_FALSE(generator.currentForm());
}

TEST_F(SheetPage, TheWordsBehindAnOptionLabelIt) {
    feed("<p><input{kind=9}>");
    auto owned = std::make_unique<support::Fake<OptionButtonGUIGlyph>>(generator.rootStyle(),
                                                                       NO_OVERLAYBIT, nullptr);
    // The glyph moves into the atom on the next line, but the reference stays valid, since just
    // the pointer to it changes hands.
    const std::vector<Option>& options = owned->options();
    newest<OptionButtonAtom>().setGlyph(std::move(owned));

    // Also with an atom that is no word, and with an option inside a word that is still open.
    feed(
        "lost<option>dark <p>x<~p>red<option{value=b,selected=1}><w><option{value=c}><~w>see<end>");
    // The word before the first option is ignored, and so is the x in its own paragraph. An option
    // without a value uses its label, one without words uses its value, and the option c gets its
    // label although it began inside an open word.
    EXPECT_THAT(options, testing::ElementsAre(Option{"dark red", "dark red"},
                                              Option{"b", "b", true}, Option{"see", "c"}));
}

TEST_F(SheetPage, TablesTabsAndRulesTakeTheirParameters) {
    run("FUNCTION = 3, PARAM0 = 1, PARAM4 = 50%");
    run("FUNCTION = 14, PARAM0 = 528");
    run("FUNCTION = 30, PARAM0 = 2");
    // Both atoms are fetched now, because newest follows the last child and the paragraph fed next
    // would hide them.
    auto& cell = newest<TableItemAtom>();
    auto& table = newest<TableAtom>();
    feed("<end><end><p>a ");
    run("FUNCTION = 14, PARAM0 = 272, PARAM1 = t");
    feed("b");
    run("FUNCTION = 14, PARAM0 = 288");
    run("FUNCTION = 14, PARAM0 = 273, PARAM1 = t");
    feed("c");
    run("FUNCTION = 10, PARAM2 = 70");
    feed("<end>d<~p>");

    // The tab set behind "a " lies at 20, so b and c both start there. c ends at 30, and 70 more
    // lead to d at 100. Heights are left open by the pattern.
    EXPECT_THAT(show(400), testing::MatchesRegex("a@0,.* b@20,.* c@20,.* d@100,.*"));
    EXPECT_EQ(cell.columnSpan(), 2);
    EXPECT_EQ(cell.rowSpan(), 1);
    EXPECT_EQ(cell.frameFlags(), kFullFrame);
    // 50% of the page width of 400.
    EXPECT_EQ(table.getDrawRectangle(canvas)->width(), 200);
}

TEST_F(SheetPage, PicturesAnchorsAndTheCanvasTakeTheirParameters) {
    feed("<p>");
    EXPECT_FALSE(run("FUNCTION = 22, PARAM0 = to"));
    EXPECT_TRUE(run("FUNCTION = 22, PARAM0 = to, PARAM1 = 1"));
    EXPECT_TRUE(run("FUNCTION = 7, PARAM1 = pic, PARAM2 = 50%, PARAM3 = 32"));
    feed("<end>");
    EXPECT_FALSE(run("FUNCTION = 23, PARAM0 = other"));
    EXPECT_TRUE(run("FUNCTION = 23, PARAM0 = to"));
    EXPECT_EQ(anchors.begin()->record(), "base/to");
    // The page starts with 3 characters and each run adds 4. The refused start lies at 3 and the
    // accepted one at 7. After the picture at 11, the close at 15 and the refused end at 20, the
    // matching end lies at 24.
    EXPECT_TRUE(anchors.begin()->range() == (AtomRange{7, 24}));

    run("FUNCTION = 31, PARAM0 = back");
    const ExternalReference record("the record");
    // The event from the last run is still bound, so this tag repeats the background action. With
    // a record attached, the request carries the record as its parameters, and the name goes
    // without the prefix.
    TagEvent withRecord(0, "do");
    withRecord.setReference(&record);
    map(withRecord);
    std::string requested;
    for (const auto& request : images.requests) {
        requested += request.name + ':' + request.parameters + ';';
    }
    EXPECT_EQ(requested, "base/pic:inline base/pic;base/back:inline base/back;back:the record;");

    run("FUNCTION = 32, PARAM0 = 1, PARAM1 = 010203");
    // A text that is no colour leaves the earlier one in place.
    run("FUNCTION = 32, PARAM0 = 1, PARAM1 = no");
    run("FUNCTION = 34, PARAM0 = title, PARAM1 = \"two\nlines\"");
    EXPECT_EQ(generator.canvasGenerator().getColor(1), GUIColor(1, 2, 3));
    EXPECT_EQ(generator.canvasGenerator().getInfo(CanvasGenerator::title), "two lines");

    show(400);
    EXPECT_EQ(canvas.pictures.at(0).rect.height(), 32);
    // The 50% must not be taken as 50 units.
    EXPECT_NE(canvas.pictures.at(0).rect.width(), 50);
}

TEST_F(SheetPage, OnlyKnownFunctionsAndTagsAnswerTrue) {
    // Goes one beyond the known range at both ends, so 0 and 37 are covered as well as the two
    // gaps at 27 and 28.
    for (int number = -1; number <= 37; ++number) {
        const auto action =
            ActionBase::createAction(ActionID{number}, {0, nullptr, mapper, {parser}});
        EXPECT_EQ(action != nullptr, number >= 1 && number <= 36 && number != 27 && number != 28)
            << number;
    }
    read("EVENT idle|| {}");
    // An event without actions still counts as known, unlike a tag that has no event.
    EXPECT_TRUE(feed("<idle>"));
    EXPECT_FALSE(feed("<unknown>"));
    EXPECT_FALSE(run("FUNCTION = 27"));
    EXPECT_FALSE(run("FUNCTION = 14, PARAM0 = 1"));
    EXPECT_FALSE(run("FUNCTION = 15, PARAM0 = Unknown"));
}

TEST(DamagedSheet, EndsQuietlyWhereverItIsCut) {
    // Cuts the sheet after 0, 3, 6 and so on characters, which also hits the middle of names,
    // strings and blocks. There is nothing to compare: the test passes if reading, feeding and
    // drawing come to an end. The tags leave an option open, so stop has work to do as well.
    for (std::size_t length = 0; length <= kSheet.size(); length += 3) {
        TagPage page(kSheet.substr(0, length));
        page.feed(
            "<s{class=Head}><ol{type=digits}><li>a<~li><~ol><p><say{a=$a}><input{kind=9}><option>"
            "b");
        page.show(100);
    }
}

TEST(DamagedSheet, EndsBeforeALineThatIsTooLong) {
    const std::string wide(200, 'x');
    // The second line is short as written and exceeds 400 characters just by expansion; it is cut,
    // and Next is still read. The line with 400 x in a row is too long as written, so the sheet
    // ends there and Late is lost.
    TagPage page("STRINGTRANSLATIONLIST T { w = " + wide + " }\n" +
                 "STYLE Early {} @T(w) # @T(w) is cut, with its line feed\nSTYLE Next {}\n" +
                 "STYLE Cut { LEFT = 1,\n" + wide + wide + " }\nSTYLE Late {}\n");
    EXPECT_TRUE(page.sheet.getStyle("Early"));
    EXPECT_TRUE(page.sheet.getStyle("Next"));
    EXPECT_FALSE(page.sheet.getStyle("Late"));
}

TEST(DamagedSheet, MayGiveATableAnyMeasures) {
    // The largest and smallest 32-bit integers, and the largest as a percentage, are given to five
    // parameters of the table at once. The cell's text must still be drawn first, at whatever
    // position.
    for (const std::string number : {"2147483647", "2147483647%", "-2147483648"}) {
        TagPage page;
        std::string definition = "FUNCTION = 3";
        for (int index = 0; index <= 4; ++index) {
            definition += ", PARAM" + std::to_string(index) + '=' + number;
        }
        page.run(definition);
        page.run("FUNCTION = 14, PARAM0 = 528");
        page.run("FUNCTION = 30");
        page.feed("<p>cell<~p><end><end>");
        EXPECT_THAT(page.show(1000), testing::StartsWith("cell@")) << number;
    }
}

TEST(DamagedSheet, MayCallItsFunctionsInAnyOrder) {
    // The default seed gives the same sequence in each run, so a failure can be repeated.
    std::minstd_rand random;
    const char* const values[] = {"0", "1", "2", "9", "-1", "288", "528", "784", "1507328", "Item"};
    for (int round = 0; round < 60; ++round) {
        TagPage page;
        for (int step = 0; step < 60; ++step) {
            // Yields 0 to 36, which includes the numbers that have no action.
            const int function = random() % 37;
            // Starting to ignore actions would silence the following steps, and the round would
            // test little.
            if (ActionID{function} == ActionID::StartIgnoreActions) continue;
            std::string definition = "FUNCTION = " + std::to_string(function);
            for (int index = 0; index < 4; ++index) {
                definition +=
                    ", PARAM" + std::to_string(index) + '=' + values[random() % std::size(values)];
            }
            page.run(definition);
            // The closing tag comes about as often as a word, so atoms are also closed when few or
            // none are open.
            page.feed(random() % 2 ? "word " : "<end>");
        }
        page.show(120);
        // Text extraction and copying go over the same tree once show has finished it.
        page.generator.rootAtom()->getTextData();
        page.generator.rootAtom()->copy(50, 300);
    }
}

}  // namespace
