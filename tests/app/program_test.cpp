/*
 * Runs the program as a user would, by keys, clicks, menu commands and restarts, and checks what
 * the window, the list, the article and the stored data then show. Tests on WholeProgram work with
 * a running program from their first line, while those on StartUp first arrange files, settings or
 * locks and then call start() themselves. Typed text goes through the search line to the list, a
 * hit opened there becomes the current tab, and the helpers read positions and marked words from
 * the article on show. The expected entries are those of the sample books, so a change to these
 * books changes the results here.
 */
#include <cstdio>

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

#include "app/articles/findbar.h"
#include "app/search/querytext.h"
#include "base/files/filelock.h"
#include "config/network/identificationserver.h"
#include "config/settings/profile.h"
#include "config/settings/store.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/lookups.h"
#include "facade/query/queryobject.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"
#include "storage/files/datafilenames.h"
#include "support/endlessfiles.h"
#include "support/programtest.h"
#include "view/document/selectdocument.h"
#include "viewer/context/qkelvocontext.h"
#include "viewer/textview/kvbwidget.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::UnorderedElementsAre;

/// Where Tab moves the focus from the widget.
QWidget* nextByTab(QWidget& from) {
    // The focus chain is a ring, so the walk ends when it is back at the start. Strong and wheel
    // focus include the Tab bit, which is why the policy is tested with a mask and not compared.
    for (QWidget* next = from.nextInFocusChain(); next != &from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled())
            return next;
    }
    // No other widget takes Tab, for example when all the rest are hidden or disabled.
    return nullptr;
}

// The helpers act on the article on show and on the visible part of the list. An article must be
// open before a document is asked for.
class WholeProgram : public support::ProgramTest {
protected:
    SelectDocument& document() { return *article().canvas().document(); }
    QString title() { return tabs().currentTitle(); }
    // The offset counts bytes of the books' encoding, so the text should be plain ASCII, as
    // "altes" is. The first occurrence counts, and a text that does not occur gives -1.
    int offsetOf(const char* text) {
        return static_cast<int>(
            std::string_view(document().getDocumentData(0, INT_MAX)).find(text));
    }

    /// Where a word of the article is drawn.
    QPoint placeOf(const char* word) {
        KVBWidget& canvas = article().canvas();
        // An empty selection behind the first letter puts the caret inside the word, so a click
        // there hits the word and not the gap before it. This replaces whatever was selected, so a
        // test must ask for the place before it selects something.
        canvas.setSelection(offsetOf(word) + 1, offsetOf(word) + 1);
        const GUIRect caret = document().getCaretRect(canvas.getCanvas());
        const GUIPoint origin = canvas.viewport().origin();
        // The caret's rectangle is moved by the viewport's origin to get the point that the mouse
        // events take. Half way between top and bottom keeps it on the line.
        return {caret.left + origin.x, (caret.top + caret.bottom) / 2 + origin.y};
    }

    // One string for each marked place, in the order in which the document holds them. Repeats
    // stay: an article with the word twice gives it twice.
    QStringList markedWords() {
        QStringList words;
        for (const AtomRange& place : document().foundPlaces())
            words << plainBookText(
                document().getDocumentData(place.start.offset(), place.end.offset()));
        return words;
    }

    QStringList tabTitles() {
        QStringList titles;
        for (int index = 0; index < tabs().count(); ++index)
            titles << tabs().tabText(index);
        return titles;
    }

    // A failed assertion here leaves the helper and not the test that called it, so the test goes
    // on with the old choice.
    void pick(const char* name, const QString& text) {
        auto& box = find<QComboBox>(name);
        ASSERT_GE(box.findText(text), 0) << text.toStdString();
        box.setCurrentText(text);
        // Qt sends activated() when a user picks an item, not when code sets one, so it is sent by
        // hand for the program to react.
        emit box.activated(box.currentIndex());
    }

    // The hit must be on a visible line, because its place in hits() is also the number of the
    // line that is clicked.
    void openFromList(const QString& hit) {
        ASSERT_THAT(hits(), Contains(hit));
        QTest::mouseClick(hitList().viewport(), Qt::LeftButton, {},
                          hitList().lineRect(hits().indexOf(hit)).center());
        ASSERT_EQ(title(), hit);
    }
};

// One long session whose steps build on each other: the tabs, their histories, the font size and
// the book switched off here are what the restart at the end is checked against.
TEST_F(WholeProgram, ServesANewUserFromTheFirstKeyToTheNextStart) {
    EXPECT_EQ(window().windowTitle(), "Aal – Tolvane");
    EXPECT_EQ(hits().front(), "Aal");

    type("Ha");
    EXPECT_THAT(hits(), IsSupersetOf({"Hafen", "Hamburg"}));
    support::screenshot(window(), "program-headwords");
    // The number of steps is taken once, before the first key. With "Hafen" on the fourth line its
    // index is 3, and three presses reach it from the top.
    for (auto above = hits().indexOf("Hafen"); above > 0; --above)
        key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(title(), "Hafen");

    QTest::mouseClick(&article().canvas(), Qt::LeftButton, {}, placeOf("Hamburg"));
    // Lets queued events run before the title is read, since following the link may not be
    // finished when the click returns.
    QApplication::processEvents();
    EXPECT_EQ(title(), "Hamburg");
    EXPECT_EQ(objectBookname(tabs().currentEntry()), "LEX");
    key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(title(), "Hafen");

    // The first tab stays at "Hafen" with "Hamburg" ahead of it in its history. After the restart,
    // "Vorwärts" must still lead there.
    key(Qt::Key_T, Qt::ControlModifier);
    choose("Volltext");
    search("Gebäu");
    EXPECT_THAT(hitList().caption().toStdString(), HasSubstr("\"Gebäu\" gefunden: "));
    openFromList("Dach");
    EXPECT_THAT(markedWords(), ElementsAre(testing::Truly([](const QString& word) {
                    return word.startsWith("Gebäudes");
                })));

    choose("Phrasensuche");
    search("altes Haus");
    EXPECT_THAT(hits(), ElementsAre("Haus"));
    openFromList("Haus");
    EXPECT_THAT(markedWords(), ElementsAre("Haus"));
    support::screenshot(window(), "program-phrase");
    // The commands for kinds of search are switches, so choosing one a second time turns it off
    // again for the next step.
    choose("Phrasensuche");

    search("Haus");
    choose("Feldsuche");
    pick("field", "Wortart");
    pick("fieldValue", "Verb");
    // The hits are verbs although "Haus" still stands in the search line: here the field decides
    // what is found.
    EXPECT_THAT(hits(), UnorderedElementsAre("bauen", "gehen"));
    choose("Feldsuche");
    choose("Volltext");

    search("Ha");
    // Switches the book off. "Hamburg" goes with it, while "Hafen" is still listed.
    choose("Kleines Bilderlexikon");
    EXPECT_THAT(hits(), AllOf(Contains("Hafen"), Not(Contains("Hamburg"))));

    // A larger font pushes the word down, so its height in the article serves as a measure of the
    // size. The same height is expected after the restart.
    const int normalTop = placeOf("altes").y();
    choose("Schrift vergrößern");
    choose("Schrift vergrößern");
    const int largerTop = placeOf("altes").y();
    EXPECT_GT(largerTop, normalTop);
    // The tab that is current on leaving is the one shown first after the restart.
    tabs().setCurrentIndex(0);
    const int searches = theGlobalSearchResult()->getCount();
    EXPECT_GT(searches, 0);

    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
    restart();
    EXPECT_THAT(tabTitles(), ElementsAre("Hafen", "Haus"));
    EXPECT_EQ(title(), "Hafen");
    choose("Vorwärts");
    EXPECT_EQ(title(), "Hamburg");
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(placeOf("altes").y(), largerTop);
    // The second tab has its own history: "Dach" was opened in it before "Haus".
    choose("Zurück");
    EXPECT_EQ(title(), "Dach");
    EXPECT_FALSE(command("Kleines Bilderlexikon")->isChecked());
    EXPECT_EQ(theGlobalSearchResult()->getCount(), searches);
    EXPECT_GT(theGlobalHistory()->getCount(), 2);
    // Holds for the whole session: neither start nor the way out may have asked or reported
    // something.
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(WholeProgram, EachSwitchChangesWhatIsFound) {
    const struct {
        const char* command;
        const char* text;
        const char* hit;
        bool foundBefore;
    } cases[] = {
        {"Auch gebeugte und längere Wörter", "Haust", "Haustür", true},
        {"Groß- und Kleinschreibung beachten", "haus", "Haus", true},
        {"Schreibtolerant suchen", "Ritmus", "Rhythmus", false},
        {"Volltext", "Elbe", "Hamburg", false},
    };
    // Each switch is chosen twice, so the next case starts from the same settings. The flag tells
    // which way it works: "haus" finds "Haus" until case counts, while "Ritmus" finds "Rhythmus"
    // once spelling is tolerant.
    for (const auto& [label, text, hit, foundBefore] : cases) {
        SCOPED_TRACE(label);
        search(text);
        EXPECT_EQ(hits().contains(hit), foundBefore);
        choose(label);
        EXPECT_NE(hits().contains(hit), foundBefore);
        choose(label);
    }
}

TEST_F(WholeProgram, TypedLettersBeyondLatin1AreSearchedAsTheyAreAndOthersLeftOut) {
    choose("Volltext");
    search("Skłodowska");
    EXPECT_THAT(hits(), ElementsAre("Curie, Marie"));
    // With Caps Lock, a German keyboard gives the capital sharp s.
    search("Straße");
    const QStringList street = hits();
    // Without a known hit, two empty lists would pass as equal below.
    ASSERT_THAT(street, Contains("Allee"));
    search("STRAẞE");
    EXPECT_EQ(hits(), street);
    search("Waſſer gefriert");
    EXPECT_THAT(hits(), ElementsAre("Wasser"));
    // A sign that stands alone between blanks is no word, as in French typing.
    for (const char* typed : {"Wasser , gefriert", "Wasser : gefriert ;", "Wasser: gefriert",
                              "Wasser ,–gefriert", "Wasser «,»gefriert"}) {
        search(typed);
        EXPECT_THAT(hits(), ElementsAre("Wasser")) << typed;
    }
    // The book has "dichtesten – deshalb".
    search("dichtesten–deshalb");
    EXPECT_THAT(hits(), ElementsAre("Wasser"));
    // Next to a wildcard, a dash divides nothing: the wildcard alone would find nothing.
    search("Haus*");
    const QStringList houses = hits();
    // Makes sure that the wildcard finds longer words at all, so that the comparison with the dash
    // means something.
    ASSERT_THAT(houses, Contains("Haustür"));
    search("Haus–*");
    EXPECT_EQ(hits(), houses);
    // A sign without a code is left out: as a wildcard, it would find what "Sonn?" finds.
    search("Sonn\u4E00");
    const QStringList found = hits();
    search("Sonn");
    EXPECT_EQ(found, hits());
    // The book has "l’Etna" as two words, which the word typed with either apostrophe finds.
    for (const char* typed : {"l'Etna", "l’Etna"}) {
        search(typed);
        EXPECT_THAT(hits(), ElementsAre("Vulkan")) << typed;
    }
    openFromList("Vulkan");
    EXPECT_THAT(markedWords(), ElementsAre("Etna"));
    key(Qt::Key_F, Qt::ControlModifier);
    type("l'et");
    EXPECT_THAT(markedWords(), ElementsAre("Etna"));
    key(Qt::Key_Escape);
    choose("Volltext");
}

TEST_F(WholeProgram, MarksInAnEntryWhatAPhoneticWordIsSearchedAs) {
    // The second byte of "ʊ" in the books' encoding is a '/', which must not divide the word and
    // leave "se*" to mark "sein". The letter folds to nothing, so the word begins what "hase" does.
    ASSERT_TRUE(command("Auch gebeugte und längere Wörter")->isChecked());
    choose("Volltext");
    search("haʊse");
    openFromList("Hase");
    const auto beginsHas = [](const QString& word) { return word.startsWith("Has"); };
    // Each() holds for an empty list too, so the list must be shown to have something in it.
    EXPECT_THAT(markedWords(), AllOf(Not(IsEmpty()), Each(testing::Truly(beginsHas))));
    choose("Volltext");

    // A word of letters that fold to nothing, which would begin every word, is looked for as it
    // is, and matches no word.
    open("Lautschrift");
    key(Qt::Key_F, Qt::ControlModifier);
    for (const char* typed : {"ə", "ʃə"}) {
        // Typing adds to what the line holds, so the second word would otherwise become "əʃə".
        find<FindBar>().findChild<QLineEdit*>()->clear();
        type(typed);
        EXPECT_THAT(markedWords(), IsEmpty()) << typed;
        EXPECT_EQ(find<FindBar>().findChild<QLabel*>()->text(), "Nicht gefunden") << typed;
    }
    support::screenshot(window(), "program-find-folded-away");
}

TEST_F(WholeProgram, SearchesTheEntryShownForTheLettersTypedBeyondLatin1) {
    // A search in the current entry takes the search line's text with each letter that the books
    // hold, where Latin-1 has none for "ł" or "Ω".
    COptionsSearch inEntry;
    inEntry.setSearchRange(kRangeCurrentEntry);
    const struct {
        const char* entry;
        const char* typed;
        QStringList marked;
    } cases[] = {
        {"Curie, Marie", "Skłodowska", {"Skłodowska"}},
        {"Alphabet", "Omega Ω", {"Omega", "Ω"}},
        {"Alphabet", "Tschechische č", {"Tschechische", "č"}},
    };
    for (const auto& [entry, typed, marked] : cases) {
        open(entry);
        search(typed);
        // Typing in the search line must leave the article alone, or the search below would run in
        // another entry.
        ASSERT_EQ(title(), entry);
        const std::string query = encodedQuery(QString::fromUtf8(typed), false);
        // Goes straight to the engine with the bytes that the search line's text is turned into.
        // The result tells whether the entry holds the words, and the marks show where.
        EXPECT_TRUE(DatabaseSearchInterface::search(query, inEntry, true, false)) << typed;
        EXPECT_EQ(markedWords(), marked) << typed;
    }

    // As a phrase, the words stand side by side, and the phrase is marked at its last word.
    open("Curie, Marie");
    choose("Phrasensuche");
    // The second argument of encodedQuery() asks for a phrase, which puts the words into one pair
    // of quotation marks. That makes their order count, as the reversed name shows.
    const auto searchPhrase = [&](const char* typed) {
        search(typed);
        return DatabaseSearchInterface::search(encodedQuery(QString::fromUtf8(typed), true),
                                               inEntry, true, false);
    };
    EXPECT_TRUE(searchPhrase("Maria Skłodowska"));
    EXPECT_THAT(markedWords(), ElementsAre("Skłodowska"));
    support::screenshot(window(), "program-entry-search-beyond-latin1");
    EXPECT_FALSE(searchPhrase("Skłodowska Maria"));
    choose("Phrasensuche");
}

TEST_F(WholeProgram, ReturnOpensWhatBeginsAsTypedThoughItsStemFindsOthers) {
    search("Sonnen");
    EXPECT_GT(hits().indexOf("Sonnensystem"), hits().indexOf("Sonne"));
    // Needed beside the comparison above: a missing "Sonne" has the index -1, and any hit would
    // then stand after it.
    EXPECT_THAT(hits(), Contains("Sonne"));
    key(Qt::Key_Return);
    // Return passes over "Sonne", which stands earlier in the list but does not begin with the
    // letters typed.
    EXPECT_EQ(title(), "Sonnensystem");
}

TEST_F(WholeProgram, SavesASearchThatIsRunNotEachOneOnTheWayToIt) {
    SearchResCollection& saved = *theGlobalSearchResult();
    // The newest search stands first in the collection.
    const auto newest = [&] {
        return std::string(objectTarget(saved.myChildren()[0]).as<QueryObject>()->getQueryString());
    };
    const int before = saved.getCount();

    search("Lautsc");
    ASSERT_FALSE(hitList().isAlphabetical());
    EXPECT_EQ(saved.getCount(), before);
    // A search left standing is saved after a delay, hence not yet at the check before. The
    // further wait shows that it is saved once and not again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.getCount() > before; }));
    QTest::qWait(100);
    EXPECT_EQ(saved.getCount(), before + 1);
    EXPECT_EQ(newest(), "Lautsc");

    search("Haust");
    key(Qt::Key_Return);
    // Return saves without the delay, so no waiting is needed here.
    EXPECT_EQ(saved.getCount(), before + 2);
    EXPECT_EQ(newest(), "Haust");

    search("Elbe");
    choose("Volltext");
    // One more and not two: the headword search for "Elbe" was replaced before its delay ran out,
    // and the full-text search that replaced it is the one saved.
    EXPECT_EQ(saved.getCount(), before + 3);
    EXPECT_TRUE(objectTarget(saved.myChildren()[0]).as<QueryObject>()->isFulltextSearchResult(0));
    choose("Volltext");

    search("Ha");
    pick("range", "Alle Bücher");
    EXPECT_EQ(saved.getCount(), before + 3) << "an alphabetical list is no search to save";
}

TEST_F(WholeProgram, TheRangeDecidesOnBooksAndFieldsAndIsKept) {
    pick("range", "Kleines Bilderlexikon");
    restart();
    // With all books the list begins with "Aal", so "Alpen" at the top shows that the range
    // outlived the restart.
    EXPECT_EQ(hits().front(), "Alpen");

    choose("Feldsuche");
    // The boxes of the field search come right after the range when moving by Tab.
    EXPECT_EQ(nextByTab(find<QComboBox>("range")), &find<QComboBox>("field"));
    // The fields on offer depend on the range, and this book has no "Wortart".
    EXPECT_LT(find<QComboBox>("field").findText("Wortart"), 0);
    pick("field", "Personen");
    EXPECT_THAT(hits(), AllOf(Contains("Haydn, Joseph"), Not(Contains("Alpen"))));
    pick("field", "Wissensgebiet");
    pick("fieldValue", "Natur");
    EXPECT_THAT(hits(), AllOf(Contains("Alpen"), Not(Contains("Haydn, Joseph"))));

    pick("field", "Zeitraum");
    QTest::keyClicks(&find<QLineEdit>("toYear"), "1700");
    EXPECT_THAT(hits(), AllOf(Contains("Bach, Johann Sebastian"), Not(Contains("Haydn, Joseph"))));
    // The first limit must go before the second is typed, or the period would run from 1800 to
    // 1700. Either limit works alone: up to 1700 finds Bach and not Haydn, from 1800 finds Haydn
    // and not Bach.
    find<QLineEdit>("toYear").clear();
    QTest::keyClicks(&find<QLineEdit>("fromYear"), "1800");
    EXPECT_THAT(hits(), AllOf(Contains("Haydn, Joseph"), Not(Contains("Bach, Johann Sebastian"))));
    choose("Feldsuche");

    for (const char* book :
         {"Kleines Bilderlexikon", "Kleines deutsches Wörterbuch", "Kleines Fremdwörterbuch"})
        choose(book);
    EXPECT_THAT(hits(), IsEmpty());
    // Picking a range brings entries back after the book commands have emptied the list.
    pick("range", "Alle Bücher");
    EXPECT_THAT(hits(), IsSupersetOf({"Aal", "Alpen"}));
}

TEST_F(WholeProgram, ANarrowWindowKeepsTheEntryReadableAndTheBookNamesWhole) {
    choose("Katalogbaum");
    open("Hanse");
    // One layout change can cause another, so events are handled in several rounds before anything
    // is measured.
    const auto settleAt = [&](int width) {
        window().resize(width, 600);
        for (int round = 0; round < 8; ++round)
            QApplication::processEvents();
    };
    settleAt(1600);
    // The width in a roomy window is the measure: the list must give way when narrow and come back
    // to exactly this width.
    const int listWidth = hitList().width();
    EXPECT_TRUE(find<QKelvoContext>().isVisible());

    for (const int width : {800, 640}) {
        settleAt(width);
        support::screenshot(window(), QString("program-narrow-%1").arg(width));
        EXPECT_GE(article().width(), TolvaneViewerContainer::kReadableWidth) << width;
        EXPECT_FALSE(find<QKelvoContext>().isVisible()) << width;
        EXPECT_GT(find<SearchLine>().width(), find<QComboBox>("range").width()) << width;
    }
    EXPECT_LT(hitList().width(), listWidth);

    settleAt(1600);
    EXPECT_EQ(hitList().width(), listWidth);
    EXPECT_TRUE(find<QKelvoContext>().isVisible());
    auto& range = find<QComboBox>("range");
    for (int row = 0; row < range.count(); ++row) {
        // The text's width and that of the icon, if the row has one, must together stay below the
        // box's width.
        const int needed = range.fontMetrics().horizontalAdvance(range.itemText(row)) +
                           (range.itemIcon(row).isNull() ? 0 : range.iconSize().width());
        EXPECT_LT(needed, range.width()) << range.itemText(row).toStdString();
    }
}

TEST_F(WholeProgram, FindsInTheArticleCopiesAndLooksUpTheSelection) {
    open("Haus");
    key(Qt::Key_F, Qt::ControlModifier);
    type("hau");
    EXPECT_THAT(markedWords(), ElementsAre("Haus", "Häuser", "Haus"));
    key(Qt::Key_Return);
    // Typing has already gone to the first place, so Return moves on to the second, at index 1.
    // Shift+F3 then goes back to index 0.
    EXPECT_EQ(article().getSelectedStart(), document().foundPlaces()[1].start.offset());
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(article().getSelectedStart(), document().foundPlaces()[0].start.offset());
    // Added to what is in the line, this makes "hauxy", which the article does not have.
    type("xy");
    EXPECT_THAT(markedWords(), IsEmpty());
    // Every character that the books hold is looked for as their search spells it: "ʊ" folds to
    // nothing, so "haʊ" begins what "ha" begins.
    find<FindBar>().findChild<QLineEdit*>()->clear();
    type("haʊ");
    EXPECT_THAT(markedWords(), ElementsAre("Haus", "haʊs", "Häuser", "Haus"));
    // A dash divides words as in the entry, but not from a wildcard.
    for (const auto& [typed, marked] : {std::pair{"Gebäude–mit", QStringList{"Gebäude", "mit"}},
                                        {"Haus–*", QStringList{"Haus", "Häuser", "Haus"}}}) {
        find<FindBar>().findChild<QLineEdit*>()->clear();
        type(typed);
        EXPECT_EQ(markedWords(), marked) << typed;
    }
    key(Qt::Key_Escape);
    EXPECT_FALSE(find<FindBar>().isVisible());

    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_THAT(QApplication::clipboard()->text().toStdString(), HasSubstr("Gebäude mit Dach"));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("text/rtf").startsWith("{\\rtf"));

    // A double click takes the signs and the blank that follow the word along. The second word is
    // looked up by "[ha" because the next letter has another form in the books' bytes than in this
    // source text.
    for (const auto& [word, copied] : {std::pair{"Menschen", "Menschen "}, {"[ha", "[haʊs], "}}) {
        QTest::mouseDClick(&article().canvas(), Qt::LeftButton, {}, placeOf(word));
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), copied);
    }
    EXPECT_EQ(title(), "Haus");

    // Asked for once and kept, since asking again would move the selection. The drag starts 10
    // pixels before this point and ends 60 behind it, enough to take in the whole word.
    const QPoint word = placeOf("Fluss");
    QTest::mousePress(&article().canvas(), Qt::LeftButton, {}, word - QPoint(10, 0));
    QTest::mouseMove(&article().canvas(), word + QPoint(60, 0));
    QTest::mouseRelease(&article().canvas(), Qt::LeftButton, {}, word + QPoint(60, 0));
    choose("Auswahl nachschlagen");
    EXPECT_EQ(hits().value(0), "Fluss");

    // The focus is now in the article, yet letters typed there land in the search line.
    choose("Zum Artikeltext");
    type("Mü");
    EXPECT_EQ(find<SearchLine>().text(), "Mü");
    choose("Zusätze zum Buch");
    EXPECT_EQ(title(), "Zu diesem Wörterbuch");
}

TEST_F(WholeProgram, TabsAreLimitedAndGoWithTheirBook) {
    open("Hamburg");
    open("Haus");
    search("Alpen");
    // Goes one press beyond the limit, with a tab already open. The surplus presses must add
    // nothing.
    for (int tab = 0; tab <= ArticleTabs::kMaxTabs; ++tab)
        key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(tabs().count(), ArticleTabs::kMaxTabs);
    EXPECT_FALSE(command("Neuer Reiter")->isEnabled());
    // Room made behind the current tab, which stays as it is.
    tabs().setCurrentIndex(0);
    qobject_cast<QToolButton*>(tabs().tabBar()->tabButton(1, QTabBar::RightSide))->click();
    EXPECT_EQ(tabs().currentIndex(), 0);
    EXPECT_TRUE(command("Neuer Reiter")->isEnabled());

    tabs().closeTabsOfBook("LEX");
    EXPECT_THAT(tabTitles(), ElementsAre("Haus"));
    // Back from "Haus" leads to "Aal" and not to "Hamburg": closing a book's tabs also takes its
    // entries out of the histories of the tabs that stay.
    choose("Zurück");
    EXPECT_EQ(title(), "Aal");

    key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(window().windowTitle(), "Tolvane");
    EXPECT_FALSE(command("Drucken")->isEnabled());
    // "Lenz" leads on to another entry, and the tab bears the name of the one reached. It also
    // shows that an entry can be opened with no tab left.
    open("Lenz");
    EXPECT_THAT(tabTitles(), ElementsAre("Frühling"));
}

TEST_F(WholeProgram, ATabWhoseEntryIsGoneIsNotRestored) {
    key(Qt::Key_T, Qt::ControlModifier);
    open("Haus");
    quit();
    // Written after quit(), which would otherwise store the real history over it. The first tab
    // now points into a book that the library does not have.
    support::writeFile(support::homePath(".tolvane/data/tabhistory000.dat"),
                       "history undo=0 redo=0\nD0x00000100@GONE\n");
    ASSERT_TRUE(start());
    EXPECT_THAT(tabTitles(), ElementsAre("Haus"));
}

// A sync tool or a file manager moves the personal folder while the program runs.
TEST_F(WholeProgram, APersonalFolderMovedAwayIsNotMadeAnewAndCanBePutBack) {
    key(Qt::Key_T, Qt::ControlModifier);
    open("Haus");
    const std::string folder = support::homePath(".tolvane");
    const std::string away = support::homePath("moved");
    // Renamed while the program runs, so what it stores on leaving has no folder to go to.
    ASSERT_EQ(::rename(folder.c_str(), away.c_str()), 0);
    quit();
    EXPECT_FALSE(support::exists(folder)) << "it would stand in the way of the one moved away";

    ASSERT_EQ(::rename(away.c_str(), folder.c_str()), 0);
    ASSERT_TRUE(start());
}

TEST_F(WholeProgram, TheSettingsReachTheArticleAndTheList) {
    open("Haus");
    const int top = placeOf("altes").y();
    const int lines = hitList().visibleLines();
    // Must be arranged before the command, because this handler is what fills in the dialog and
    // closes it.
    support::onNextDialog([](QDialog& dialog) {
        for (QSpinBox* size : dialog.findChildren<QSpinBox*>()) {
            // Number fields that are not on show keep their values.
            if (size->isVisible()) size->setValue(26);
        }
        support::press(dialog, "OK");
    });
    choose("Einstellungen");
    EXPECT_GT(placeOf("altes").y(), top);
    EXPECT_LT(hitList().visibleLines(), lines);
    // Fewer lines fit with the larger font, and the list must fill exactly these.
    EXPECT_EQ(hits().size(), hitList().visibleLines());
}

TEST_F(WholeProgram, TheEngineCanShowAPlaceAndAnEarlierSearch) {
    open("Haus");
    const int from = offsetOf("altes");
    // The anchor spans the five letters of "altes" and belongs to the current entry, so it must be
    // made while "Haus" is open.
    const ObjectPtr place =
        DatabaseSearchInterface::createPositionAnchor(from, from + 5, tabs().currentEntry());
    search("Garten");
    const QStringList found = hits();
    key(Qt::Key_Return);
    // Return saved the search, which makes it the first in the collection. It is taken before
    // anything else is searched.
    const ObjectPtr saved = theGlobalSearchResult()->myChildren()[0];
    open("Aal");

    EXPECT_TRUE(DatabaseSearchInterface::browse(place));
    EXPECT_EQ(title(), "Haus");
    EXPECT_EQ(article().getSelectedStart(), from);
    // Showing a place leaves the list in the mode for typing. Showing a saved search, further
    // down, ends that mode and brings back the same hits.
    EXPECT_TRUE(window().isIncrementalSearch());

    EXPECT_TRUE(DatabaseSearchInterface::browse(saved));
    EXPECT_EQ(hits(), found);
    EXPECT_FALSE(window().isIncrementalSearch());
}

// Lays out the sample library without starting the program, so that a test can damage or replace
// files first. Each test must call start() itself.
class StartUp : public support::ProgramTest {
protected:
    void SetUp() override { root_ = support::useSampleLibrary(); }

    std::string root_;
};

/// Notes, for each message box shown while it lives, whether the program's icon was set for it.
class IconAtEachMessage : public UserPrompts {
public:
    // Installs itself and keeps what was installed before, which the destructor puts back. It
    // therefore has to be created before start() and to outlive it.
    IconAtEachMessage() : replaced_(install(this)) {}
    ~IconAtEachMessage() override { install(replaced_); }

    Answer showMessage(const std::string&, const std::string&, Icon, Buttons) override {
        return note();
    }
    // Both kinds of message are noted alike, so the check does not depend on which one the program
    // uses.
    Answer showUtf8Message(const std::string&, const std::string&, Icon, Buttons) override {
        return note();
    }

    // One value for each box, in the order shown.
    std::vector<bool> withIcon;

private:
    Answer note() {
        withIcon.push_back(!QApplication::windowIcon().isNull());
        return Answer::Ok;
    }

    UserPrompts* replaced_;
};

// A book that cannot be read is named while the library opens, in a box that has the program's icon
// as the window has.
TEST_F(StartUp, AMessageWhileTheLibraryOpensHasTheProgramIcon) {
    std::filesystem::remove(root_ + "/data/wb.ld");
    // The icon belongs to the whole application, so one set earlier in the same process would let
    // the check pass for the wrong reason.
    QApplication::setWindowIcon(QIcon());
    IconAtEachMessage messages;
    ASSERT_TRUE(start());
    // Exactly one box, for the one description removed, and the icon was there when it appeared.
    EXPECT_THAT(messages.withIcon, ElementsAre(true));
}

TEST_F(StartUp, NamesADataDirectoryThatIsOfNoUseAndItsSetting) {
    // This folder exists but has a file where its data folder should be, unlike "missing", which
    // is not there at all.
    support::writeFile(support::sandboxPath("blocked/data"), "a file in the folder's place");
    // Stored by the program, or typed by hand into the file in UTF-8: named as it is, also with
    // letters beyond Latin-1.
    const std::pair<std::string, bool> folders[] = {{support::sandboxPath("missing"), false},
                                                    {support::sandboxPath("blocked"), false},
                                                    {support::sandboxPath("Книги 📚"), false},
                                                    {support::sandboxPath("Bücher"), true}};
    for (const auto& [folder, typedByHand] : folders) {
        initSettings("", "tolvane");
        if (typedByHand)
            settings()->setValue("/tolvane/database/host", QString::fromStdString(folder));
        else
            writeProfileString("database", "host", folder);
        // Drops the messages of the round before, so the texts checked belong to this folder.
        prompts.boxes.clear();
        EXPECT_FALSE(start());
        EXPECT_THAT(prompts.texts(), Contains(AllOf(HasSubstr(folder), HasSubstr("[database]"),
                                                    HasSubstr("tolvane.ini"))));
    }
}

// Typed by hand into the settings, as a path below the folder that the program starts in.
TEST_F(StartUp, ARelativeDataDirectoryLiesBelowTheFolderItStartsIn) {
    const std::string folder = std::filesystem::current_path();
    const std::string relative = std::filesystem::relative(root_, folder);
    ASSERT_FALSE(relative.starts_with('/'));
    writeProfileString("database", "host", relative);
    ASSERT_TRUE(start());
    search("Haus");
    EXPECT_THAT(hits(), Contains(QString("Haus")));
}

TEST_F(StartUp, ASecondCopyOnTheSamePersonalDataIsRefused) {
    ASSERT_TRUE(start());
    const std::string folder = getWritePath();
    const std::string lockFile = folder + "/tolvane.lock";
    // A second lock object on the same file sees the one held by the program, even within one
    // process.
    EXPECT_TRUE(FileLock(lockFile).isHeldElsewhere()) << "the running program holds no lock";
    // The program must give up its lock first, or the object below could not take the part of the
    // other copy.
    quit();
    {
        // As another copy of the program holds it.
        const FileLock other(lockFile);
        ASSERT_FALSE(other.isHeldElsewhere());
        prompts.boxes.clear();
        // The refusal comes from start() while the lock is held, and the one message names the
        // personal folder. The lock ends with this block, and the next start succeeds though the
        // file was not removed here.
        EXPECT_FALSE(start());
        EXPECT_THAT(prompts.texts(),
                    ElementsAre(AllOf(HasSubstr("läuft schon"), HasSubstr(folder))));
    }
    // The file that a crash leaves behind stops nobody.
    EXPECT_TRUE(start());
}

TEST_F(StartUp, RunsWithoutAnyBook) {
    support::useDataDirectory(support::sandboxPath("empty"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(window().doInstallation());
    EXPECT_EQ(tabs().count(), 0);
    type("Haus");
    // Moving and opening in an empty list must do nothing, and the field search must cope with
    // having no books.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    choose("Feldsuche");
    EXPECT_THAT(hits(), IsEmpty());
    support::screenshot(window(), "program-empty");
}

TEST_F(StartUp, NamesABookWhoseDescriptionNeverEndsAndGoesOn) {
    for (const support::EndlessFile kind : support::kEndlessFiles) {
        support::makeEndlessFile(kind, root_ + "/data/wb.ld");
        // A second file without an end. It gets no message of its own: the single box expected
        // below is about wb.ld.
        support::makeEndlessFile(kind, root_ + "/data/lex.abk");
        prompts.boxes.clear();
        ASSERT_TRUE(start()) << support::nameOf(kind);
        EXPECT_THAT(prompts.texts(), ElementsAre(AllOf(HasSubstr("Das Buch"),
                                                       HasSubstr("/data/wb.ld konnte nicht"))));
        search("Komet");
        EXPECT_THAT(hits(), Contains("Halleyscher Komet")) << support::nameOf(kind);
        // Closes the program before the files are replaced by the next kind.
        quit();
    }
}

TEST_F(StartUp, AnAdministratorWhoIdentifiesIsNoClient) {
    support::writeFile(root_ + "/KELVO.LC", std::string(40, '\0'));
    support::writeFile(root_ + "/data/net_ld.ml", support::readFile(root_ + "/data/all_ld.ml"));
    ASSERT_TRUE(identifyServer.changePassword("geheim"));
    // The password is asked for while the program starts, so the answer has to be ready before
    // start().
    support::onNextDialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText("geheim");
        support::press(dialog, "OK");
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(identifyServer.isIdentified());
    EXPECT_FALSE(identifyServer.isNetworkClient());
    // Checks that the command exists, not that it is enabled.
    EXPECT_TRUE(command("Passwort ändern"));
    EXPECT_EQ(tabs().currentTitle(), "Aal");
}

}  // namespace
