#include <gmock/gmock.h>

#include "latepictures.h"
#include "support/samplelibrary.h"
#include "support/testfactory.h"
#include "testwindow.h"
#include "view/document/utfdocument.h"
#include "view/images/imageserver.h"
#include "view/images/imgloadercallbacks.h"
#include "view/services/dingbatserver.h"

namespace {

using enum GUIDirection;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr AtomSelection kCharacter = AtomSelection::Character;

/// Words of `kWordLength` bytes with their blanks, each of which fills a line: "w0000.........."
constexpr int kWordLength = 16;
std::string numberedLines(int count, int first = 0) {
    std::string text;
    // Adding 10000 and dropping the first digit pads to four digits: 7 becomes 10007, then 0007.
    // With the letter, ten dots and the blank that makes 16 bytes, so line n begins at byte 16 *
    // n.
    for (int i = first; i < first + count; ++i)
        text += "w" + std::to_string(10000 + i).substr(1) + ".......... ";
    return text;
}

// Members are destroyed in reverse order, so the window and its document go before the image and
// dingbat servers the document was built with. Keep `window` below them.
class Window : public testing::Test, public GUIWindowNotify, public ImgLoaderCallbacks {
protected:
    void show(std::string_view markup) {
        auto document =
            std::make_unique<UTFDocument>("Dummy", ObjectDocumentInfo(), images, dingbats);
        document->data(markup);
        document->parse(this);
        window.setDocument(std::move(document));
        // Drops what the change of document itself invalidated, so tests see only later effects.
        window.invalidRects.clear();
        window.invalidations = 0;
    }

    /// Just inside a character of the first screen.
    static GUIPoint at(int column, int line = 0) {
        // For example, at(7) is (86, 25): one pixel into the character and halfway down the line,
        // clear of the edges between cells.
        return {15 + 10 * column + 1, 15 + 20 * line + 10};
    }

    void press(GUIPoint point) { window.startMouseDrag(point.x, point.y, kCharacter, false); }
    void moveTo(GUIPoint point) { window.continueMouseDrag(point.x, point.y, kCharacter); }
    bool release(GUIPoint point) { return window.finishMouseDrag(point.x, point.y, kCharacter); }

    std::string selectedOnScreen() {
        // The selection is read from the style of the drawn texts, so a fresh repaint is needed
        // first.
        window.repaint();
        std::string text;
        for (const auto& drawn : window.canvas.texts) {
            if (drawn.style.selected) text += drawn.text;
        }
        return text;
    }

    /// All pages of the document, with what each draws and where on it.
    std::vector<FixedCanvas> print(int pageHeight) {
        // A copy, so that the layout for paper leaves the one on screen alone.
        const auto copy =
            window.document()->rootAtom()->copy(AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
        copy->formatChanged(AtomBase::ChangeType::Fonts);
        copy->getBreakPos(window.canvas, {0, 200, 0, 0xFFFFFFF});
        const GUIRect box = *copy->getDrawRectangle(window.canvas);

        std::vector<FixedCanvas> pages;
        // `page.height` is where the next page starts, counted from the top of the box. The limit
        // of 100 ends the loop if no page reports itself as the last.
        for (paging::PrintedPage page{0, false}; !page.last && pages.size() < 100;) {
            const int top = box.top + page.height;
            // The offset moves the page's top to 0 on its own canvas, while the rectangle stays in
            // document coordinates.
            page = window.drawpage(*copy, pages.emplace_back(), {0, -top},
                                   {0, 200, top, top + pageHeight});
        }
        return pages;
    }

    void activateAnchor(const Records& records) override {
        log.push_back("activate " + std::to_string(records.size()));
        // Replaces the document while the window is still inside the call that reported the click,
        // so that call must not rely on the old document afterwards.
        if (!nextMarkup.empty()) show(nextMarkup);
    }
    void activateSearch(int start, int end) override {
        log.push_back("search " + window.getDocumentData(start, end));
    }
    int aboveAnchor(const Records& records) override {
        log.push_back("anchors " + std::to_string(records.size()));
        return cursorFor(records);
    }
    RString aboveWord(int start, int, int attrs) override {
        log.push_back("word " + std::to_string(start) + (attrs & GUIStyle::kBold ? " bold" : ""));
        return {};
    }
    void userWantObjectMenu(const Records& records, bool, int x, int) override {
        log.push_back("menu " + std::to_string(records.size()) + " at " + std::to_string(x));
    }
    bool imageRead(GUIImage* image, ImageServer* server) override {
        return window.callbackImageRead(image, server);
    }

    support::TestFactory factory;
    MeasuredPictures pictures;
    LateObjectServer objects;
    ImageServer images{objects};
    DingbatServer dingbats;
    TestWindow window{this};
    std::vector<std::string> log;
    std::string nextMarkup;
};

TEST_F(Window, LaysOutInsideItsMarginsForEachWidth) {
    show("alpha beta gamma delta");
    EXPECT_EQ(window.repaint(), "alpha@15,31 beta@75,31 gamma@125,31 delta@15,51");
    EXPECT_FALSE(window.vertical.enabled || window.horizontal.enabled);

    window.resize(152, 131);
    EXPECT_EQ(window.repaint(), "alpha@15,31 beta@75,31 gamma@15,51 delta@75,51");
    window.resize(35, 131);
    // The text keeps one line that runs past the window's edge: 17 characters before `delta` make
    // 15 + 170 = 185.
    EXPECT_THAT(window.repaint(), HasSubstr("delta@185,31"));
    EXPECT_TRUE(window.horizontal.enabled);

    window.setDocument(nullptr);
    EXPECT_FALSE(window.paint({0, 9, 0, 9}) || window.canvas.generator() ||
                 window.neededDisplayRect().isSet());
    press(at(0));
    window.keyboardSelection(DirRight, kCharacter, false);
    EXPECT_FALSE(release(at(0)) || window.findFoundPlace(true, true, true) || window.captured);
}

TEST_F(Window, ShowsEverySampleEntryAtTwoWidths) {
    objects.instantHeight = 40;
    for (const auto& book : support::sampleBooks()) {
        for (const auto& entry : book.entries) {
            window.size = {800, 10000};
            show(entry.markup);
            const int wide = window.neededDisplayRect().height();
            window.resize(300, 10000);
            // Narrowing can add lines but not save any.
            EXPECT_GE(window.neededDisplayRect().height(), wide) << entry.source.title;
            EXPECT_TRUE(window.paint(window.getClientRect()));
        }
    }
}

TEST_F(Window, ScrollsByLinesAndPagesWithinTheDocument) {
    show(numberedLines(40));
    EXPECT_EQ(window.getMaxPages(), 7);
    // Each step starts where the last one ended. The end is 40 * 20 + 2 * 15 - 130 = 700, and a
    // page step is 90, two lines less than the 130 in view.
    const std::pair<GUIDirection, int> steps[] = {
        {DirLineUp, 0},     {DirLineDown, 20}, {DirPageDown, 110}, {DirLeft, 110},    {DirEnd, 700},
        {DirLineDown, 700}, {DirPageUp, 610},  {DirHome, 0},       {DirPosition, 333}};
    for (const auto& [direction, position] : steps) {
        window.scrollVertical(direction, 333);
        EXPECT_EQ(window.getVertScrollPos(), position);
        EXPECT_EQ(window.vertical.value, position);
        EXPECT_EQ(window.scrolled, (GUIPoint{0, -position}));
        EXPECT_EQ(window.canScroll(DirLineDown), position < 700);
    }
    EXPECT_THAT(window.repaint(), StartsWith("w0015..........@15,-2 "));
    EXPECT_EQ(window.getTopLeftWindowPos(), 16 * kWordLength);
    EXPECT_EQ(window.getCurrentPage(), 4);
}

TEST_F(Window, KeepsItsPlaceThroughALayoutButNotForANewDocument) {
    show(numberedLines(40));
    window.scrollVertical(DirPosition, 300);
    window.resize(240, 131);
    EXPECT_EQ(window.getVertScrollPos(), 300);
    window.resize(240, 731);
    // With 730 of 830 in view, 100 is the furthest position left, so 300 is pulled back.
    EXPECT_EQ(window.getVertScrollPos(), 100);
    show(numberedLines(80));
    EXPECT_EQ(window.getVertScrollPos(), 0);
}

TEST_F(Window, ScalesLongRangesForItsBars) {
    window.takesScrollInfo = false;
    show(numberedLines(2504) + std::string(4020, 'x'));
    // The numbered lines and the long one make 2505 * 20 + 30 - 130 = 50000.
    EXPECT_EQ(window.getVertScrollLimit(), 50000);
    // The bar itself runs only to 20000, so one of its steps is 50000 / 20000 = 2.5 pixels and 400
    // means 1000.
    window.scrollVertical(DirPosition, 400);
    EXPECT_EQ(window.getVertScrollPos(), 1000);
    EXPECT_EQ(window.vertical.value, 400);

    window.scrollHorizontal(DirEnd);
    EXPECT_EQ(window.getHorzScrollPos(), window.getHorzScrollLimit());
    EXPECT_GT(window.getHorzScrollPos(), 39000);
    EXPECT_EQ(window.horizontal.value, 20000);
}

TEST_F(Window, BringsASelectionIntoView) {
    show(numberedLines(40));
    const auto scrollFor = [&](int firstLine, int lastLine, bool force) {
        window.setSelection(firstLine * kWordLength + 1, lastLine * kWordLength + 3, force);
        return window.getVertScrollPos();
    };
    EXPECT_EQ(scrollFor(2, 3, false), 0);
    EXPECT_EQ(scrollFor(9, 9, false), 15 + 200 - 130);
    EXPECT_EQ(scrollFor(9, 9, true), 15 + 180);
    EXPECT_EQ(scrollFor(0, 29, false), 15 + 600 - 130) << "too high, so its caret counts";
    window.deleteSelection();
    EXPECT_EQ(window.getVertScrollPos(), 15 + 600 - 130);
}

TEST_F(Window, SelectsByDragging) {
    show("alpha beta gamma delta");
    press(at(7));
    EXPECT_TRUE(window.captured && window.caretVisible && window.isUserSelection());
    EXPECT_EQ(window.caret, (GUIPoint{85, 15}));

    // The press at column 7 stays the fixed end; the moves shift only the other one, across the
    // line break and back.
    moveTo(at(2, 1));
    EXPECT_EQ(selectedOnScreen(), "eta gamma de");
    EXPECT_FALSE(window.caretVisible);
    moveTo(at(12));
    EXPECT_EQ(selectedOnScreen(), "eta g");
    EXPECT_FALSE(release(at(1)));
    // The release ended the drag at column 1, so this move must change nothing.
    moveTo(at(12));
    EXPECT_EQ(selectedOnScreen(), "lpha b");
    EXPECT_EQ(window.getSelectedText(), "lpha b");
    EXPECT_FALSE(window.captured);
}

TEST_F(Window, RepaintsOnlyWhatASelectionChanges) {
    show(numberedLines(5));
    window.setSelection(1, 20);
    window.invalidRects.clear();
    window.setSelection(1, 37);
    ASSERT_EQ(window.invalidRects.size(), 1u);
    EXPECT_TRUE(window.invalidRects[0].isInside(GUIRect{15, 165, 35, 75})) << "lines 1 and 2";
    EXPECT_EQ(window.invalidRects[0].height(), 40);
    EXPECT_THAT(window.canvas.texts, IsEmpty()) << "nothing is drawn outside a paint event";

    window.drawsAnyTime = true;
    window.setCaretEnabled(true);
    window.setSelection(1, 40);
    EXPECT_THAT(window.canvas.placedTexts(), testing::Not(testing::ContainsRegex(",(31|51|91)")));
    EXPECT_THAT(window.canvas.placedTexts(), HasSubstr(",71"));
    EXPECT_FALSE(window.caretVisible);

    window.setSelection(3, 3);
    window.canvas.clear();
    window.setSelection(50, 50);
    EXPECT_THAT(window.canvas.texts, IsEmpty());
    EXPECT_EQ(window.invalidations, 0);
}

TEST_F(Window, MovesTheCaretByKeys) {
    show(numberedLines(40));
    window.setCaretEnabled(true);
    window.setSelection(2, 2);
    // A line is 16 bytes, so down from 3 gives 19. A page moves five lines, 18 + 80 = 98, and
    // `DirPosition` leaves the caret where it is.
    const std::pair<GUIDirection, int> steps[] = {{DirRight, 3},
                                                  {DirLineDown, 19},
                                                  {DirLeft, 18},
                                                  {DirPageDown, 18 + 5 * kWordLength},
                                                  {DirPosition, 18 + 5 * kWordLength},
                                                  {DirHome, 0}};
    for (const auto& [direction, position] : steps) {
        window.keyboardSelection(direction, kCharacter, false);
        EXPECT_EQ(window.getSelectionEnd(true), position);
        EXPECT_TRUE(window.caretVisible && window.getClientRect().isInside(window.caret));
    }
    EXPECT_EQ(window.caretsCreated, 1);

    window.keyboardSelection(DirEnd, kCharacter, true);
    EXPECT_THAT(window.getSelectedText(), HasSubstr("w0039"));
    EXPECT_THAT(window.repaint(), HasSubstr("w0039"));
}

// The first paragraph ends behind the two backslashes of its break, a place where the caret stands
// at the start of the next line. A caret taken to the first line, by a key or a click, stays there.
TEST_F(Window, PutsTheCaretBehindAShortParagraphOnItsOwnLine) {
    show("aa\\\\bbbb cc");
    window.setCaretEnabled(true);
    const int firstLine = at(0, 0).y;
    const auto upFrom = [&](int position) {
        window.setSelection(position, position);
        window.keyboardSelection(DirLineUp, kCharacter, false);
        return window.getSelectionEnd(true);
    };
    // The second line begins at byte 4, so these are its columns 2, 4 and 7. The first line has
    // two characters, so all three end at 2, while byte 5 at column 1 reaches 1.
    for (const int position : {6, 8, 11}) {
        EXPECT_EQ(upFrom(position), 2) << position;
        EXPECT_LT(window.caret.y, firstLine) << position;
    }
    EXPECT_EQ(upFrom(5), 1);

    for (const int column : {2, 7}) {
        press(at(column));
        release(at(column));
        EXPECT_EQ(window.getSelectionEnd(true), 2) << column;
        EXPECT_LT(window.caret.y, firstLine) << column;
    }
    window.keyboardSelection(DirLineDown, kCharacter, false);
    EXPECT_EQ(window.getSelectionEnd(true), 6);
}

TEST_F(Window, ReportsAClickOnALinkToAnOwnerWhoMayFollowIt) {
    show("see \\S{there;:01;t} now");
    press(at(1));
    EXPECT_FALSE(release(at(1)));
    press(at(6));
    EXPECT_TRUE(release(at(6)));
    EXPECT_EQ(selectedOnScreen(), "there");

    // Byte 9 is inside the link's text, so the copy starts where the link does, at byte 4. Byte
    // 22, the `w`, is the exclusive end.
    window.setSelection(9, 22);
    EXPECT_EQ(window.getSelectedText(), "\\S{there;:01;t} no");

    nextMarkup = "arrived";
    press(at(6));
    EXPECT_TRUE(release(at(6)));
    EXPECT_EQ(window.repaint(), "arrived@15,31");
    EXPECT_THAT(log, ElementsAre("activate 1", "activate 1"));
}

TEST_F(Window, ReportsWhatTheMouseIsOverOncePerChange) {
    show("see \\S{there;:01;t} @4now");
    // Columns 0 and 1 lie in one word, 5 and 6 in one link, so each pair reports once.
    for (const int column : {0, 1, 5, 6})
        moveTo(at(column));
    EXPECT_EQ(window.cursor, kAnchorCursor);
    moveTo(at(11));
    EXPECT_THAT(log, ElementsAre("word 0", "anchors 1", StartsWith("word"), "anchors 0",
                                 HasSubstr("bold")));
    moveTo(at(5));
    moveTo(at(5, 3));
    EXPECT_EQ(window.cursor, kTextCursor);
}

TEST_F(Window, SelectsOneOfTiedWordsOnADoubleClick) {
    show("one~t@2wo@~x\xD2\xE3three");
    for (const int column : {1, 5, 11})
        EXPECT_TRUE(window.mouseWordSelection(at(column).x, at(column).y));
    // The range sent to the search is one of markup, so `@2` stays in the second word. The tie
    // after `one` ends a word, while `@~` doesn't.
    EXPECT_THAT(log, ElementsAre("search one", "search t@2wo@~x", "search three"));
    EXPECT_EQ(window.getWordUnderPoint(at(0, 4)), "");
}

TEST_F(Window, KeepsTheSelectionForAContextClickInsideIt) {
    show("see \\S{there;:01;t} now");
    const auto contextClick = [&](GUIPoint point) {
        window.startMouseContextSelection(point.x, point.y);
        window.finishMouseContextSelection(point.x, point.y);
        EXPECT_TRUE(window.showContextSelectionMenu(point.x, point.y));
        EXPECT_FALSE(window.showContextSelectionMenu(point.x, point.y) || window.captured);
    };
    window.setSelection(0, 3);
    // Column 1 lies in the selected `see`, so the selection stays; the click on the link drops it
    // and passes one record. The menu's x is 26 + 1000.
    contextClick(at(1));
    EXPECT_EQ(window.getSelectedText(), "see");
    contextClick(at(6));
    EXPECT_EQ(window.getSelectedText(), "");
    EXPECT_THAT(log, ElementsAre("menu 0 at 1026", "menu 1 at 1076"));
}

TEST_F(Window, StepsThroughFoundPlacesAndWraps) {
    show(numberedLines(40));
    EXPECT_FALSE(window.findFoundPlace(true, true, true));
    // The entry -7 gives a place from 7 to 9. Places needn't be added in order: the steps below go
    // to 7, to 320 and round to 7 again, each with the place's line at the top.
    window.addFoundWords(std::vector{20 * kWordLength, -7}, true, true);
    EXPECT_EQ(window.invalidRects.size(), 1u) << "only one is in view";

    for (const int start : {7, 20 * kWordLength, 7}) {
        EXPECT_TRUE(window.findFoundPlace(true, true, false));
        EXPECT_EQ(window.getSelectionStart(false), start);
        EXPECT_EQ(window.getTopLeftWindowPos() / kWordLength, start / kWordLength);
    }
    EXPECT_EQ(window.getSelectionEnd(false), 9);
    window.clearAllFoundPlaces();
    EXPECT_FALSE(window.hasFoundPlaces());
}

TEST_F(Window, MarksEveryWordOfALongEntryAsFoundAtOnce) {
    constexpr int kLines = 400;
    show(numberedLines(kLines));
    std::vector<int> words;
    for (int line = 0; line < kLines; ++line)
        words.push_back(line * kWordLength);

    window.addFoundWords(words, true, true);
    EXPECT_EQ(window.invalidRects.size(), 7u) << "the lines in view";
}

TEST_F(Window, ShowsAMarkerAtOnce) {
    show(numberedLines(3));
    // 0x11 to 0x14 are bytes 17 to 20, the end exclusive. These are columns 1 to 4 of the second
    // line, so the band runs from 15 + 10 to 15 + 40.
    const std::string marker = "ObjectID=7\nLinkType=MARKER0\nPosition=0x11 0x14\n";
    const auto bands = [&] {
        window.repaint();
        std::vector<GUIRect> rects;
        for (const auto& fill : window.canvas.fills) {
            if (fill.style.drawStyle == GUIStyle::bandStyle(56)) rects.push_back(fill.rect);
        }
        return rects;
    };
    window.addExternalReference(marker);
    ASSERT_EQ(bands().size(), 1u);
    EXPECT_EQ(std::pair(bands()[0].left, bands()[0].right), std::pair(25, 55));
    EXPECT_TRUE(window.invalidRects.at(0).isInside(bands()[0]));
    EXPECT_TRUE(window.findAnchor(true));
    EXPECT_EQ(window.getSelectedText(), "000");
    window.deleteSelection();

    window.setAnchorDisplayMode(0);
    EXPECT_THAT(bands(), IsEmpty());
    // Shown again first, so that the missing band afterwards proves the removal and not the
    // display mode.
    window.setAnchorDisplayMode(1);
    window.removeExternalReference(marker);
    EXPECT_THAT(bands(), IsEmpty());
}

TEST_F(Window, GivesItsColorsToEveryDocument) {
    window.setColor(RgbColor(1, 2, 3), RgbColor(4, 5, 6));
    show("text");
    EXPECT_EQ(window.canvas.getColor(CanvasGenerator::kText), GUIColor(1, 2, 3));
    EXPECT_EQ(window.canvas.getColor(CanvasGenerator::kBackground), GUIColor(4, 5, 6));
}

TEST_F(Window, MakesRoomForAPictureThatArrivesLate) {
    show("top\\\\above\\\\\\S{;.Ip.bmp}\\\\below");
    // The picture arrives only now, 300 high, and the window must invalidate from its top or
    // higher, since what follows moves down.
    objects.deliver(0, 300);
    window.repaint();
    ASSERT_EQ(window.canvas.pictures.size(), 1u);
    const GUIRect picture = window.canvas.pictures[0].rect;
    EXPECT_EQ(picture.height(), 300);
    EXPECT_LE(window.invalidRects.at(0).top, picture.top);
    window.scrollVertical(DirEnd);
    EXPECT_THAT(window.repaint(), HasSubstr("below"));

    // This document is replaced before its picture arrives, and its request must go with it.
    show("\\S{;.Iq.bmp}");
    show("none");
    EXPECT_THAT(objects.waiting, IsEmpty());
}

TEST_F(Window, CopiesAPictureWhole) {
    objects.instantHeight = 10;
    show("a \\S{;.Ip.bmp} b");
    press(at(2));
    release({at(2).x + 8, at(2).y});
    EXPECT_STREQ(window.getSelectedText().c_str(), "\\S{;.Ip.bmp}");
}

TEST_F(Window, PrintsEveryLineOnceAndWhole) {
    // 23 lines stand before the table, six cells hold two each and five follow: 23 + 12 + 5 = 40.
    show(numberedLines(23) + "\\tab \\tcn1\\tln6\\tcd\\tcd\\tcc " + numberedLines(2, 23) +
         "\\tcc " + numberedLines(2, 25) + "\\tcc " + numberedLines(2, 27) + "\\tcc " +
         numberedLines(2, 29) + "\\tcc " + numberedLines(2, 31) + "\\tcc " + numberedLines(2, 33) +
         "\\tcc " + numberedLines(5, 35));
    std::string printed;
    for (const FixedCanvas& page : print(135)) {
        EXPECT_THAT(page.texts, testing::Not(IsEmpty()));
        for (const auto& [point, text, style] : page.texts) {
            if (text == " ") continue;
            printed += text;
            EXPECT_TRUE(point.y >= FixedCanvas::kAscent && point.y + FixedCanvas::kDescent <= 135)
                << text;
        }
    }
    // Equality over all pages proves that no line is lost, repeated or out of order at a page
    // break.
    EXPECT_EQ(printed, numberedLines(40));

    // Five lines fill the 100 of the page exactly, so no empty second page may follow.
    show(numberedLines(5));
    EXPECT_EQ(print(100).size(), 1u);
}

TEST_F(Window, CutsWhatIsTallerThanAPageAndGoesOn) {
    objects.instantHeight = 250;
    show("above\\\\\\S{;.Ip.bmp}\\\\below");
    const std::vector<FixedCanvas> pages = print(100);
    // The picture isn't started below `above` but on the next page, and its 250 are spread as 100,
    // 100 and 50 over pages 1 to 3, with `below` after the rest. On page 3 it is thus drawn 200
    // higher than on page 1.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_THAT(pages[0].pictures, IsEmpty());
    EXPECT_EQ(pages[3].pictures.at(0).rect.top, pages[1].pictures.at(0).rect.top - 200);
    EXPECT_THAT(pages[3].placedTexts(), HasSubstr("below"));

    // A single cell of 12 lines, 240 high, has to be cut too; a line from its start, middle and
    // end and the text after the table must all appear.
    show("\\tab \\tcn1\\tln1\\tcd\\tcd\\tcc " + numberedLines(12) + "\\tcc end");
    std::string printed;
    for (const FixedCanvas& page : print(100))
        printed += page.placedTexts();
    for (const char* word : {"w0000", "w0005", "w0011", "end"})
        EXPECT_THAT(printed, HasSubstr(word));
}

}  // namespace
