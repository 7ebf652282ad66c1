/*
 * Drives the program's window as a reader would, with keys, clicks and hand-made events, and
 * checks focus, tabs, menus, marks, the search line and colours. The `Shell` fixture adds helpers
 * to the shared program test: they open tabs, pick from menus and list the focus stops or marked
 * words, so that most tests compare a list of strings. Menu picking also leaves the place of the
 * last menu in a field, which the tests of menu positions read straight afterwards. Key presses
 * that need a keyboard layout are built by free functions, which serve both the plain table test
 * of the key translation and the tests that send such keys to the focused widget.
 */
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputDevice>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/articles/findbar.h"
#include "app/window/keyplaceshortcuts.h"
#include "support/programtest.h"
#include "view/document/selectdocument.h"
#include "viewer/textview/kvbwidget.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Shell : public support::ProgramTest {
protected:
    /// Opens the entries in tabs of their own, and shows the first.
    void openTabs(std::initializer_list<const char*> titles) {
        // The first title opens in the tab that is already there, each later one after Ctrl+T. The
        // comparison is of pointers, not of text, so the titles passed in have to differ.
        for (const char* title : titles) {
            if (title != *titles.begin()) key(Qt::Key_T, Qt::ControlModifier);
            open(title);
        }
        tabs().setCurrentIndex(0);
    }

    // Read from left to right in the tab bar, so a test sees the order of the tabs as well as
    // which ones are left.
    QStringList tabTitles() {
        QStringList titles;
        for (int index = 0; index < tabs().count(); ++index)
            titles << tabs().tabText(index);
        return titles;
    }

    /// Picks the command from the menu that `open` opens, or closes it where there is no such
    /// command. Answers the commands that were enabled; none where no menu opened.
    QStringList useMenu(const std::function<void()>& open, const QString& command = {}) {
        // Filled by the timer's handler below, which captures it by reference; that is sound
        // because the timer is a local and dies with this call.
        QStringList enabled;
        // A key may reach the window only after the events queued before it.
        QTimer watch;
        // The handler is connected before `open` runs, so it works whether `open` returns at once
        // or waits in the menu's own event loop.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With an interval of 0 the timer fires on each pass of the event loop, so a menu that
            // is not up yet is simply looked for again.
            if (!popup) return;
            // Stopped before the key is sent, as the handler must not run a second time on a menu
            // that is closing.
            watch.stop();
            QMenu& menu = *popup;
            // Written only when a menu came up. After a call that opened none, the field still
            // holds the earlier place, so check the returned list first.
            menuPlace = menu.geometry();
            for (QAction* action : menu.actions()) {
                // The ampersand marks the access key: "&Datei" is compared as "Datei".
                const QString text = action->text().remove('&');
                if (action->isEnabled()) enabled << text;
                if (text == command) menu.setActiveAction(action);
            }
            // Return triggers the action made active above. With no command given, or none of that
            // name, no action was made active here, and Escape closes the menu without running
            // anything.
            QTest::keyClick(&menu, menu.activeAction() ? Qt::Key_Return : Qt::Key_Escape);
        });
        watch.start(0);
        open();
        // Gives the timer another chance where `open` only queued the menu and returned.
        QApplication::processEvents();
        activate();
        return enabled;
    }

    /// Where the last menu that `useMenu` saw was shown.
    QRect menuPlace;

    /// Picks the command from the menu that a right click on the tab opens.
    QStringList useTabMenu(int tab, const QString& command) {
        return useMenu(
            [&] {
                // The event is sent to the tab bar itself, at the middle of the tab, so the tab
                // clicked need not be the current one.
                QTabBar& bar = *tabs().tabBar();
                const QPoint place = bar.tabRect(tab).center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, place, bar.mapToGlobal(place));
                QApplication::sendEvent(&bar, &event);
            },
            command);
    }

    // Goes through the found places of the document in the current tab and turns the book text of
    // each into plain words, so the list has one item for each mark, repeated words included.
    QStringList markedWords() {
        const SelectDocument& document = *article().canvas().document();
        QStringList words;
        for (const AtomRange& place : document.foundPlaces())
            words << plainBookText(
                document.getDocumentData(place.start.offset(), place.end.offset()));
        return words;
    }

    // `name` has to be the object name of a button inside the current article, since the result of
    // the search is dereferenced as it is. After a change of tab, ask again: the answer belongs to
    // the article that was current.
    QAbstractButton& headerButton(const char* name) {
        return *article().findChild<QAbstractButton*>(name);
    }

    /// Where the focus goes, Tab by Tab (or Shift+Tab by Shift+Tab), until it comes back. Empty
    /// where it never does.
    QStringList tabStops(bool backward = false) {
        // The starting widget ends the round and is not in the list. Starting at A in a ring A, B,
        // C gives B, C.
        QWidget* first = window().focusWidget();
        QStringList stops;
        for (int step = 0; step < 60; ++step) {
            if (backward) {
                // Shift+Tab reaches a widget as Backtab, so a plain Tab with Shift would not be
                // the same key.
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                key(Qt::Key_Tab);
            }
            QWidget* focus = window().focusWidget();
            if (focus == first) return stops;
            const auto* tool = qobject_cast<QToolButton*>(focus);
            const QString name = focus->objectName();
            // Tool buttons go by their visible text, such as "Optionen"; the rest by object name,
            // or by class name where they have none, as "KVBWidget".
            stops << (tool             ? tool->text().remove('&').trimmed()
                      : name.isEmpty() ? focus->metaObject()->className()
                                       : name);
        }
        // Sixty steps without coming back means that the focus is caught somewhere. The empty list
        // then fails the tests that look for stops in it.
        return {};
    }

    // Asked for at each use, so it follows the palette that the application has at that moment.
    QColor highlight() const { return QApplication::palette().color(QPalette::Highlight); }
};

TEST_F(Shell, CtrlTabAndCtrlShiftTabGoThroughTheTabsFromWhereverTheFocusIs) {
    openTabs({"Haus", "Hafen", "Aal"});
    EXPECT_EQ(command("Voriger Reiter")->shortcut().toString(), "Ctrl+Shift+Tab");

    // Each entry puts the focus in one place by the means at hand: a shortcut where there is one,
    // otherwise directly.
    const std::pair<const char*, std::function<void()>> places[] = {
        {"search line", [this] { key(Qt::Key_L, Qt::ControlModifier); }},
        {"hit list", [this] { hitList().setFocus(); }},
        {"article", [this] { key(Qt::Key_F6); }},
        {"find bar", [this] { key(Qt::Key_F, Qt::ControlModifier); }},
        {"header", [this] { headerButton("copy").setFocus(Qt::TabFocusReason); }},
    };
    for (const auto& [name, focus] : places) {
        SCOPED_TRACE(name);
        focus();
        const int start = tabs().currentIndex();
        // Shift+Tab comes from the keyboard as Backtab.
        key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        // One step back among three tabs, round the end: from tab 0 it is (0 + 2) % 3 = 2.
        EXPECT_EQ(tabs().currentIndex(), (start + 2) % 3);
        // Another tab is in front now, so the focus is put in the same kind of place again before
        // going forward. The step back and the step forward cancel out, and the next place starts
        // from the same tab.
        focus();
        key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs().currentIndex(), start);
    }
}

TEST_F(Shell, CtrlWInTheTextLeavesTheReaderInTheTextOfTheTabThatComesUp) {
    openTabs({"Haus", "Hafen", "Aal"});
    // Tab 0 is in front each time, so closing "Haus" brings up "Hafen", and closing that brings up
    // "Aal".
    for (const char* shown : {"Hafen", "Aal"}) {
        key(Qt::Key_F6);
        key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_EQ(tabs().currentTitle(), shown);
        EXPECT_EQ(window().focusWidget(), &article().canvas()) << shown;
    }

    // From the search line, the focus stays where the user is typing.
    key(Qt::Key_L, Qt::ControlModifier);
    // Only "Aal" is left by now. A second tab is needed so that one still comes up when Ctrl+W
    // closes the current one.
    key(Qt::Key_T, Qt::ControlModifier);
    open("Haus");
    key(Qt::Key_L, Qt::ControlModifier);
    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(window().focusWidget(), &find<SearchLine>());
}

TEST_F(Shell, TabReachesTheSearchSwitchesAndTheHeaderWhichAClickLeavesTheFocus) {
    openTabs({"Haus"});
    key(Qt::Key_L, Qt::ControlModifier);
    const QStringList stops = tabStops();
    const auto isBefore = [&](const char* first, const char* second) {
        // The check for `first` matters because indexOf gives -1 for a missing stop, which would
        // count as before everything. A missing `second` also gives -1 and fails by itself.
        return stops.contains(first) && stops.indexOf(first) < stops.indexOf(second);
    };
    // Other stops may lie between these; only their order is fixed.
    EXPECT_TRUE(isBefore("Volltext", "Feldsuche") && isBefore("Feldsuche", "Optionen"))
        << stops.join(' ').toStdString();
    EXPECT_TRUE(isBefore("export", "print") && isBefore("print", "copy") &&
                isBefore("copy", "search"))
        << stops.join(' ').toStdString();

    key(Qt::Key_F6);
    // The button can be reached with Tab, but a click on it must not take the focus out of the
    // text.
    QTest::mouseClick(&headerButton("copy"), Qt::LeftButton);
    EXPECT_EQ(window().focusWidget(), &article().canvas());

    // Back from the text, the header is passed through once, from the logo on, and then left.
    QStringList back;
    // Ends once the focus has left the tab area, or after ten steps, in which case the last check
    // below fails.
    for (int step = 0; step < 10 && tabs().isAncestorOf(window().focusWidget()); ++step) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        back << window().focusWidget()->objectName();
    }
    // The logo has no object name, hence the empty string. The others are the forward order of the
    // header turned round.
    EXPECT_THAT(back.mid(0, 5), ElementsAre("", "search", "copy", "print", "export"));
    EXPECT_FALSE(tabs().isAncestorOf(window().focusWidget())) << back.join(' ').toStdString();
}

TEST_F(Shell, TabGoesThroughTheWindowAsItIsLaidOutAndShiftTabBack) {
    openTabs({"Haus"});
    // Both switch on parts that are otherwise not among the stops: the tree and the field search
    // with its boxes.
    choose("Katalogbaum");
    choose("Feldsuche");
    EXPECT_EQ(window().focusWidget(), &find<QComboBox>("field"));
    // The round starts in the search line, which is therefore not in the list, and "Optionen"
    // comes first.
    key(Qt::Key_L, Qt::ControlModifier);
    const QStringList stops = tabStops();
    const QStringList laidOut{"Optionen",
                              "range",
                              "field",
                              "fieldValue",
                              "HitList",
                              "QtCollectionTree",
                              "qt_tabwidget_tabbar",
                              "histprev",
                              "KVBWidget"};
    QStringList seen = stops;
    // Takes out the stops that are not compared here. The rest keep their order, and a stop met
    // twice stays twice, which would fail the comparison.
    seen.removeIf([&](const QString& stop) { return !laidOut.contains(stop); });
    EXPECT_EQ(seen, laidOut) << stops.join(' ').toStdString();

    // The first round ended where it began, so this one starts from the search line too.
    QStringList back = tabStops(true);
    std::ranges::reverse(back);
    // The whole lists are compared here, not just the filtered one: a stop reached in one
    // direction only would show up.
    EXPECT_EQ(back, stops);
}

TEST_F(Shell, TheListTheTextAndAButtonShowThatTheyHaveTheFocus) {
    openTabs({"Haus"});
    QWidget& list = *hitList().viewport();
    // The ring is looked for on the widget around the canvas, not on the canvas itself.
    QWidget& text = *article().canvas().parentWidget();
    QAbstractButton& button = headerButton("copy");
    const auto ringShows = [this](QWidget& widget) {
        // Lets pending focus changes and repaints happen before the picture is taken.
        QApplication::processEvents();
        const QImage picture = widget.grab().toImage();
        // A point just inside the left edge at half height, where the ring passes and no content
        // is expected.
        return picture.pixelColor(1, picture.height() / 2) == highlight();
    };
    const auto currentLineShows = [this, &list] {
        QApplication::processEvents();
        return list.grab(hitList().lineRect(0)).toImage().pixelColor(1, 5) == highlight();
    };

    hitList().setFocus();
    EXPECT_TRUE(currentLineShows());
    EXPECT_FALSE(ringShows(text));

    key(Qt::Key_F6);
    EXPECT_TRUE(ringShows(text));
    EXPECT_FALSE(currentLineShows());
    EXPECT_FALSE(ringShows(button));

    // With the reason that the Tab key gives, as a click is meant to leave the focus where it was.
    button.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShows(button));
    EXPECT_FALSE(ringShows(text));
}

TEST_F(Shell, ARightClickOnATabClosesItOrTheOthersOrOpensItAgain) {
    openTabs({"Haus", "Hafen", "Aal"});
    EXPECT_THAT(
        useTabMenu(0, "In neuem Reiter öffnen"),
        ElementsAre("Reiter schließen", "Andere Reiter schließen", "In neuem Reiter öffnen"));
    // The copy opens right after its original and comes to the front, which pushes "Hafen" to
    // index 2 for the next step.
    EXPECT_THAT(tabTitles(), ElementsAre("Haus", "Haus", "Hafen", "Aal"));
    EXPECT_EQ(tabs().currentIndex(), 1);

    useTabMenu(2, "Andere Reiter schließen");
    EXPECT_THAT(tabTitles(), ElementsAre("Hafen"));
    EXPECT_EQ(window().windowTitle(), "Hafen – Tolvane");

    key(Qt::Key_T, Qt::ControlModifier);
    open("Aal");
    // A middle click closes the tab under the pointer, here "Hafen", although "Aal" is the current
    // one.
    QTest::mouseClick(tabs().tabBar(), Qt::MiddleButton, {}, tabs().tabBar()->tabRect(0).center());
    EXPECT_THAT(tabTitles(), ElementsAre("Aal"));

    // Only enabled commands are answered, so with a single tab the command for the others has to
    // be disabled or gone. Closing the last tab leaves none.
    EXPECT_THAT(useTabMenu(0, "Reiter schließen"), Not(Contains("Andere Reiter schließen")));
    EXPECT_THAT(tabTitles(), IsEmpty());
}

TEST_F(Shell, ShiftF10AndTheMenuKeyOpenTheMenuOfTheListTheTextAndTheCurrentTab) {
    openTabs({"Haus", "Hafen", "Aal"});
    tabs().setCurrentIndex(1);
    const auto shiftF10 = [this] { key(Qt::Key_F10, Qt::ShiftModifier); };

    hitList().setFocus();
    // No command is named, so the menu is only read and then closed.
    EXPECT_THAT(useMenu(shiftF10), ElementsAre("Öffnen", "In neuem Reiter öffnen"));
    key(Qt::Key_F6);
    EXPECT_THAT(useMenu(shiftF10), Contains("Kopieren"));

    tabs().tabBar()->setFocus();
    // The middle tab is current, so "Hafen" going proves that the keys act on the current tab and
    // not on the first or last.
    useMenu(shiftF10, "Reiter schließen");
    EXPECT_THAT(tabTitles(), ElementsAre("Haus", "Aal"));
    // The menu key comes as a request of its own, at the widget's corner.
    useMenu(
        [this] {
            // The corner of the bar lies at the first tab, yet "Aal" is the one to close: the
            // current tab counts, not the position in the event.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, {},
                                    tabs().tabBar()->mapToGlobal(QPoint()));
            QApplication::sendEvent(tabs().tabBar(), &event);
        },
        "Reiter schließen");
    EXPECT_THAT(tabTitles(), ElementsAre("Haus"));
}

TEST_F(Shell, TheKeysOpenTheMenuOfTheTextAtTheCaretWithOrWithoutASelection) {
    open("Haus");
    KVBWidget& canvas = article().canvas();
    // Two lines of text as the tolerance, since the menu opens close to the caret but not exactly
    // on it.
    const int near = canvas.fontMetrics().height() * 2;
    // With a selection the caret stands at its end, here the end of the word under the click.
    const auto menuNear = [&](QPoint click, int reach) {
        const QPoint place = canvas.mapToGlobal(click);
        // The place of an earlier menu stays behind when none opens.
        return !useMenu([this] { key(Qt::Key_F10, Qt::ShiftModifier); }).isEmpty() &&
               std::abs(menuPlace.top() - place.y()) < near &&
               menuPlace.left() > place.x() - near && menuPlace.left() < place.x() + near + reach;
    };
    // The first line and the second, far from the middle of the text.
    for (const QPoint click : {QPoint(30, 20), QPoint(30, 45)}) {
        // The plain click comes first, so the menu is tried without a selection before the double
        // click makes one.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, click);
        EXPECT_TRUE(menuNear(click, 0)) << menuPlace.left() << " " << menuPlace.top();
        QTest::mouseDClick(&canvas, Qt::LeftButton, {}, click);
        ASSERT_TRUE(article().hasSelection());
        EXPECT_TRUE(menuNear(click, canvas.width() / 3))
            << menuPlace.left() << " " << menuPlace.top();
    }
}

TEST_F(Shell, TheKeysOpenTheMenuOfTheListBesideTheHitItActsOn) {
    search("A");
    hitList().setFocus();
    for (int line = 0; line < 3; ++line)
        key(Qt::Key_Down);
    // The line's rectangle is in viewport coordinates, while a menu's geometry is in screen
    // coordinates, so it is moved before the two are compared.
    const QRect current =
        hitList().lineRect(3).translated(hitList().viewport()->mapToGlobal(QPoint()));
    const auto isBesideCurrent = [&] {
        // QRect's bottom is the last row inside, so one more allows a menu directly below. A line
        // with top 60 and height 20 has its bottom at 79, and a menu at 80 still counts.
        return menuPlace.top() >= current.top() && menuPlace.top() <= current.bottom() + 1;
    };

    useMenu([this] { key(Qt::Key_F10, Qt::ShiftModifier); });
    EXPECT_TRUE(isBesideCurrent()) << menuPlace.top() << " " << current.top();
    // The menu key asks at the middle of the list.
    useMenu([this] {
        const QPoint middle = hitList().rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, hitList().mapToGlobal(middle));
        QApplication::sendEvent(&hitList(), &event);
    });
    EXPECT_TRUE(isBesideCurrent()) << menuPlace.top() << " " << current.top();
    EXPECT_THAT(useMenu([this] { key(Qt::Key_F10, Qt::ShiftModifier); }, "Öffnen"),
                Contains("Öffnen"));
    EXPECT_EQ(tabs().currentTitle(), plainBookText(objectTitle(hitList().hitAt(3))));
}

/// A key press as the keyboard gives it, with the key's own code; X's mask for Ctrl where held.
QKeyEvent keyPress(int key, Qt::KeyboardModifiers modifiers, quint32 code, const QString& text) {
    constexpr quint32 kControlMask = 0x4;
    // Of its own: the one that Qt makes up where no application runs is never freed.
    static const QInputDevice keyboard("keyboard", 1, QInputDevice::DeviceType::Keyboard);
    // The key's own code goes in as the scan code. The virtual key stays 0, so a translation can
    // go only by the code, the key and the text.
    return QKeyEvent(QEvent::KeyPress, key, modifiers, code, 0,
                     modifiers & Qt::ControlModifier ? kControlMask : 0, text, false, 1, &keyboard);
}

/// Sends such a key press to the widget with the focus.
void pressOnFocus(int key, Qt::KeyboardModifiers modifiers, quint32 code, const QString& text) {
    QKeyEvent event = keyPress(key, modifiers, code, text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// Each row gives a press and the shortcut it stands for. An empty answer means that the key is
// left as it is.
TEST(KeyPlace, AKeyThatGivesASignInPlaceOfItsDigitOrLatinLetterStandsForItWithCtrlOrAlt) {
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto alt = Qt::AltModifier;
    constexpr auto shift = Qt::ShiftModifier;
    // Used twice: on the key of the digit 2 it stands for that digit, but on a letter's key it is
    // a Latin letter itself and stays.
    constexpr int capitalEcaron = 0x11a;
    // Qt gives a letter's key as its capital.
    constexpr int cyrillicEs = 0x421;
    constexpr int cyrillicA = 0x410;
    constexpr int cyrillicZhe = 0x416;
    constexpr int ukrainianI = 0x406;
    constexpr int greekPhi = 0x3a6;
    const struct {
        const char* layout;
        QKeyEvent press;
        // The modifiers are carried over unchanged: Ctrl+Alt on the Czech key gives Ctrl+Alt+2.
        std::optional<QKeyCombination> shortcut;
    } cases[] = {
        {"French 1", keyPress(Qt::Key_Ampersand, ctrl, 10, "&"), ctrl | Qt::Key_1},
        {"French 0", keyPress(Qt::Key_Agrave, alt, 19, "à"), alt | Qt::Key_0},
        {"Czech 2", keyPress(capitalEcaron, ctrl | alt, 11, "ě"), ctrl | alt | Qt::Key_2},
        {"US 1", keyPress(Qt::Key_1, ctrl, 10, "1"), std::nullopt},
        {"no Ctrl", keyPress(Qt::Key_Ampersand, {}, 10, "&"), std::nullopt},
        {"Shift", keyPress(Qt::Key_Ampersand, ctrl | Qt::ShiftModifier, 10, "&"), std::nullopt},
        {"keypad", keyPress(Qt::Key_End, ctrl | Qt::KeypadModifier, 87, ""), std::nullopt},
        {"a letter", keyPress(Qt::Key_A, ctrl, 38, "a"), std::nullopt},
        {"no code", keyPress(Qt::Key_Ampersand, ctrl, 0, "&"), std::nullopt},
        {"Russian C", keyPress(cyrillicEs, ctrl, 54, "\u0441"), ctrl | Qt::Key_C},
        {"Russian F", keyPress(cyrillicA, ctrl | shift, 41, "\u0410"), ctrl | shift | Qt::Key_F},
        {"Ukrainian S", keyPress(ukrainianI, alt, 39, "\u0456"), alt | Qt::Key_S},
        {"Greek F", keyPress(greekPhi, ctrl, 41, "\u03c6"), ctrl | Qt::Key_F},
        {"Russian, no Ctrl", keyPress(cyrillicEs, shift, 54, "\u0421"), std::nullopt},
        {"Russian, beyond the rows", keyPress(cyrillicZhe, ctrl, 47, "\u0436"), std::nullopt},
        {"French A", keyPress(Qt::Key_A, ctrl, 24, "a"), std::nullopt},
        {"Dvorak J", keyPress(Qt::Key_J, ctrl | shift, 54, "J"), std::nullopt},
        {"Latin \u011b", keyPress(capitalEcaron, ctrl, 38, "\u011b"), std::nullopt},
    };
    for (const auto& [layout, press, shortcut] : cases)
        EXPECT_EQ(keyPlaceShortcut(press), shortcut) << layout;
}

TEST_F(Shell, CtrlAndTheKeyLabelledWithADigitRunItsCommandUnlessAnotherHasTheSignThere) {
    QSignalSpy normalSize(command("Normale Schriftgröße"), &QAction::triggered);
    hitList().setFocus();
    const auto press = [](int key, quint32 code, const QString& text) {
        pressOnFocus(key, Qt::ControlModifier, code, text);
    };
    press(Qt::Key_Agrave, 19, "à");
    // The sign "à" on the key with code 19 stands for 0, so the command for Ctrl+0 runs.
    EXPECT_EQ(normalSize.count(), 1);
    press(Qt::Key_Ccedilla, 18, "ç");
    EXPECT_EQ(normalSize.count(), 1) << "taken for another digit";
    // Where the key gives the digit itself, the shortcut is Qt's to match, once.
    press(Qt::Key_0, 19, "0");
    EXPECT_EQ(normalSize.count(), 2);

    // A local with the window as parent: it is destroyed at the end of the test, before the
    // window, and removes itself from it.
    QAction sign(&window());
    sign.setShortcut(Qt::CTRL | Qt::Key_Agrave);
    // A shortcut works only once its action belongs to a widget, here the window.
    window().addAction(&sign);
    QSignalSpy signUsed(&sign, &QAction::triggered);
    press(Qt::Key_Agrave, 19, "à");
    EXPECT_EQ(signUsed.count(), 1);
    EXPECT_EQ(normalSize.count(), 2) << "taken from the command of the key as it stands";
}

TEST_F(Shell, CtrlAndTheKeyOfALatinLetterOnACyrillicLayoutIsThatLetterForCommandsAndTextFields) {
    // Ctrl and the key labelled F: Cyrillic a.
    article().canvas().setFocus();
    // The key is given as the capital letter, the text as the small one, as Qt reports them. Code
    // 41 makes it Ctrl+F, which opens the find bar.
    pressOnFocus(0x410, Qt::ControlModifier, 41, "\u0430");
    EXPECT_TRUE(find<FindBar>().isVisible());
    key(Qt::Key_Escape);

    // The search line keeps its own Ctrl+A and Ctrl+X.
    key(Qt::Key_L, Qt::ControlModifier);
    type("\u0444\u044b\u0432\u0430");
    // Code 38 makes this Ctrl+A, and code 53 below makes the next one Ctrl+X. Cutting takes all
    // four letters only if selecting them worked first.
    pressOnFocus(0x424, Qt::ControlModifier, 38, "\u0444");
    pressOnFocus(0x427, Qt::ControlModifier, 53, "\u0447");
    EXPECT_EQ(find<SearchLine>().text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "\u0444\u044b\u0432\u0430");
}

TEST_F(Shell, AltAndTheKeyOfALatinLetterOnACyrillicLayoutOpensTheMenuWithThatLetter) {
    hitList().setFocus();
    // Alt and the key labelled D: Cyrillic ve, for "&Datei".
    pressOnFocus(0x412, Qt::AltModifier, 40, "\u0432");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "&Datei");
    // An open popup would take the keys meant for the dialog below.
    menu->close();
    QApplication::processEvents();

    // And the button: Alt and the key labelled H, Cyrillic er, for "&Hilfe".
    QDialog dialog(&window());
    auto* field = new QLineEdit(&dialog);
    auto* help = new QPushButton("&Hilfe", &dialog);
    // Given the dialog as parent, the layout installs itself, which is why the next lines can ask
    // the dialog for it.
    new QVBoxLayout(&dialog);
    dialog.layout()->addWidget(field);
    dialog.layout()->addWidget(help);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
    field->setFocus();
    // The field must really have the focus, or the last check would pass without showing anything.
    ASSERT_EQ(QApplication::focusWidget(), field);
    QSignalSpy pressed(help, &QPushButton::clicked);
    QKeyEvent pressForHelp = keyPress(0x420, Qt::AltModifier, 43, "\u0440");
    QApplication::sendEvent(field, &pressForHelp);
    // A push button used by its access key is shown pressed for a moment before it emits its
    // click, so the signal comes only while the event loop runs.
    EXPECT_TRUE(pressed.wait(1000));
    EXPECT_EQ(field->text(), "") << "not typed as well";
}

TEST_F(Shell, TheRecentTermsAreKeptAsTypedFromOneStartToTheNext) {
    choose("Volltext");
    for (const QString& term : {QString("αΩ"), QString("Dvor\u030Cák")}) {
        search(term);
        ASSERT_THAT(hits(), Not(IsEmpty())) << term.toStdString();
        key(Qt::Key_Return);
    }
    // From here on the terms can come only from what was stored, not from the old window.
    restart();

    SearchLine& line = find<SearchLine>();
    // The menu is looked up only after this call, which brings it up with its terms.
    line.showRecentTerms();
    QStringList terms;
    for (const QAction* action : line.findChild<QMenu*>()->actions())
        terms << action->text();
    // The last term comes first.
    EXPECT_THAT(terms, ElementsAre("Dvořák", "αΩ"));
}

TEST_F(Shell, ATextLongerThanTheSearchLineHoldsIsCutWithAWord) {
    // Ctrl+L and Escape come before the paste, so that the result holds the new text alone and
    // nothing of the one before.
    const auto paste = [this](const QString& text) {
        QApplication::clipboard()->setText(text);
        key(Qt::Key_L, Qt::ControlModifier);
        key(Qt::Key_Escape);
        key(Qt::Key_V, Qt::ControlModifier);
        return find<SearchLine>().text();
    };
    // A character without width is kept, and a text that fits brings no message.
    EXPECT_EQ(paste("Haus\u200B am Fluss"), "Haus\u200B am Fluss");
    EXPECT_TRUE(QToolTip::text().isEmpty());

    const QString pasted = paste(QString(10000, 'a'));
    EXPECT_EQ(pasted.size(), 250);
    EXPECT_TRUE(QToolTip::text().contains("250 Zeichen")) << QToolTip::text().toStdString();
    // The cut leaves no half of a character beyond the first plane.
    EXPECT_EQ(paste(QString(249, 'a') + "\U0001D11E\U0001D11E"), QString(249, 'a'));
    // The clef takes two UTF-16 units. After 249 letters it would end at 251, so it is dropped
    // whole; after 248 it ends at exactly 250 and stays, and only the second one goes.
    EXPECT_EQ(paste(QString(248, 'a') + "\U0001D11E\U0001D11E"), QString(248, 'a') + "\U0001D11E");
    // Also where the cut falls at the start of the line.
    paste(QString(249, 'a'));
    QApplication::clipboard()->setText("\U0001D11E");
    key(Qt::Key_Home);
    key(Qt::Key_V, Qt::ControlModifier);
    // One unit is free and the clef needs two, so nothing goes in, and the letters already there
    // are not pushed out either.
    EXPECT_EQ(find<SearchLine>().text(), QString(249, 'a'));
}

TEST_F(Shell, WhatAnInputMethodMakesOfKeysInTheListOrTheTextIsSearchedForAsTypedLetters) {
    open("Aal");
    SearchLine& line = find<SearchLine>();
    // The list type is spelled out because the two pointers have different types, from which none
    // could be deduced.
    for (QWidget* typedIn : std::initializer_list<QWidget*>{&hitList(), &article().canvas()}) {
        // Finished text arrives in an event of this kind and not as a key press, so the handling
        // of typed letters does not see it.
        const auto commit = [](QObject& receiver, const QString& text) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(&receiver, &event);
            QApplication::processEvents();
        };
        typedIn->setFocus();
        commit(*typedIn, "Käse");
        EXPECT_EQ(window().focusWidget(), &line);
        EXPECT_EQ(line.text(), "Käse");
        // value(0) gives an empty string for an empty list, so a search without hits fails here
        // instead of stopping the program.
        EXPECT_EQ(hits().value(0), "Käse");

        // What is composed is not yet text; the method goes on with it in the line.
        typedIn->setFocus();
        // Text in composition and no commit string. The focus must move at once, and the "Käse" of
        // the step before must be gone.
        QInputMethodEvent composing("B", {});
        QApplication::sendEvent(typedIn, &composing);
        EXPECT_EQ(window().focusWidget(), &line);
        EXPECT_EQ(line.text(), "");
        commit(line, "Bär");
        EXPECT_EQ(line.text(), "Bär");
        EXPECT_EQ(hits().value(0), "Bär");
        // Without this attribute Qt sends the widget no input method events, so handing the text
        // on must leave it set for the next time.
        EXPECT_TRUE(typedIn->testAttribute(Qt::WA_InputMethodEnabled));
    }
}

TEST_F(Shell, ATextOfCharactersThatNoBookHoldsFindsNothingRatherThanEveryHeadword) {
    for (const char* mode : {"headwords", "full text"}) {
        // Converted to a string so that the text is compared and not the pointers. The first round
        // uses the mode the program starts in.
        if (mode != std::string("headwords")) choose("Volltext");
        search("\uD55C\uAE00");
        EXPECT_THAT(hits(), IsEmpty()) << mode;
        // The counterpart: a blank does list entries, so the empty result above comes from the
        // characters and not from a search that never finds anything.
        search(" ");
        EXPECT_THAT(hits(), Not(IsEmpty())) << mode;
    }
}

TEST_F(Shell, ClosingTheFindBarTakesItsMarksAwayAndLeavesThoseOfASearch) {
    openTabs({"Haus", "Hafen"});
    // A click below the text puts the caret there; what the bar finds is still not the user's.
    KVBWidget& canvas = article().canvas();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, canvas.height() - 5));
    key(Qt::Key_F, Qt::ControlModifier);
    type("hau");
    // Whole words are marked, not the three letters typed, and "ä" is met by "a".
    EXPECT_THAT(markedWords(), ElementsAre("Haus", "Häuser", "Haus"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(find<FindBar>().isVisible());
    EXPECT_THAT(markedWords(), IsEmpty());
    // Start and end being equal means that the bar left no selection behind.
    EXPECT_EQ(article().getSelectedEnd(), article().getSelectedStart());

    // The next place is looked for again, and so are the marks of a tab that is not in front.
    key(Qt::Key_F3);
    // After Escape the first F3 brings the bar back, and the second is pressed with it open.
    EXPECT_TRUE(find<FindBar>().isVisible());
    key(Qt::Key_F3);
    EXPECT_THAT(markedWords(), ElementsAre("Haus", "Häuser", "Haus"));
    tabs().setCurrentIndex(1);
    // The bar is closed while "Hafen" is in front, so the marks to be removed are in the tab
    // behind it.
    key(Qt::Key_Escape);
    tabs().setCurrentIndex(0);
    EXPECT_THAT(markedWords(), IsEmpty());

    choose("Volltext");
    open("Dach");
    // These marks come from the search itself. Opening and closing the bar without typing must not
    // touch them.
    ASSERT_THAT(markedWords(), Not(IsEmpty()));
    key(Qt::Key_F, Qt::ControlModifier);
    key(Qt::Key_Escape);
    EXPECT_THAT(markedWords(), Not(IsEmpty()));
}

TEST_F(Shell, ANearbySearchMarksItsWordsAndNothingBetweenThem) {
    search("Haus#Fluss");
    ASSERT_EQ(hits().value(0), "Haus");
    key(Qt::Key_Return);
    // Needed beside the next check, which an empty list would pass as well.
    EXPECT_THAT(markedWords(), Contains("Fluss"));
    EXPECT_THAT(markedWords(), Each(testing::AnyOf("Haus", "Häuser", "Fluss")));
}

TEST_F(Shell, OnADarkDesktopTheIconsAndWhatAnEmptySearchLineOrTabAreaSaysAreLight) {
    // Dark colours over a light palette, whose dark placeholder some desktops keep.
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Window, QColor(49, 54, 59));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    // Kept in a named local so that it lasts for the whole test; the restart then builds the
    // window under these colours.
    const support::DesktopPalette desktop(dark);
    restart();

    // Every drawn pixel is far lighter than the window behind it.
    const auto isLight = [](const QIcon& icon) {
        const QImage image =
            icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Skips the background and the faint edges of the drawing, whose colour says
                // little.
                if (pixel.alpha() < 128) continue;
                if (pixel.lightness() < 160) return false;
                drawn = true;
            }
        }
        // An icon with nothing drawn does not count as light.
        return drawn;
    };
    const QList<QAction*> lineActions = find<SearchLine>().actions();
    ASSERT_EQ(lineActions.size(), 2);
    for (const QAction* action : lineActions)
        EXPECT_TRUE(isLight(action->icon())) << action->toolTip().toStdString();
    // The button on the right side of the tab is its close button, used again below to empty the
    // tab area.
    auto* close = qobject_cast<QToolButton*>(tabs().tabBar()->tabButton(0, QTabBar::RightSide));
    ASSERT_TRUE(close);
    EXPECT_TRUE(isLight(close->icon()));

    const auto lightPixels = [](const QImage& image, int left) {
        int light = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = left; x < image.width(); ++x)
                light += image.pixelColor(x, y).lightness() > 100;
        }
        return light;
    };
    // What the empty search line says, right of its icon.
    SearchLine& line = find<SearchLine>();
    ASSERT_TRUE(line.text().isEmpty());
    // Twice the line's height is left out to pass the icon. A few stray pixels are not enough,
    // while a line of light writing gives many more than 20.
    EXPECT_GT(lightPixels(line.grab().toImage(), 2 * line.height()), 20);

    // Without a tab, what the empty place says.
    close->click();
    ASSERT_EQ(tabs().count(), 0);
    EXPECT_GT(lightPixels(tabs().grab().toImage(), 0), 20);
}

TEST_F(Shell, ALargeDesktopFontLeavesTheSearchLineRoomForAWordInTheNarrowestWindow) {
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPointSize(20);
    QApplication::setFont(large);
    // The font belongs to the whole application, so it is put back however the test ends; later
    // tests measure with it.
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
    restart();
    // Smaller than the window can get, so Qt stops at its minimum size, and that is the width
    // tested.
    window().resize(200, 200);
    QApplication::processEvents();

    // A word, and the buttons at both ends.
    const SearchLine& line = find<SearchLine>();
    // One icon at each end, in the size that the line's own style uses.
    const int buttons = 2 * line.style()->pixelMetric(QStyle::PM_SmallIconSize);
    EXPECT_GT(line.width(), line.fontMetrics().horizontalAdvance("Leuchtturm") + buttons);
}

}  // namespace
