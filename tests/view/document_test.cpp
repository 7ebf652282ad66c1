/*
 * Tests `UTFDocument` from markup to drawing, selection, anchors and found places. A test feeds
 * markup and optional records through `open`, which parses and lays out, then acts on the document
 * and reads the effect from what the canvas recorded. The canvas counts 10 units for a character
 * and 20 for a line, from -16 to 4 around the baseline, so in plain text on one line an expected x
 * is the character's index times 10. Offsets into the document are places in the raw markup,
 * commands included.
 */
#include <gmock/gmock.h>

#include <random>
#include <variant>

#include "base/encoding/bookcode.h"
#include "documentfixture.h"
#include "search/fulltext/staticfulltext.h"
#include "support/booktext.h"
#include "support/samplelibrary.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Margin = AtomBase::Margin;

// Covers offsets 2 to 4, the "us" of "Haustor". A single record ends here; in a block an empty
// line follows it, which is why tests add another line break.
constexpr char kMarker[] = "ObjectID=7\nLinkType=marker3\nPosition=2 4\n";
constexpr GUIRect kEverywhere{-9999, 9999, -9999, 9999};

class EntryDocument : public DocumentFixture {
protected:
    // The records go in before `parse`, so that it sees them. A failed assertion leaves only this
    // helper, and the test itself goes on.
    void open(std::string_view markup, std::string_view records = {}) {
        document->data(markup);
        document->setExternalReferences(records);
        document->parse();
        ASSERT_TRUE(document->layout(400, canvas));
    }

    std::string draw() {
        canvas.clear();
        document->rootAtom()->draw(canvas, {0, 0}, kEverywhere);
        return canvas.placedTexts();
    }

    std::vector<GUIRect> bandsOf(std::int16_t drawStyle) {
        draw();
        std::vector<GUIRect> bands;
        for (const FixedCanvas::Fill& fill : canvas.fills) {
            if (fill.style.drawStyle == drawStyle) bands.push_back(fill.rect);
        }
        return bands;
    }
    std::vector<GUIRect> markerBands() { return bandsOf(GUIStyle::bandStyle(59)); }

    /// The characters that are drawn as selected, and a "#" for each such picture.
    std::string selected() {
        draw();
        std::string text;
        for (const FixedCanvas::Text& drawn : canvas.texts) {
            if (drawn.style.selected) text += drawn.text;
        }
        for (const FixedCanvas::Picture& drawn : canvas.pictures) {
            if (drawn.style.selected) text += '#';
        }
        // Blanks go, so "ef g" is compared as "efg"; pictures stand behind all the text, wherever
        // they were drawn.
        std::erase(text, ' ');
        return text;
    }

    std::unique_ptr<UTFDocument> document = newDocument();
};

TEST_F(EntryDocument, WithoutTextHasNothingToShow) {
    EXPECT_EQ(document->parse(), 0);
    EXPECT_FALSE(document->layout(100, canvas));
    document->selectAll();
    EXPECT_EQ(document->getCaretRect(canvas), SelectDocument::kNoCaret);
    EXPECT_FALSE(document->getDisplayRect(canvas).isSet());
    EXPECT_FALSE(document->movePosition(0, Margin::Right, AtomSelection::Word, canvas));
    EXPECT_FALSE(document->addFoundWord(0));
    EXPECT_FALSE(document->getCurrentWord());
    EXPECT_EQ(document->getDocumentData(0, 9), "");
}

TEST_F(EntryDocument, LaysOutAtTwoWidths) {
    open(
        "@C%File=haus.txt\n@1Haus@0 see \\S{Tor;ziel} \\S{;.Ibild.bmp;O}"
        "\\tab \\tcn2\\tln1\\tau\\tcd\\tcd\\tcd\\tld\\tld\\tcc a\\tcc b\\tcc end");
    // "Haus" takes 0 to 40 and a blank follows, so "see" begins at 50 and "Tor" at 90.
    const std::string wide =
        "Haus@0,0 @40,0 see@50,0 Tor@90,0 @120,0 @7,27 a@17,27 @41,27 b@51,27 end@0,54";
    EXPECT_EQ(draw(), wide);
    EXPECT_EQ(canvas.pictures.at(0).rect.left, 130);
    EXPECT_TRUE(canvas.texts.front().style.has(GUIStyle::kBold));
    EXPECT_EQ(document->anchors().count(), 1);
    EXPECT_EQ(document->getFileNameInfo(), "haus.txt");

    // At width 100 "Tor" would end at 120, so it moves to the next line, 20 lower, and what
    // follows moves down with it: 27 becomes 47.
    ASSERT_TRUE(document->layout(100, canvas));
    EXPECT_EQ(draw(),
              "Haus@0,0 @40,0 see@50,0 Tor@0,20 @30,20 @7,47 a@17,47 @41,47 b@51,47 end@0,74");
    EXPECT_EQ(canvas.pictures.at(0).rect.left, 40);

    // Going back must give the first result again, so a layout may leave nothing behind in the
    // parsed text.
    ASSERT_TRUE(document->layout(400, canvas));
    EXPECT_EQ(draw(), wide);
}

TEST_F(EntryDocument, ShowsEverySampleEntry) {
    for (const bookmaker::ComposedBook& book : support::sampleBooks()) {
        for (const bookmaker::ComposedEntry& entry : book.entries) {
            SCOPED_TRACE(entry.markup);
            open(entry.markup);
            document->selectAll();
            EXPECT_NE(selected(), "");
        }
    }
}

TEST_F(EntryDocument, TakesColorsAndBodyOffsetFromItsRecord) {
    // `BodyOffset` is 5, the length of "head ", so drawing starts at "body".
    document =
        newDocument("Body=bgcolor=#FF0000\nBody=text=00FF00\nBody=link=red\nBodyOffset=0x5\n");
    const GUIColor link = document->canvasGenerator().getColor(8);
    open("head body");
    EXPECT_EQ(draw(), "body@0,0");

    const CanvasGenerator& colors = document->canvasGenerator();
    EXPECT_EQ(colors.getColor(0), GUIColor(255, 0, 0));
    // The selected variant follows colour 0: it is 255 minus each part of (255, 0, 0).
    EXPECT_EQ(colors.getColor(80), GUIColor(0, 255, 255));
    EXPECT_EQ(colors.getColor(1), GUIColor(0, 255, 0));
    EXPECT_EQ(colors.getColor(8), link);

    // Offsets count from the start of the data, not of the body. Bounds outside it are drawn in,
    // -5 to 0 and INT_MAX to the end, and a reversed range is empty.
    EXPECT_EQ(document->getDocumentData(-5, 4), "head");
    EXPECT_EQ(document->getDocumentData(5, INT_MAX), "body");
    EXPECT_EQ(document->getDocumentData(6, 2), "");
}

TEST_F(EntryDocument, AMarkerOverHalfAWordDrawsItsBandThereHoweverItArrives) {
    const GUIRect band{20, 40, -16, 4};
    const std::string block = std::string(kMarker) + '\n';
    const std::string markup = "Haustor \\s{link}";
    open(markup, block);
    EXPECT_THAT(markerBands(), ElementsAre(band));

    document->parse();
    document->layout(400, canvas);
    EXPECT_THAT(markerBands(), ElementsAre(band));
    // Parsing again must not double the marker: two anchors remain, the marker and the link.
    EXPECT_EQ(document->anchors().count(), 2);
    EXPECT_EQ(document->externalReferences().count(), 2);

    // The marker is selected before its record goes, because the document must not keep pointing
    // to an anchor that no longer exists.
    document->selectAnchor(*document->findAnchor(AtomPosition(3)));
    document->removeExternalReference("ObjectID=7\n");
    EXPECT_THAT(markerBands(), IsEmpty());
    EXPECT_EQ(document->selectedAnchor(), nullptr);
    document->clearSelection();

    document->addExternalReference(kMarker);
    EXPECT_THAT(markerBands(), ElementsAre(band));

    document->changeExternalReferences("");
    EXPECT_THAT(markerBands(), IsEmpty());
    document->changeExternalReferences(block);
    EXPECT_THAT(markerBands(), ElementsAre(band));

    // The old anchors stay usable until the layout has parsed again.
    document->setExternalReferences(block, 1);
    // The 1 shifts the marker to 3 to 5. Offset 2 lies only in the old range, so finding it here
    // shows that the old anchors still answer.
    EXPECT_THAT(document->allAnchorsOn(2), ElementsAre(HasSubstr("marker3")));
    document->layout(400, canvas);
    EXPECT_THAT(markerBands(), ElementsAre(GUIRect{30, 50, -16, 4}));

    document = newDocument();
    document->data(markup);
    document->addExternalReference(kMarker);
    document->parse();
    document->layout(400, canvas);
    EXPECT_THAT(markerBands(), ElementsAre(band));
}

TEST_F(EntryDocument, AMarkerRemovedBeforeTheFirstParseStaysAway) {
    document->data("Haustor");
    document->addExternalReference(kMarker);
    // No anchor exists yet, so the record has to be removed from those waiting for the parse.
    document->removeExternalReference("ObjectID=7\n");
    document->parse();
    EXPECT_EQ(document->anchors().count(), 0);
}

TEST_F(EntryDocument, GrowingShrinkingAndReversingMarksExactlyTheSelection) {
    open("abc def ghi");
    document->startSelection(5);
    // The selection stays fixed at 5 while its end moves: out to 9 and 11, back to 6, across the
    // start to 1 and 4, then to 7 on the other side, and to 5, where it is empty. Blanks are left
    // out, so 5 to 11 reads "efghi".
    const std::pair<int, const char*> steps[] = {{9, "efg"}, {11, "efghi"}, {6, "e"}, {1, "bcd"},
                                                 {4, "d"},   {7, "ef"},     {5, ""}};
    for (const auto& [end, text] : steps) {
        document->endSelection(end);
        EXPECT_EQ(selected(), text) << end;
    }

    document->endSelection(2);
    // Selected backwards from 5 to 2, yet the lower offset comes first. With `true` both numbers
    // are 5, where the selection began.
    EXPECT_EQ(document->composePosition(), "0x2 0x5");
    EXPECT_EQ(document->composePosition(true), "0x5 0x5");
    document->selectAll();
    EXPECT_EQ(selected(), "abcdefghi");
    EXPECT_EQ(document->composePosition(), "0xffffffff 0x7ffffff");
    document->clearSelection();
    EXPECT_EQ(selected(), "");
}

TEST_F(EntryDocument, ADraggedSelectionLooksLikeOneMadeAtOnce) {
    const std::string markup = "a\\S{;.Ibild.bmp;O}b x\\sup{2}\\sub{i} \xA1\"e\\\\c";
    open(markup);
    // The fixed seed repeats the same detours in each run, so a failure can be had again.
    std::mt19937 random(11);
    // Each pair of offsets is tried, backward ones and those inside a command too, up to the end
    // behind the last character.
    for (int start = 0; start <= std::ssize(markup); ++start) {
        for (int end = 0; end <= std::ssize(markup); ++end) {
            document->startSelection(start);
            document->endSelection(end);
            const std::string atOnce = selected();
            document->endSelection(random() % markup.size());
            document->endSelection(end);
            ASSERT_EQ(selected(), atOnce) << start << ' ' << end;
        }
    }
}

TEST_F(EntryDocument, ThePointerAndTheKeysMoveTheCaret) {
    open("abc def ghi");
    EXPECT_EQ(document->getCaretRect(canvas), SelectDocument::kNoCaret);
    // x 11 falls into character 1 and x 91 into character 9, which gives the range 1 to 9.
    document->startSelection(canvas, {11, 0}, AtomSelection::Character);
    document->expandSelection(canvas, {91, 0}, AtomSelection::Character);
    EXPECT_EQ(document->selection(), (AtomRange{1, 9}));
    EXPECT_EQ(document->getDisplayRect(canvas), (GUIRect{0, 110, -16, 4}));
    EXPECT_EQ(document->getCaretRect(canvas).left, 90);
    EXPECT_EQ(document->getCurrentWord(), (AtomRange{8, 11}));
    EXPECT_FALSE(document->getAtomPosition(canvas, {300, 0}, true));

    // At width 80 "ghi" moves to a second line, so offset 9 stands one character in, at x 10.
    // Upwards it keeps that column and reaches 1; with no line below, it goes to the end, 11.
    document->layout(80, canvas);
    EXPECT_EQ(document->getCaretRect(canvas).left, 10);
    EXPECT_EQ(document->movePosition(9, Margin::Top, AtomSelection::Character, canvas),
              AtomPosition(1));
    EXPECT_EQ(document->movePosition(9, Margin::Bottom, AtomSelection::Character, canvas),
              AtomPosition(11));

    document->startSelection(9);
    // The second line begins at 4, right under the first, which spans -16 to 4.
    EXPECT_EQ(document->getDisplayRect(canvas).top, 4);
    document->selectAll();
    EXPECT_EQ(document->getDisplayRect(canvas).top, -16);
}

// The hits of a search in the entry are marked as the words that were found, not with the blank
// or punctuation behind them, nor inside a longer word that the search would not match.
TEST_F(EntryDocument, MarksTheWordsThatTheSearchFound) {
    const auto spelt = [](std::initializer_list<std::variant<const char*, long>> pieces) {
        std::string text;
        for (const auto& piece : pieces) {
            if (const auto* characters = std::get_if<const char*>(&piece)) {
                text += *characters;
            } else {
                EXPECT_TRUE(bookcode::append(text, std::get<long>(piece)));
            }
        }
        return text;
    };
    const std::string mueller = spelt({"M", 0xFCL, "ller"});
    // The words in `marked` are the raw text of the found places in their order. "Hau*" takes
    // three words but "Hau?" only "Haus", since ? stands for one character; the quoted phrase
    // marks just "Haus"; and "er" leaves out "der" and "erbt".
    const struct {
        std::string markup;
        std::string query;
        std::vector<std::string> marked;
    } cases[] = {
        {spelt({"Ein ", 0x201EL, "Fisch", 0x201CL, " und ", 0xABL, "Fisch", 0xBBL, "."}),
         "Fisch",
         {"Fisch", "Fisch"}},
        {mueller + ", Hans", mueller, {mueller}},
        {"[x], @2das@0; @8Pl.@9 " + mueller + "\nGeb und", mueller, {mueller}},
        {"@8Pl.@9 " + mueller + "\n", "M*", {mueller}},
        {"Fisch, Brot und Wein", "Fisch", {"Fisch"}},
        {"Der Fisch schwimmt", "Fisch", {"Fisch"}},
        {"Ein Fisch", "Fisch", {"Fisch"}},
        {"Ein (Fisch).", "Fisch", {"Fisch"}},
        {"Das \\F{_UE}rote Haus\\F{UE_}, sagt er.", "\"rote Haus\"", {"Haus"}},
        {"Hauptmann, Hausboot und Haus.", "Hau*", {"Hauptmann", "Hausboot", "Haus"}},
        {"Hauptmann, Hausboot und Haus.", "Hau?", {"Haus"}},
        {"Wasser, Erde; er ist der, der erbt.", "er", {"er"}},
        {"Ost-West und Nord/Ost", "Ost", {"Ost", "Ost"}},
        // Dashes and blanks of two bytes part words as they do for the search.
        {spelt({"Nord", bookcode::kEnDash, "Ost und 10", bookcode::kHalfBlank, "000 Tal", 0xA0L,
                "weg"}),
         "Nord 10 Tal",
         {"Nord", "10", "Tal"}},
        {spelt({"Das Cafe", 0x301L, ", hier"}), "Cafe", {spelt({"Cafe", 0x301L})}},
        // A Greek letter with tonos is drawn as its letter and a mark, and is found with or
        // without it, as a Latin letter with marks is.
        {support::bookText(u"Die Ελλάδα, ΆΏ und Ελλαδα."),
         support::bookText(u"Ελλάδα"),
         {support::bookText(u"Ελλάδα"), support::bookText(u"Ελλαδα")}},
        {support::bookText(u"Die Ελλάδα, ΆΏ und Ελλαδα."),
         support::bookText(u"Ελλαδα"),
         {support::bookText(u"Ελλάδα"), support::bookText(u"Ελλαδα")}},
        {support::bookText(u"Die Ελλάδα, ΆΏ und Ελλαδα."),
         support::bookText(u"αω"),
         {support::bookText(u"ΆΏ")}},
        {support::bookText(u"Dvořák, Dvorak"), "Dvorak", {support::bookText(u"Dvořák"), "Dvorak"}},
    };
    for (const auto& [markup, query, marked] : cases) {
        SCOPED_TRACE(markup);
        open(markup);
        std::vector<int> hits;
        // The real search supplies the offsets, so this also checks that search and document agree
        // on where a word is.
        staticFullText::findQueryFulltextSearchResults(hits, query, markup);
        for (const int hit : hits)
            document->addFoundWord(hit);

        std::vector<std::string> texts;
        for (const AtomRange& place : document->foundPlaces())
            texts.push_back(document->getDocumentData(place.start.offset(), place.end.offset()));
        EXPECT_EQ(texts, marked);
        document->clearAllFoundPlaces();
    }
}

TEST_F(EntryDocument, FoundPlacesAreSteppedThroughAndWrap) {
    open("abc def ghi jkl");
    // Given backwards, 14 to 12 counts as 12 to 14. The place at 1 is added twice but kept once,
    // and a word already marked gives no second place.
    document->addFoundPlace(14, 12);
    document->addFoundPlace(1, 2);
    document->addFoundPlace(1, 2);
    const AtomRange word = document->addFoundWord(4).value();
    EXPECT_FALSE(document->addFoundWord(4));
    EXPECT_THAT(bandsOf(GUIStyle::kFoundPlaceStyle),
                ElementsAre(GUIRect{10, 20, -16, 4}, testing::Field(&GUIRect::left, 40),
                            GUIRect{120, 140, -16, 4}));

    // Selects the found place from its end to its start, so the next step sets out from a backward
    // selection.
    const auto step = [&](bool forward, bool restart = false) {
        const AtomRange place =
            document->findFoundPlace(document->selection(), forward, restart).value();
        document->startSelection(place.end);
        document->endSelection(place.start);
        return place.start.offset();
    };
    // A braced list is evaluated from left to right, which the steps need, as each depends on the
    // selection before. After 12 forward comes 1 again, and backward from 1 comes 12.
    EXPECT_THAT((std::vector{step(true), step(true), step(true), step(true)}),
                ElementsAre(1, 4, 12, 1));
    EXPECT_TRUE(document->isFirstFoundPlace());
    EXPECT_FALSE(document->isLastFoundPlace());
    EXPECT_THAT((std::vector{step(false), step(false), step(false, true)}), ElementsAre(12, 4, 12));
    EXPECT_TRUE(document->isLastFoundPlace());

    // The places come back in the order they were added, without the repeated one: 12, 1, then the
    // word at index 2.
    EXPECT_EQ(document->clearAllFoundPlaces().at(2), word);
    EXPECT_THAT(bandsOf(GUIStyle::kFoundPlaceStyle), IsEmpty());
    EXPECT_FALSE(document->findFoundPlace({}, true, false));
}

TEST_F(EntryDocument, AnchorsAreFoundUnderThePointerAndByStepping) {
    // Two records, parted by an empty line. The bookmark from 4 to 4 has no width, and the marker
    // still counts at 4, its end.
    open("Haustor \\s{link}", std::string(kMarker) + "\nLinkType=bookmark\nPosition=4 4\n\n");
    EXPECT_THAT(document->allAnchorsOn(4),
                ElementsAre(HasSubstr("marker3"), HasSubstr("bookmark")));
    EXPECT_THAT(document->allAnchors(5, 7), IsEmpty());

    EXPECT_EQ(document->selectAnchor(canvas, {1, 0}), nullptr);
    ASSERT_NE(document->selectAnchor(canvas, {91, 0}), nullptr);
    EXPECT_EQ(selected(), "link");
    EXPECT_THAT(document->allSelectedAnchors(), ElementsAre(HasSubstr("KelvoAnchor")));
    // From the selected link there is nothing further on, so the step forward wraps to the marker
    // at 2; the step back finds the bookmark at 4.
    EXPECT_EQ(document->findAnchor(true)->type(), 59);
    EXPECT_EQ(document->findAnchor(false)->type(), 2);
}

TEST_F(EntryDocument, AllShareOneStyleSheet) {
    // The styles are set through the class, not a document, and nothing in this test takes them
    // back. The document made afterwards has to show them.
    UTFDocument::setImportantStyleAttributes("Red");
    UTFDocument::setImportantStyleAttributes("no such style");
    UTFDocument::setStyleScale("Ueber", 200);
    document = newDocument();
    open("\\F{_Ueber}@5a");
    draw();
    EXPECT_EQ(canvas.texts.at(0).style.color, GUIColor(128, 0, 0));
    EXPECT_EQ(canvas.texts.at(0).style.scale, 200);
}

}  // namespace
