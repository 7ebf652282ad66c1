/*
 * Works the article window as a user would, with clicks, keys, hovering and resizing, and checks
 * what its text, header, picture pane and list of linked entries then show. The window does not
 * follow a link itself: it reports the target to `callback`, and a test that wants to go on shows
 * that entry in turn. The list of linked entries and the picture controls come into being with the
 * first entry that needs them, so some tests look for them without insisting. Many checks compare
 * grabbed images or colours, for which the layout must have settled. Where a call opens a menu or
 * a dialog, the answer has to be prepared beforehand.
 */
#include <cstring>

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

#include "articlefixture.h"
#include "base/files/wholefile.h"
#include "base/util/latin1.h"
#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "displayfixture.h"
#include "facade/objects/attributes.h"
#include "viewer/anchors/textposition.h"
#include "viewer/context/qkelvocontext.h"
#include "viewer/header/dynamicanchorbutton.h"
#include "viewer/header/kelvoheader.h"
#include "viewer/pictures/inlineimageviewer.h"
#include "viewer/sound/soundplayer.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// The smallest rectangle outside which the two are alike.
QRect difference(const QImage& one, const QImage& other) {
    // Stays empty if the images are alike. The loops run over the size of `one`, so `other` must
    // be at least as large.
    QRect area;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

class ArticleWindow : public ArticleTest {
protected:
    KELVOHeader& header() { return child<KELVOHeader>(); }
    InlineImageViewer& pane() { return child<InlineImageViewer>(); }
    QKelvoContext& context() { return child<QKelvoContext>(); }
    /// Made with the first entry that links to another.
    QKelvoContext* contextIfMade() { return window->findChild<QKelvoContext*>(); }
    std::string caption() { return wholeMarkup(pane().textViewer()); }

    void clickAt(int offset) {
        QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, pointAt(offset));
    }

    void hover(QPoint point) {
        // The real pointer is moved before the event is sent, so code that asks for the cursor's
        // position gets the same answer as code that reads the event.
        const QPoint global = window->canvas().mapToGlobal(point);
        QCursor::setPos(global);
        settle();
        QMouseEvent move(QEvent::MouseMove, point, global, Qt::NoButton, {}, {});
        QApplication::sendEvent(&window->canvas(), &move);
    }

    static QWidget* tooltip() {
        // Gives the first visible tooltip, or null if there is none, so the function can also
        // serve as the condition for `QTest::qWaitFor`.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowType() == Qt::ToolTip && widget->isVisible()) return widget;
        }
        return nullptr;
    }

    std::vector<std::string> browsedTitles() {
        std::vector<std::string> titles;
        for (const auto& shown : callback.shownEntries)
            titles.push_back(objectTitle(shown.entry));
        return titles;
    }

    std::vector<std::string> contextTitles() {
        std::vector<std::string> titles;
        // Without this test `context()` would throw for a window that has not yet shown an entry
        // with links.
        if (!contextIfMade()) return titles;
        for (int row = 0; row < context().count(); ++row) {
            const auto& item = dynamic_cast<KelvoObjectPtrItem&>(*context().get(row));
            titles.push_back(objectTitle(objectTarget(item.getObj())));
        }
        return titles;
    }

    void chooseScale(const QString& text) {
        auto& box = child<QComboBox>();
        box.setCurrentText(text);
        // Qt sends `activated` only for a choice made by the user, not for `setCurrentText`, so
        // the signal is emitted by hand.
        emit box.activated(box.currentIndex());
        settle();
    }

    /// The texts of the menu that a right click on the widget opens.
    static QStringList menuOf(QWidget& widget) {
        QStringList texts;
        // A context menu can hold the program in its own event loop. The timer, whose interval is
        // 0, fires inside that loop, reads the texts and closes the menu so that `sendEvent`
        // returns. If the widget opens no menu, no loop runs, the timer does not fire and the list
        // stays empty.
        QTimer timer;
        timer.callOnTimeout([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            for (const QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        });
        timer.start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, {9, 9}, widget.mapToGlobal(QPoint(9, 9)));
        QApplication::sendEvent(&widget, &event);
        return texts;
    }
};

/// The smallest rectangle that holds every pixel of `colour`.
QRect areaOfColour(const QImage& drawn, QRgb colour) {
    QRect area;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Only an exact match counts, so blended pixels at the edges of letters or lines are
            // left out.
            if (drawn.pixel(x, y) == colour) area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

TEST_F(ArticleWindow, OffersNothingWhileItIsEmpty) {
    for (const char* name : {"histprev", "histnext", "export", "print", "copy", "search"})
        EXPECT_FALSE(child(name).isEnabled()) << name;
    EXPECT_FALSE(pane().isVisible());
    EXPECT_EQ(contextIfMade(), nullptr);
    EXPECT_EQ(window->getText(), std::nullopt);
    EXPECT_EQ(window->getSelectedText(), std::nullopt);
    EXPECT_EQ(window->getPrimarySelectionText(), std::nullopt);
    EXPECT_FALSE(window->localSearch("Haus"));

    // None of these may open a dialog, which would wait for ever.
    writeProfileInt("Settings", "debug", 1);
    window->saveDocument();
    window->exportPDF();
    window->slotSourceDocument();
    window->reformat();
    window->selectAll();
    QTest::keyClick(window.get(), Qt::Key_F7);
    // None of the calls above may have entered anything in the history.
    EXPECT_FALSE(window->localHistory().getCurrent());
}

TEST_F(ArticleWindow, GoesBackAndForwardThroughItsOwner) {
    // The buttons only send signals. The test plays the owner here, which moves through the
    // history and shows the entry it gets.
    QObject::connect(window.get(), &TolvaneViewerContainer::signalOnHistoryPrev,
                     [&] { show(window->localHistory().undo()); });
    QObject::connect(window.get(), &TolvaneViewerContainer::signalOnHistoryNext,
                     [&] { show(window->localHistory().redo()); });
    show("WB", "Haus");
    show("LEX", "Alpen");
    // Laying the text out again must not count as a step: after two entries, one press of the back
    // button reaches "Haus" and uses the history up.
    window->reformat();

    child("histprev").click();
    EXPECT_THAT(*window->getText(), HasSubstr("in dem Menschen wohnen"));
    EXPECT_FALSE(child("histprev").isEnabled());

    child("histnext").click();
    EXPECT_EQ(window->getCurrentArticleObj(), entry("LEX", "Alpen"));
    EXPECT_FALSE(child("histnext").isEnabled());
}

TEST_F(ArticleWindow, FollowsLinksAndLooksWordsUp) {
    // `pointAt` throws for text that is out of view, hence the taller window.
    window->resize(900, 900);
    show("LEX", "Leuchtturm");
    // The text searched for begins with a brace of the markup; adding 1 moves on to the word
    // itself.
    clickAt(offsetOf("{Turm") + 1);
    clickAt(offsetOf("Hanse"));
    // "Licht" is not a link, so three clicks lead to only two entries.
    clickAt(offsetOf("Licht"));
    EXPECT_THAT(browsedTitles(), ElementsAre("Turm", "Hanse"));

    callback.releaseObjects();
    show("WB", "Haus");
    // A double click looks the word up. The result arrives as a collection in
    // `callback.shownResults`, not as an entry to show.
    QTest::mouseDClick(&window->canvas(), Qt::LeftButton, {}, pointAt(offsetOf("Fluss")));
    ASSERT_EQ(callback.shownResults.size(), 1u);
    EXPECT_THAT(titlesOf(callback.shownResults[0]->myChildren()), testing::Contains("Fluss"));
}

// The arrow keys lead to a link, Return follows it, and while the text has the focus a frame
// shows which one that is.
TEST_F(ArticleWindow, FramesTheLinkAtTheCaretWhileTheTextHasTheFocus) {
    show("LEX", "Leuchtturm");
    KVBWidget& canvas = window->canvas();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    canvas.setFocus();
    const QColor focus = canvas.palette().color(QPalette::Highlight);
    // Where the colour of the keyboard focus is drawn.
    const auto framed = [&] {
        settle();
        return areaOfColour(canvas.grab().toImage(), focus.rgb());
    };

    const int start = offsetOf("Ein ");
    // An empty selection is just a caret. It starts in plain text, where no frame may be drawn.
    canvas.setSelection(start, start);
    EXPECT_EQ(framed(), QRect());
    QRect frame;
    // The number of key presses needed depends on the markup before the link, so the loop stops at
    // the first frame and gives up after 8 steps. If no frame has come by then, `contains` fails
    // below.
    for (int step = 0; step < 8 && frame.isEmpty(); ++step) {
        QTest::keyClick(&canvas, Qt::Key_Right);
        frame = framed();
    }
    support::screenshot(*window, "article-link-framed");
    const QPoint link = pointAt(offsetOf("{Turm") + 1);
    EXPECT_TRUE(frame.contains(link));
    EXPECT_LT(frame.width(), 3 * frame.height()) << "more than the one word";

    // Moving the focus away removes the frame but not the caret: when the focus returns, the same
    // frame must come back without another key press.
    child(QString("search")).setFocus();
    EXPECT_EQ(framed(), QRect());
    canvas.setFocus();
    EXPECT_EQ(framed(), frame);
    QTest::keyClick(&canvas, Qt::Key_Return);
    EXPECT_THAT(browsedTitles(), ElementsAre("Turm"));

    const int light = offsetOf("Licht");
    canvas.setSelection(light, light);
    EXPECT_EQ(framed(), QRect());
}

// A link that the line breaks is framed on each line, not in one box over the text beside it.
TEST_F(ArticleWindow, FramesEachLineOfABrokenLinkOnItsOwn) {
    useEntries(
        "== Anfang\n\nVorne stehen einige Wörter, dann [[ein langer Verweis über viele "
        "Wörter|Ziel]] "
        "und danach noch mehr.\n\n== Ziel\n\nDas Ziel.\n");
    show(ownEntry("Anfang"));
    KVBWidget& canvas = window->canvas();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    canvas.setFocus();
    // The caret stays inside the link throughout, so there is a frame to look for at every width.
    const int inside = offsetOf("langer");
    canvas.setSelection(inside, inside);

    const QColor focus = canvas.palette().color(QPalette::Highlight);
    const QRgb frame = focus.rgb();
    // Where the line breaks depends on the fonts, so the window is narrowed by 20 pixels at a time
    // until the break falls inside the link.
    for (int width = 900; width >= 300; width -= 20) {
        window->resize(width, 640);
        settle();
        const QImage drawn = canvas.grab().toImage();
        const QRect area = areaOfColour(drawn, frame);
        ASSERT_FALSE(area.isEmpty()) << width;
        const QPoint start = pointAt(offsetOf("ein langer"));
        const QPoint last = pointAt(offsetOf("viele"));
        // `pointAt` searches in steps of 4 pixels, so a difference of up to 4 still counts as the
        // same line and the next width is tried.
        if (last.y() <= start.y() + 4) continue;

        // The first line of the link starts to the right of the second's start, and nothing is
        // framed to the left of it on the first line.
        support::screenshot(*window, "article-link-broken");
        // Only rows above the point in the first word are searched, and the 12 pixels on its left
        // are left out to make room for the frame's own edge.
        for (int y = area.top(); y < start.y() - 4; ++y) {
            for (int x = area.left(); x < start.x() - 12; ++x)
                ASSERT_NE(drawn.pixel(x, y), frame) << x << "," << y << " at width " << width;
        }
        return;
    }
    // Without this the test would pass at widths that never broke the link, having checked
    // nothing.
    FAIL() << "the link is never broken";
}

TEST_F(ArticleWindow, TheSpeakerHandsTheBooksSoundToThePlayer) {
    const std::string player = support::sandboxPath("player");
    const std::string heard = support::sandboxPath("heard");
    // The player is a shell script that copies the file it is given to `heard`, so what would have
    // been played can be inspected.
    ASSERT_TRUE(replaceWholeFile(player, "#!/bin/sh\ncp \"$1\" '" + heard + "'\n", 0700));
    writeProfileString("soundplayer", "application", player);

    show("LEX", "Kammerton");
    support::screenshot(*window, "article-speaker");
    // The search for the anchor comes first, so that Return has one to act on: the speaker.
    ASSERT_TRUE(window->canvas().findAnchor(true));
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_THAT(callback.playedFiles, ElementsAre(HasSubstr("kammerton.adp")));

    // The callback only records the file name, so the test plays the sound itself. `heard` is read
    // straight after the call, without waiting for the script.
    ASSERT_TRUE(QTSoundPlayer().play(window->getCurrentArticleObj(), callback.playedFiles[0]));
    const std::string wav = readWholeFile(heard).value_or("");
    ASSERT_GT(wav.size(), 4000u);
    // The book's file is an ".adp", but the player must receive a WAV. Its first 8 bytes are
    // "RIFF" and a length, and "WAVEfmt " follows from offset 8.
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
}

TEST_F(ArticleWindow, SelectingSpecialCharactersMovesNothing) {
    show("LEX", "Lautschrift");
    // A caret would be a difference of its own between the two images.
    window->canvas().clearFocus();  // no caret
    support::screenshot(*window, "article-characters");
    const QImage plain = window->canvas().grab().toImage();

    for (const char* line : {"gerade: [", "fett: [", "kursiv: ["}) {
        // The selection covers just what stands between the brackets: the start is moved past the
        // "[" by the length of `line`, and the end is the next "]".
        const int start = offsetOf(line) + static_cast<int>(std::strlen(line));
        const int end = static_cast<int>(wholeMarkup(window->canvas()).find(']', start));
        window->selectRange(start, end);
        const QRect changed = difference(plain, window->canvas().grab().toImage());
        // More than 10 pixels must change, or the selection is not visible. If the characters took
        // up another width once selected, the rest of the line would move and the change would
        // reach beyond 40.
        EXPECT_GT(changed.width(), 10) << line;
        EXPECT_LT(changed.width(), 40) << line;
    }

    window->selectAll();
    support::screenshot(*window, "article-characters-selected");
}

TEST_F(ArticleWindow, ShowsAPictureOfTheBookInsideTheText) {
    show("LEX", "Honigbiene");
    support::screenshot(*window, "article-inline-picture");
    // A yellow such as red 220 and blue 40 passes, as 220 is more than 140. Black, white and every
    // grey fail, since their red and blue are equal.
    const auto isHoney = [](QColor pixel) { return pixel.red() > pixel.blue() + 100; };
    EXPECT_GT(countPixels(window->canvas().grab().toImage(), isHoney), 100);
}

TEST_F(ArticleWindow, PreviewsLinksAndSpellsOutAbbreviations) {
    show("WB", "Haus");
    const QPoint link = pointAt(offsetOf("Dach"));
    const QPoint abbreviation = pointAt(offsetOf("vgl"));

    hover(link);
    // The preview comes after a delay, so the test polls for it instead of looking once.
    ASSERT_TRUE(QTest::qWaitFor(tooltip));
    support::screenshot(*tooltip(), "article-preview");
    const int previewWidth = tooltip()->width();
    // A point away from the link must close the preview at once, without a wait.
    hover({400, 400});
    EXPECT_FALSE(tooltip());

    hover(abbreviation);
    ASSERT_TRUE(QTest::qWaitFor(tooltip));
    support::screenshot(*tooltip(), "article-abbreviation");
    EXPECT_LT(tooltip()->width(), previewWidth);
    // Showing another entry must take the tooltip away too, although the pointer has not moved.
    show("WB", "Dach");
    EXPECT_FALSE(tooltip());
}

TEST_F(ArticleWindow, ListsEachLinkedEntryOnceAndOpensTheRowClicked) {
    // Four links, but one leads to the entry itself and two lead to "Mitte", the second under
    // another name. That leaves two rows, in the order of their first mention.
    useEntries(
        "== Anfang\n\n[[Mitte]] [[Anfang]] [[Ende]] [[wieder|Mitte]]\n\n"
        "== Mitte\n\nDazwischen.\n\n== Ende\n\nZuletzt.\n");
    show(ownEntry("Anfang"));
    EXPECT_THAT(contextTitles(), ElementsAre("Mitte", "Ende"));

    const KelvoContext::Place second = *context().findItemPosition(1);
    QWidget* rows = context().widget();
    // One pixel past the end of the last row there is nothing to open; one pixel past its start is
    // inside it and opens "Ende".
    QTest::mouseClick(rows, Qt::LeftButton, {}, {30, second.start + second.extent + 1});
    EXPECT_THAT(browsedTitles(), IsEmpty());
    QTest::mouseClick(rows, Qt::LeftButton, {}, {30, second.start + 1});
    EXPECT_THAT(browsedTitles(), ElementsAre("Ende"));

    show(ownEntry("Ende"));
    EXPECT_FALSE(context().isVisible());
}

TEST_F(ArticleWindow,
       MakesTheListOfLinkedEntriesForTheFirstEntryThatLinksAndTabsIntoItFromTheText) {
    useEntries("== Anfang\n\nOhne Verweis.\n\n== Mitte\n\nZu [[Ende]].\n\n== Ende\n\nZuletzt.\n");
    show(ownEntry("Anfang"));
    // An entry without links must not bring the list into being, not even as a hidden widget.
    EXPECT_EQ(contextIfMade(), nullptr);

    show(ownEntry("Mitte"));
    ASSERT_NE(contextIfMade(), nullptr);
    EXPECT_TRUE(context().isVisible());
    EXPECT_THAT(contextTitles(), ElementsAre("Ende"));
    EXPECT_GT(context().width(), 0);
    EXPECT_LE(context().geometry().right(), window->width());
    window->canvas().setFocus();
    QTest::keyClick(&window->canvas(), Qt::Key_Tab);
    // The focus may land on the list itself or on a widget inside it; either will do.
    EXPECT_TRUE(context().isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == &context());

    // Once made, the list is kept. For an entry without links it is emptied and hidden.
    show(ownEntry("Anfang"));
    EXPECT_FALSE(context().isVisible());
    EXPECT_THAT(contextTitles(), IsEmpty());
}

TEST_F(ArticleWindow, ListsOtherBooksButNoPicturesAndScrollsToTheLastRow) {
    show("LEX", "Leuchtturm");
    EXPECT_THAT(contextTitles(), ElementsAre("Turm", "Hanse"));

    // The window is so low that the last row lies outside the view.
    window->resize(900, 160);
    show("WB", "Haus");
    const int last = context().count() - 1;
    // A row has an extent of 0 until it has been read, and that happens only when it comes into
    // view. Scrolling to the end must therefore give the last one its extent.
    EXPECT_EQ(context().findItemPosition(last)->extent, 0) << "read before it came into view";
    context().verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    settle();
    EXPECT_GT(context().findItemPosition(last)->extent, 0);
}

TEST_F(ArticleWindow, MarksTheHitsOfAnUmlautAndStepsThroughThem) {
    show("LEX", "Hanse");
    ASSERT_TRUE(window->localSearch("Lübeck"_l1));
    // The umlaut does not stand in the markup as it is typed, so the test looks for the plain rest
    // of the word. The hit starts 3 positions before "beck", which is the length of "Lü" in the
    // markup.
    EXPECT_EQ(window->getSelectedStart(), offsetOf("beck") - 3);
    // A hit is marked by the program and does not count as the user's selection.
    EXPECT_FALSE(window->hasSelection());

    ASSERT_TRUE(window->localSearch("Städte"_l1));
    const int first = window->getSelectedStart();
    // A search without a hit must leave the earlier hits as they were: the step that follows still
    // moves on among those of "Städte".
    EXPECT_FALSE(window->localSearch("Zeppelin"));
    ASSERT_TRUE(window->findFoundPlace(true));
    EXPECT_GT(window->getSelectedStart(), first);
    EXPECT_THAT(*window->getSelectedText(), testing::StartsWith("Städte"));
    ASSERT_TRUE(window->findFoundPlace(false));
    EXPECT_EQ(window->getSelectedStart(), first);

    ASSERT_TRUE(window->localSearch("Städte"_l1));
    // A new layout must not lose the hits. They can be marked again, from the first one on, until
    // another entry is shown.
    window->reformat();
    ASSERT_TRUE(window->markSearchResults());
    EXPECT_EQ(window->getSelectedStart(), first);
    show("LEX", "Alpen");
    EXPECT_FALSE(window->markSearchResults());
}

// A found place is the program's choice and copies as the whole entry; once the user widens it,
// it is theirs and copies as it is shown.
TEST_F(ArticleWindow, AFoundPlaceWidenedByShiftAndAnArrowOrAClickIsTheUsersSelection) {
    show("LEX", "Hanse");
    KVBWidget& canvas = window->canvas();
    const std::pair<const char*, std::function<void()>> widenings[] = {
        {"Ctrl+Shift+Right",
         [&] { QTest::keyClick(&canvas, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Shift+Down", [&] { QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier); }},
        {"Shift+click",
         [&] {
             // A point near the top left corner, away from the hit, so the selection is stretched
             // towards it.
             QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, {5, 5});
         }},
    };
    for (const auto& [name, widen] : widenings) {
        SCOPED_TRACE(name);
        // Each round begins with a fresh search, because the round before has left a selection of
        // the user's.
        ASSERT_TRUE(window->localSearch("Lübeck"_l1));
        ASSERT_FALSE(window->hasSelection());
        // The length is compared, not the position, so a selection that only moved would not pass
        // as widened.
        const int found = window->getSelectedEnd() - window->getSelectedStart();
        widen();
        EXPECT_NE(window->getSelectedEnd() - window->getSelectedStart(), found);
        EXPECT_TRUE(window->hasSelection());
    }
}

// The selection goes to a middle click elsewhere once the user has made it: at the end of a drag,
// not on every move, and never for a click that only places the caret or follows a link.
TEST_F(ArticleWindow, OffersTheUsersSelectionToAMiddleClickOnceItIsMade) {
    show("LEX", "Hanse");
    KVBWidget& canvas = window->canvas();
    QSignalSpy offers(&canvas, &KVBWidget::selectionMadeByUser);

    const QPoint from = pointAt(offsetOf("Pelze"));
    const QPoint to = pointAt(offsetOf("Getreide"));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    // The fourth step lands exactly on `to`. None of the moves may offer the selection, only the
    // release.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(&canvas, from + (to - from) * step / 4);
    EXPECT_EQ(offers.count(), 0);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
    EXPECT_EQ(offers.count(), 1);
    EXPECT_THAT(window->getPrimarySelectionText(), testing::Optional(HasSubstr("Wachs und")));

    const std::tuple<const char*, std::function<void()>, bool> gestures[] = {
        {"a click", [&] { QTest::mouseClick(&canvas, Qt::LeftButton, {}, from); }, false},
        {"an arrow", [&] { QTest::keyClick(&canvas, Qt::Key_Right); }, false},
        {"Shift and an arrow", [&] { QTest::keyClick(&canvas, Qt::Key_Right, Qt::ShiftModifier); },
         true},
        {"Shift and an arrow held down",
         [&] {
             // A key held down arrives as pairs of press and release marked as repeats, the last
             // argument of the event. Those releases must not count as the end of the gesture:
             // only the real one, sent after the loop, makes the single offer.
             for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress,
                                             QEvent::KeyRelease, QEvent::KeyPress}) {
                 QKeyEvent repeated(type, Qt::Key_Right, Qt::ShiftModifier, {}, true);
                 QApplication::sendEvent(&canvas, &repeated);
             }
             QTest::keyRelease(&canvas, Qt::Key_Right, Qt::ShiftModifier);
         },
         true},
        {"Shift and an arrow given to the window",
         [&] { QTest::keyClick(window.get(), Qt::Key_Right, Qt::ShiftModifier); }, true},
        {"Shift+End twice, the second with nowhere to go",
         [&] {
             // The second press finds the caret at the end of the line and changes nothing, so it
             // must not offer the same selection again.
             QTest::keyClick(&canvas, Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClick(&canvas, Qt::Key_End, Qt::ShiftModifier);
         },
         true},
        // As a widget gets it: the second press comes as the double click.
        {"a double click",
         [&] {
             const QPoint word = pointAt(offsetOf("Wachs"));
             QTest::mouseClick(&canvas, Qt::LeftButton, {}, word);
             QTest::mouseDClick(&canvas, Qt::LeftButton, {}, word);
             QTest::mouseRelease(&canvas, Qt::LeftButton, {}, word);
         },
         true},
        {"a click on a link", [&] { clickAt(offsetOf("Hamburg")); }, false},
    };
    for (const auto& [name, gesture, offered] : gestures) {
        SCOPED_TRACE(name);
        // Every gesture starts from the entry shown afresh. The spy is cleared only after that, so
        // just the gesture's own signals are counted.
        show("LEX", "Hanse");
        offers.clear();
        gesture();
        EXPECT_EQ(offers.count(), offered ? 1 : 0);
    }
}

TEST_F(ArticleWindow, ShowsAStoredMarkerInTheText) {
    const ObjectPtr article = entry("WB", "Haus");
    show(article);
    const int start = offsetOf("Menschen");
    // "Menschen" has 8 letters, so the range covers exactly the word. Its anchor position is then
    // read back from the window's selection.
    window->selectRange(start, start + 8);
    const std::string position = TextViewerTextPosition(window.get()).anchorPosition();

    const ObjectPtr marker = makeObject(
        "Type=Anchor\nTitle=Gelb\nTAnchor=Dest\nLinkType=MARKER0\nKELVOType=MARKER\n"
        "Position=" +
            position + "\n",
        article->protocol());
    ASSERT_TRUE(marker->insert(article));
    // The marker was put into the book, not into the window. The article is told that it has
    // changed before the text is laid out again.
    article->invalidate(UpdateAction::ALL_CHANGED);
    window->reformat();

    // Asks about a range within the word, so the marker must be found from the middle and not only
    // at its start.
    EXPECT_THAT(window->canvas().getAnchors(start + 1, start + 2),
                ElementsAre(HasSubstr("LinkType=MARKER0")));
    // The marker is an anchor of "Haus" itself and must not make the entry appear in its own list
    // of linked entries.
    EXPECT_THAT(contextTitles(), testing::Not(testing::Contains("Haus")));
}

TEST_F(ArticleWindow, KeepsItsPlaceWhenResizedAndShowsBarsOnlyWhenNeeded) {
    show("LEX", "Sonnensystem");
    const auto bars = window->canvas().parentWidget()->findChildren<QScrollBar*>();
    // Relies on the order of the children: the vertical bar comes first, the horizontal one
    // second.
    QScrollBar &vertical = *bars[0], &horizontal = *bars[1];
    EXPECT_TRUE(vertical.isVisible());
    EXPECT_FALSE(horizontal.isVisible());

    vertical.setValue(300);
    // Only the height changes, by 40 pixels, so the lines stay as they are and so must the scroll
    // position.
    window->resize(900, 600);
    settle();
    EXPECT_EQ(window->canvas().getVertScrollPos(), 300);

    window->resize(400, 600);  // too narrow for the table
    settle();
    EXPECT_TRUE(horizontal.isVisible());
    vertical.triggerAction(QScrollBar::SliderToMaximum);
    // At the end of the scroll range the last line must be in view: for a text 1500 high in a
    // canvas of 580, the position has to be 920 or more.
    EXPECT_GE(window->canvas().getVertScrollPos() + window->canvas().height(),
              window->canvas().neededDisplayRect().height());

    show("WB", "Dach");
    EXPECT_EQ(window->canvas().getVertScrollPos(), 0);
    EXPECT_FALSE(vertical.isVisible() || horizontal.isVisible());
}

TEST_F(ArticleWindow, KeepsTheTextAtTheTopWhenTheTextSizeChanges) {
    show("LEX", "Sonnensystem");
    KVBWidget& canvas = window->canvas();
    COptionsMarker& options = globalKelvoOptions()->markerOptions;
    const int size = options.GetTextSize();
    const int height = canvas.neededDisplayRect().height();
    // Stores the size, reloads the styles and then lays the text out again. The layout comes last
    // so that it uses the new styles.
    const auto setTextSize = [&](int textSize) {
        options.SetTextSize(textSize);
        options.WriteOptions();
        DisplaySetup::reloadStyles();
        window->reformat();
        settle();
    };

    setTextSize(size + 8);
    EXPECT_NE(canvas.neededDisplayRect().height(), height);  // else this shows nothing
    EXPECT_EQ(canvas.getVertScrollPos(), 0);

    canvas.scrollVertical(GUIWindow::DirPosition, canvas.getVertScrollLimit() / 2);
    // An offset in the text, not a number of pixels, so it can be compared across layouts with
    // different line heights.
    const int top = window->getTopLeftWindowPos();
    ASSERT_GT(top, 0);
    canvas.setSelection(top + 20, top + 30);
    // The size is already 8 above the original here, so the text first shrinks and then grows:
    // with 12 at the start it goes from 20 to 8 and back to 20.
    for (const int textSize : {size - 4, size + 8}) {
        setTextSize(textSize);
        // The lines break anew, so the top line may begin a little earlier.
        EXPECT_NEAR(window->getTopLeftWindowPos(), top, 80) << textSize;
        // The selection is held by its offsets and must be exactly the same after each change,
        // unlike the top line.
        EXPECT_EQ(window->getSelectedStart(), top + 20) << textSize;
        EXPECT_EQ(window->getSelectedEnd(), top + 30) << textSize;
    }
    // The caret goes on from its place, not from the entry's top.
    canvas.keyboardSelection(GUIWindow::DirPageDown, AtomSelection::Character, false);
    EXPECT_GT(window->getSelectedStart(), top + 30);
    EXPECT_NEAR(window->getTopLeftWindowPos(), top, 80);
    // The options are global and have been written, so the original size is put back.
    setTextSize(size);
}

TEST_F(ArticleWindow, StepsThroughThePicturesWithTheirCaptions) {
    show("LEX", "Leuchtturm");
    const QImage first = pane().image();
    EXPECT_EQ(header().getMediaCount(), 2);
    EXPECT_THAT(caption(), HasSubstr("Leuchtturm an der"));
    EXPECT_FALSE(child("mediaprev").isEnabled());
    // A scroll limit of 0 means that the whole caption fits into its area.
    EXPECT_EQ(pane().textViewer().getVertScrollLimit(), 0) << "the caption is cut off";

    child("medianext").click();
    // The index counts from 1, so 2 of 2 is the last picture and there is no next one.
    EXPECT_EQ(header().getMediaIndex(), 2);
    EXPECT_THAT(caption(), HasSubstr("Kogge"));
    EXPECT_NE(pane().image(), first);
    EXPECT_FALSE(child("medianext").isEnabled());

    show("LEX", "Sonnensystem");
    // A new entry starts at its first picture, whatever was reached in the one before.
    EXPECT_EQ(header().getMediaIndex(), 1);
    show("LEX", "Alpen");
    EXPECT_FALSE(pane().isVisible());
    EXPECT_EQ(header().height(), 80);
}

TEST_F(ArticleWindow,
       MakesThePictureControlsForTheFirstEntryWithPicturesInTheirPlaceInTheTabOrder) {
    show("LEX", "Alpen");
    // Before the first entry with pictures the controls must not exist at all. `findChild` is used
    // directly because `child` would throw.
    EXPECT_EQ(header().findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(header().findChild<QAbstractButton*>("mediaprev"), nullptr);
    // The scale of the options, a picture at its own size, before there is a box to show it.
    EXPECT_EQ(header().getMediaScale(), 100);

    show("LEX", "Leuchtturm");
    QWidget& previous = child("mediaprev");
    QWidget& next = child("medianext");
    auto& scale = *header().findChild<QComboBox*>();
    for (QWidget* control : {&previous, &next, static_cast<QWidget*>(&scale)})
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_EQ(scale.currentData().toInt(), 100);
    EXPECT_EQ(scale.count(), 8);
    EXPECT_FALSE(scale.accessibleName().isEmpty());
    // From the search button past the logo, through the pictures' controls, to the outline's.
    std::vector<QWidget*> tabbed;
    QWidget* widget = &child("search");
    // The focus chain also passes through widgets that Tab skips and through others outside the
    // header, so only those that take Tab inside the header are kept. The limit of 20 steps ends
    // the walk if fewer than five are found.
    for (int step = 0; step < 20 && tabbed.size() < 5; ++step) {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus && header().isAncestorOf(widget))
            tabbed.push_back(widget);
    }
    // The first of the five is the logo, which the test does not pin down.
    EXPECT_THAT(tabbed,
                ElementsAre(testing::_, &previous, &next, &scale, header().hasGliederungButton()));

    show("LEX", "Alpen");
    // The controls are hidden, not destroyed, so the reference is still good here.
    EXPECT_FALSE(scale.isVisible());
    EXPECT_EQ(header().height(), 80);
}

TEST_F(ArticleWindow, TellsThePaneTheScaleOfTheOptionsWithEveryEntryBeforeAndAfterItsFirstPicture) {
    globalKelvoOptions()->picturesOptions.pictureScale = 2.0;
    // The spy starts before any entry is shown, so it also catches the signal sent while there is
    // no scale box.
    QSignalSpy told(&header(), &KELVOHeader::signalMediaScaleChanged);
    // Without pictures, while the box is still unmade, then with them, then without again.
    for (const char* title : {"Alpen", "Sonnensystem", "Leuchtturm", "Alpen"})
        show("LEX", title);
    // One signal for each entry shown, with the option's factor 2.0 given as 200 percent, whether
    // or not the entry has pictures.
    ASSERT_EQ(told.count(), 4);
    for (const QList<QVariant>& arguments : told)
        EXPECT_EQ(arguments.at(0).toInt(), 200);
}

// The first size is what the main window gives the article on a screen of 800 by 600. The picture
// takes what it needs, up to half.
TEST_F(ArticleWindow, APictureLeavesTheTextAtLeastHalfTheHeight) {
    show("LEX", "Leuchtturm");
    // The canvas's parent also holds the scroll bars, so this is the whole area given to the text.
    const QWidget& text = *window->canvas().parentWidget();
    for (const QSize size : {QSize(590, 476), QSize(900, 640), QSize(1200, 900)}) {
        window->resize(size);
        settle();
        support::screenshot(*window, QString("article-picture-%1").arg(size.height()));
        EXPECT_GE(text.height(), pane().height()) << size.height();
        EXPECT_GT(pane().height(), 0) << size.height();
    }
}

TEST_F(ArticleWindow, ALinkToAPictureShowsThePictureWithItsCaption) {
    show("LEX", "Hanse");
    const QImage kogge = pane().image();
    clickAt(offsetOf("Abbildung"));
    ASSERT_EQ(callback.shownEntries.size(), 1u);

    // The window has only reported the picture's entry. The test shows it, as the owner would.
    show(callback.shownEntries[0].entry);
    EXPECT_THAT(wholeMarkup(window->canvas()), HasSubstr("Kogge"));
    EXPECT_TRUE(pane().isVisible());
    EXPECT_EQ(pane().image(), kogge);
    EXPECT_EQ(header().getMediaCount(), 1);
    EXPECT_EQ(caption(), "") << "the entry is the caption";
}

TEST_F(ArticleWindow, ScalesEnlargesAndCopiesAPicture) {
    // The option is set before the entry is shown, so that the picture is at half its size from
    // the start.
    globalKelvoOptions()->picturesOptions.pictureScale = 0.5;
    show("LEX", "Hanse");
    const QSize size = pane().image().size();
    EXPECT_EQ(pane().scaledSize(), size / 2);
    chooseScale("1000%");
    EXPECT_EQ(pane().scaledSize(), size * 10);
    // A change of language may renew the texts in the header but must not lose the scale chosen
    // there.
    QEvent languageChange(QEvent::LanguageChange);
    QApplication::sendEvent(&header(), &languageChange);
    EXPECT_EQ(header().getMediaScale(), 1000);
    // Even at ten times its size, the picture must leave room for the text.
    EXPECT_GT(window->canvas().height(), 150);

    chooseScale("prop.");
    window->resize(500, 640);
    settle();
    EXPECT_LT(pane().scaledSize().width(), pane().width());
    // The proportions must be kept: a picture of 300 by 200 shown 240 wide has to be 160 high. The
    // tolerance of 1 allows for rounding.
    EXPECT_NEAR(pane().scaledSize().height(),
                pane().scaledSize().width() * size.height() / size.width(), 1);

    support::onNextDialog([&](QDialog& dialog) {
        support::screenshot(dialog, "article-enlarged");
        // The dialog shows the picture at its own size, whatever scale the pane uses.
        EXPECT_EQ(dialog.findChild<QScrollArea*>()->viewport()->size(), size);
        support::press(dialog, "Kopieren");
        EXPECT_TRUE(dialog.isVisible());
    });
    QTest::mouseClick(pane().findChild<QScrollArea*>()->widget(), Qt::LeftButton);

    const QImage copied = QApplication::clipboard()->image();
    EXPECT_GT(copied.height(), size.height()) << "no rights notice";
    // The notice makes the copy taller, so only the part with the picture's size is compared. The
    // pane's image is converted first, because the clipboard may return another pixel format.
    EXPECT_EQ(copied.copy({{}, size}), pane().image().convertToFormat(copied.format()));
}

TEST_F(ArticleWindow, ShowsAPlaceholderForAMissingFileAndForAMissingBook) {
    // Two pictures that cannot be loaded: the first has an entry with a caption but no file, the
    // second belongs to a book that is not there. Both show the placeholder, and only the first
    // has a caption to go with it.
    useEntries(
        "== Galerie\n\n[[Bild|picture:Ohne Datei]] \\S{Bild;GONE.MB:600000276;Weg}\n\n"
        "== Ohne Datei\n:picture fehlt.jpg Rechte\n\nEine Unterschrift.\n");
    const QImage placeholder(":/images/KeineCD.bmp");
    show(ownEntry("Galerie"));
    EXPECT_EQ(pane().image(), placeholder);
    EXPECT_THAT(caption(), HasSubstr("Eine Unterschrift"));

    child("medianext").click();
    EXPECT_EQ(header().getMediaIndex(), 2);
    EXPECT_EQ(pane().image(), placeholder);
    EXPECT_EQ(caption(), "");
}

TEST_F(ArticleWindow, KeepsTheHeadersControlsApartAtEveryWidth) {
    show("LEX", "Sonnensystem");
    for (const int width : {400, 560, 900, 1600}) {
        window->resize(width, 640);
        settle();
        support::screenshot(*window, QString("article-%1").arg(width));
        EXPECT_TRUE(header().hasGliederungButton()->isVisible()) << width;
        // The tools stand on the title's strip, which begins below the history's.
        for (const char* tool : {"export", "print", "copy", "search"})
            EXPECT_EQ(child(tool).y(), 42) << tool;

        // Collects the areas of the controls already visited, so each one is compared with all
        // those before it.
        QRegion taken;
        for (QWidget* control : header().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            EXPECT_TRUE(header().rect().contains(control->geometry())) << width;
            // The control is made smaller by a pixel on every side, so neighbours may touch or
            // share a one-pixel edge, but no more.
            EXPECT_FALSE(taken.intersects(control->geometry() - QMargins(1, 1, 1, 1))) << width;
            taken += control->geometry();
        }
    }
}

TEST_F(ArticleWindow, HasAMenuForTheTextAndOneForThePicture) {
    show("LEX", "Hanse");
    EXPECT_EQ(menuOf(window->canvas()).size(), 5);
    EXPECT_EQ(menuOf(pane()), (QStringList{"Aktuelles Bild...", "Kopieren", "Drucken"}));
    // The header opens no menu, which `menuOf` reports as an empty list.
    EXPECT_TRUE(menuOf(header()).isEmpty());

    // With this setting the text's menu ends in an entry for the source.
    writeProfileInt("Settings", "debug", 1);
    EXPECT_EQ(menuOf(window->canvas()).last(), "Source...");
}

TEST_F(ArticleWindow, OnADarkDesktopItsScrollBarsKeepTheDesktopsColours) {
    const support::DesktopPalette desktop(support::DesktopPalette::dark());
    // `SetUp` opened the window before the dark palette was in force, so it is replaced by one
    // made under it.
    closeWindow();
    openWindow();
    // The low window makes scroll bars necessary; hidden ones are skipped below.
    window->resize(900, 160);
    show("LEX", "Sonnensystem");

    // Light arrows on the dark, not the page's black.
    int bars = 0;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
        if (!bar->isVisible()) continue;
        ++bars;
        const QImage drawn = bar->grab().toImage();
        int lightPixels = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            // The comparison adds 1 for each pixel lighter than 160 on a scale up to 255. Dark
            // arrows on a dark bar would leave the count near 0.
            for (int x = 0; x < drawn.width(); ++x)
                lightPixels += drawn.pixelColor(x, y).lightness() > 160;
        }
        EXPECT_GT(lightPixels, 12) << bar->parentWidget()->metaObject()->className();
    }
    EXPECT_GE(bars, 2) << "the picture's and the text's";
}

}  // namespace
