/*
 * Drives the running program through its bar and menu of books and through installing, updating
 * and removing them, then compares what the bar, the tabs, the hit list and the article show. The
 * actions of the bar's menu are the common source: their check marks tell which books are on the
 * desk, and the buttons in the bar are found through them. A test that needs another library quits
 * the program, writes the books and starts it anew. Answers to dialogs are laid down before the
 * step that opens them, because the dialogs come up while that step runs.
 */
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include "app/search/bookbar.h"
#include "config/settings/profile.h"
#include "support/dialogscript.h"
#include "support/locations.h"
#include "support/programtest.h"

namespace {

using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

class BookCommands : public ProgramTest {
protected:
    /// Installs that many books of one entry each, "Wörterbuch Nummer 30" and on.
    void useNumberedBooks(int count) {
        std::vector<std::string> sources;
        // The number serves as id and as part of name and title, so no two books clash: 40 books
        // get 30 to 69, 200 books get 30 to 229.
        for (int id = 30; id < 30 + count; ++id) {
            const std::string number = std::to_string(id);
            sources.push_back("name: B" + number + "\nid: " + number +
                              "\ntitle: Wörterbuch Nummer " + number + "\n\n== Eins\ntext\n");
        }
        useBooks(sources);
    }

    // A checked action is a book on the desk. The titles keep the order of the menu.
    QStringList booksOnDesk() {
        QStringList titles;
        for (const QAction* book : find<BookBar>().menu().actions()) {
            if (book->isChecked()) titles << book->text();
        }
        return titles;
    }

    QStringList tabTitles() {
        QStringList titles;
        for (int index = 0; index < tabs().count(); ++index)
            titles << tabs().tabText(index);
        return titles;
    }

    // Each answer names a dialog and gives either the button to press or a function that works the
    // dialog itself.
    DialogScript user;
};

// Lighter than all that the switch of a book on the desk draws, frame and all.
TEST_F(BookCommands, ABookOffTheDeskIsGreyedInTheBarAndSaysSo) {
    BookBar& bar = find<BookBar>();
    const QList<QAction*> books = bar.menu().actions();
    ASSERT_GE(books.size(), 2);
    QAction& off = *books[0];
    QAction& on = *books[1];
    ASSERT_TRUE(off.isChecked() && on.isChecked());
    // Also compared with the tip of the other book below, so the tip of a book on the desk has to
    // be the same for both.
    const QString tipOnDesk = off.toolTip();
    off.trigger();
    ASSERT_FALSE(off.isChecked());
    EXPECT_TRUE(on.isChecked());
    support::screenshot(bar, "desk-bar");

    // Grabs the button alone and returns its lowest grey, from 0 for black to 255 for white. One
    // dark pixel of text or frame is enough to set the result.
    const auto darkest = [&bar](const QAction& book) {
        const QImage drawn = bar.widgetForAction(const_cast<QAction*>(&book))->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        }
        return darkest;
    };
    const int onDesk = darkest(on);
    EXPECT_LT(onDesk, 100);
    // With a darkest grey of 40 on the desk, the greyed button may hold nothing darker than 101.
    EXPECT_GT(darkest(off), onDesk + 60);
    EXPECT_THAT(off.toolTip().toStdString(), HasSubstr("nicht auf dem Schreibtisch"));
    EXPECT_EQ(on.toolTip(), tipOnDesk);
    EXPECT_NE(off.toolTip(), tipOnDesk);

    // The second trigger puts the book back, and tip and drawing must return exactly to what they
    // were.
    off.trigger();
    EXPECT_EQ(off.toolTip(), tipOnDesk);
    EXPECT_EQ(darkest(off), onDesk);
}

// A bar of more books than fit shows at its first picture the switches that it shows once the start
// has settled; then every book has its switch in the bar, behind the arrow where it is not shown.
// The arrow, checkable as a switch is, is not greyed as a book off the desk.
TEST_F(BookCommands, AFullDeskBarShowsItsFirstSwitchesFromTheFirstPictureAndTheRestBehindItsArrow) {
    quit();
    constexpr int kBooks = 40;
    useNumberedBooks(kBooks);
    ASSERT_TRUE(start(false));

    BookBar& bar = find<BookBar>();
    const QList<QAction*> books = bar.menu().actions();
    ASSERT_EQ(books.size(), kBooks);
    // A book may have no button yet, or one that is hidden because it does not fit. Both count as
    // not shown.
    const auto shown = [&bar, &books] {
        QStringList titles;
        for (QAction* book : books) {
            const QWidget* button = bar.widgetForAction(book);
            if (button && button->isVisible()) titles << book->text();
        }
        return titles;
    };
    // Qt gives this object name to the arrow of a toolbar that has more than it can show.
    auto* more = bar.findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(more, nullptr);
    // Taken before the window is activated, so it holds what the first picture shows.
    const QStringList first = shown();
    EXPECT_TRUE(more->isVisible());
    // Both bounds are needed: an empty bar, or one with room for all 40, would make the later
    // comparison meaningless.
    EXPECT_GT(first.size(), 1);
    EXPECT_LT(first.size(), kBooks);

    // The spy counts only signals sent after it is made, so it has to stand before the activation.
    QSignalSpy settled(&window(), &KelvoWidget::firstScreenShown);
    activate();
    // The signal may already have come during the activation. Waiting then would look for a second
    // one and run into the timeout, so the count is asked first.
    ASSERT_TRUE(!settled.isEmpty() || settled.wait());
    // What the bar shows once it has set out the switches that came.
    QApplication::processEvents();
    EXPECT_EQ(shown(), first);
    ASSERT_TRUE(more->isVisible());
    support::screenshot(bar, "desk-bar-full");

    const auto darkest = [](QWidget& widget) {
        const QImage drawn = widget.grab().toImage();
        int darkest = 255;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
        }
        return darkest;
    };
    EXPECT_LT(darkest(*more), 130) << "greyed, its darkest grey is some 160";

    // Hidden buttons count here too; a null pointer would mean that the book never got a switch.
    for (QAction* book : books)
        EXPECT_NE(bar.widgetForAction(book), nullptr) << book->text().toStdString();
}

// A window grown past the desktop before the start has settled shows at once the switches that fit
// it, as it does afterwards.
TEST_F(BookCommands, AWindowWiderThanTheDesktopShowsTheSwitchesThatFitItBeforeTheStartSettles) {
    quit();
    useNumberedBooks(40);
    ASSERT_TRUE(start(false));

    BookBar& bar = find<BookBar>();
    const auto shown = [&bar] {
        QStringList titles;
        for (QAction* book : bar.menu().actions()) {
            const QWidget* button = bar.widgetForAction(book);
            if (button && button->isVisible()) titles << book->text();
        }
        return titles;
    };
    // The virtual size spans all screens of the desktop, so a desktop 1920 wide gives a window of
    // 3840.
    window().resize(2 * window().screen()->virtualSize().width(), window().height());
    // Read straight after the resize, with no events processed by the test in between.
    const QStringList first = shown();
    EXPECT_LT(first.size(), bar.menu().actions().size());

    QSignalSpy settled(&window(), &KelvoWidget::firstScreenShown);
    activate();
    ASSERT_TRUE(!settled.isEmpty() || settled.wait());
    QApplication::processEvents();
    EXPECT_EQ(shown(), first);
}

// The empty book list makes the program offer an installation by itself. Its dialogs and the two
// message boxes come up while qWaitFor runs the event loop, so the install path and the answers
// are set before it.
TEST_F(BookCommands, AnEmptyLibraryOffersAnInstallationWhoseBookIsThereAtOnce) {
    quit();
    writeFile(sandboxPath("app/data/all_ld.ml"), "");
    ASSERT_TRUE(start());
    writeProfileString("Settings", "InstallPath", buildPath("samples/medium"));

    prompts.answers = {UserPrompts::Answer::Yes};
    user.on("Neues Buch", "Weiter >>").on("Lizenz", "Annehmen").on("Erweitern", "Weiter >>");
    user.on("Einstellungen", [](QDialog& settings) { settings.reject(); });
    // Two boxes mark the end: the first says that there is no book, the second reports success.
    ASSERT_TRUE(QTest::qWaitFor([this] { return prompts.boxes.size() == 2; }, 60'000));
    EXPECT_THAT(prompts.texts(), ElementsAre(HasSubstr("kein Buch"), HasSubstr("erfolgreich")));

    activate();
    EXPECT_THAT(booksOnDesk(), ElementsAre("Kleines Fremdwörterbuch"));
    open("Allee");
    EXPECT_TRUE(articleText().contains("Straße"));
}

// The entry is open before the update and is not opened again, so the new text has to reach the
// existing tab. The search afterwards checks that the hit list works on the updated book.
TEST_F(BookCommands, AnUpdateShowsInTheOpenTab) {
    open("Maus", "WB");
    ASSERT_FALSE(articleText().contains("Zeiger"));

    writeProfileString("Settings", "LastUpdatePath", sampleUpdateArchive());
    user.on("Internetaktualisierung", "Aktualisieren").on("erfolgreich", "OK");
    choose("Buch aktualisieren");

    EXPECT_THAT(tabTitles(), ElementsAre("Maus"));
    EXPECT_TRUE(articleText().contains("Zeiger"));
    search("Windr");
    EXPECT_TRUE(hits().contains("Windrad"));
}

// The first tab holds Haus and then Kammerton in its history, the second holds Allee. Removing the
// books of Haus and Allee must close the second tab and keep the first.
TEST_F(BookCommands, RemovedBooksLeaveTheTabsTheBarAndTheList) {
    open("Haus", "WB");
    open("Kammerton");
    choose("Neuer Reiter");
    open("Allee", "WBFREMD");

    user.on("Bestand verkleinern", [](QDialog& page) {
        // Rows count from 0, so the book in row 0 is the one that stays.
        for (const int row : {1, 2})
            page.findChild<QListWidget*>()->item(row)->setSelected(true);
        press(page, "Entfernen");
    });
    user.on("deutsches Wörterbuch", "Ja").on("Fremdwörterbuch", "Ja");
    choose("Bücher entfernen");

    EXPECT_THAT(tabTitles(), ElementsAre("Kammerton"));
    EXPECT_THAT(booksOnDesk(), ElementsAre("Kleines Bilderlexikon"));
    EXPECT_FALSE(hits().contains("Allee"));
    // Walks the history of the remaining tab back to its start; a step into a removed book would
    // show another name than LEX.
    while (article().localHistory().canUndo()) {
        choose("Zurück");
        EXPECT_EQ(objectBookname(tabs().currentEntry()), "LEX");
    }
}

/// The language of the desktop, for as long as it lives.
class DesktopLanguage {
public:
    // The default locale is global to the process, so the object has to exist before the program
    // starts.
    explicit DesktopLanguage(const QLocale& language) { QLocale::setDefault(language); }
    ~DesktopLanguage() { QLocale::setDefault(QLocale::system()); }
};

// The books are written in an order that is not alphabetical, nor are their ids, so a list left
// unsorted fails. Only Zoo has fields.
TEST_F(BookCommands, BooksAndFieldsStandInTheAlphabetOfTheDesktopInAnyCase) {
    quit();
    const std::string fieldLines =
        "field: Z|Zeit|L\nfield: AE|Ärmel|L\nfield: B|bonn|L\nfield: A|Anker|L\n";
    useBooks({"name: Z\nid: 40\ntitle: Zoo\n" + fieldLines + "\n== Eins\ntext\n",
              "name: AE\nid: 41\ntitle: Ärzte\n\n== Zwei\ntext\n",
              "name: A\nid: 42\ntitle: apfel\n\n== Drei\ntext\n",
              "name: B\nid: 43\ntitle: Birne\n\n== Vier\ntext\n"});
    struct Desktop {
        QLocale language;
        QStringList books, fields;
    };
    const QStringList alphabetical{"apfel", "Ärzte", "Birne", "Zoo"};
    const QStringList alphabeticalFields{"Anker", "Ärmel", "bonn", "Zeit"};
    // German and Turkish place Ä beside A. The C locale goes by character code, which puts Ä
    // (U+00C4) behind Z (U+005A). Case is ignored there as well: by bare codes, apfel would follow
    // Zoo.
    const Desktop desktops[] = {
        {QLocale(QLocale::German, QLocale::Germany), alphabetical, alphabeticalFields},
        {QLocale(QLocale::Turkish, QLocale::Turkey), alphabetical, alphabeticalFields},
        {QLocale::c(), {"apfel", "Birne", "Zoo", "Ärzte"}, {"Anker", "bonn", "Zeit", "Ärmel"}},
    };
    for (const auto& [language, books, fields] : desktops) {
        const DesktopLanguage desktop(language);
        ASSERT_TRUE(start());
        QStringList bar;
        for (const QAction* book : find<BookBar>().menu().actions())
            bar << book->text();
        EXPECT_EQ(bar, books) << language.name().toStdString();

        choose("Feldsuche");
        const auto& field = find<QComboBox>("field");
        QStringList listed;
        for (int row = 0; row < field.count(); ++row)
            listed << field.itemText(row);
        EXPECT_EQ(listed, fields) << language.name().toStdString();
        // Ends the program while its language still holds; the next round starts a new one under
        // the next language.
        quit();
    }
    // The last DesktopLanguage is gone by now, so this start runs under the system's locale again.
    ASSERT_TRUE(start());
}

TEST_F(BookCommands, EveryBookOfAFullDeskCanBeReachedInTheDeskMenu) {
    quit();
    // Far more switches than one column holds on a screen, and more columns than fit beside.
    useNumberedBooks(200);
    ASSERT_TRUE(start());

    QMenu& menu = find<BookBar>().menu();
    const QRect screen = window().screen()->availableGeometry();
    // Unlike exec, popup returns at once, so the test can go on with the menu open.
    menu.popup(screen.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_EQ(menu.actions().size(), 200);
    for (QAction* book : menu.actions()) {
        // The geometry of an action is relative to the menu; adding the menu's position makes it
        // comparable with the screen. Only left and right are checked, since a column may scroll
        // up and down.
        const QRect shown = menu.actionGeometry(book).translated(menu.pos());
        EXPECT_TRUE(shown.left() >= screen.left() && shown.right() <= screen.right())
            << book->text().toStdString() << " stands beside the screen";
    }

    // The last book comes into view on the way down.
    QTest::keyClick(&menu, Qt::Key_End);
    QAction* last = menu.actions().back();
    ASSERT_EQ(menu.activeAction(), last);
    EXPECT_TRUE(menu.rect().contains(menu.actionGeometry(last)));
    // Return triggers the active action, which was checked at the start, so it must end up
    // unchecked.
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_FALSE(last->isChecked()) << "the last book stays on the desk";
}

}  // namespace
