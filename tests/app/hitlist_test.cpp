#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include "app/search/querytext.h"
#include "facade/query/queryobject.h"
#include "personal/editor/storabletext.h"
#include "search/fulltext/staticfulltext.h"
#include "search/text/wordextractor.h"
#include "support/booktext.h"
#include "support/programtest.h"
#include "viewer/util/plainbooktext.h"

namespace {

/// The two kinds of list over the same 100 entries, in two books.
class HitListOf : public support::ProgramTest, public testing::WithParamInterface<const char*> {
protected:
    static constexpr int kEntries = 100;

    void SetUp() override {
        std::vector<std::string> books{"name: EVEN\nid: 40\ntitle: Gerade\n",
                                       "name: ODD\nid: 41\ntitle: Ungerade\n"};
        for (int number = 0; number < kEntries; ++number) {
            books[number % 2] +=
                "\n== Wort" + std::to_string(100 + number) + "\n" + std::string(400, '.') + "\n";
        }
        support::useBooks(books);
        ASSERT_TRUE(start());
        search(GetParam());
    }

    QString current() { return plainBookText(objectTitle(hitList().currentHit())); }
    QScrollBar& bar() { return *hitList().verticalScrollBar(); }

    /// By the arrow key, which stays on the last line.
    QStringList walk(Qt::Key arrow) {
        QStringList seen{current()};
        for (key(arrow); current() != seen.back(); key(arrow))
            seen << current();
        return seen;
    }

    void turnWheel(int notches) {
        QWheelEvent event({}, {}, {}, {0, -120 * notches}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(hitList().viewport(), &event);
    }
};

TEST_P(HitListOf, MovesByKeysWheelAndBarAndStaysFull) {
    EXPECT_EQ(hitList().isAlphabetical(), GetParam() == std::string("Wort"));
    const int lines = hitList().visibleLines();
    const QStringList all = walk(Qt::Key_Down);
    ASSERT_EQ(QSet(all.begin(), all.end()).size(), kEntries);
    EXPECT_EQ(hits(), all.last(lines));
    EXPECT_EQ(bar().value(), bar().maximum());

    QStringList back = walk(Qt::Key_Up);
    std::ranges::reverse(back);
    EXPECT_EQ(back, all);

    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    EXPECT_EQ(current(), all[2 * (lines - 1)]);
    turnWheel(1);
    EXPECT_EQ(hits(), all.mid(lines + 2, lines));
    EXPECT_EQ(current(), all[2 * (lines - 1)]);
    turnWheel(50);
    EXPECT_EQ(hits(), all.last(lines));

    bar().triggerAction(QScrollBar::SliderToMinimum);
    bar().triggerAction(QScrollBar::SliderPageStepAdd);
    bar().triggerAction(QScrollBar::SliderSingleStepSub);
    EXPECT_EQ(hits(), all.mid(lines - 2, lines));

    window().resize(window().width(), window().height() + 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hitList().visibleLines() > lines; }));
    EXPECT_EQ(hits(), all.mid(lines - 2, hitList().visibleLines()));

    bar().setSliderPosition(bar().maximum() / 2);
    EXPECT_NEAR(all.indexOf(hits().front()), kEntries / 2, 16);
    bar().triggerAction(QScrollBar::SliderToMaximum);
    EXPECT_EQ(hits(), all.last(hitList().visibleLines()));
}

INSTANTIATE_TEST_SUITE_P(Both, HitListOf, testing::Values("Wort", "Wort1"));

/// Only a list of hits keeps its current line while that is scrolled out of view.
using HitListMenu = HitListOf;

TEST_P(HitListMenu, AKeyOpensItBesideTheCurrentLineOrAtTheNearerEdgeAndAClickAtThePointer) {
    QWidget& view = *hitList().viewport();
    // A key asks at the middle of the list, a click where it is; a click reaches the view.
    const auto menuTop = [&](QContextMenuEvent::Reason reason, QPoint at) {
        int top = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            watch.stop();
            top = menu->geometry().top();
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        watch.start(0);
        QContextMenuEvent event(reason, at, view.mapToGlobal(at));
        QWidget& receiver = reason == QContextMenuEvent::Mouse ? view : hitList();
        QApplication::sendEvent(&receiver, &event);
        return top;
    };
    const auto byKey = [&] { return menuTop(QContextMenuEvent::Keyboard, view.rect().center()); };
    const int viewTop = view.mapToGlobal(QPoint()).y();

    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    turnWheel(-50);
    EXPECT_EQ(byKey(), viewTop + view.height() - 1);
    turnWheel(50);
    EXPECT_EQ(byKey(), viewTop);
    EXPECT_EQ(menuTop(QContextMenuEvent::Mouse, {20, 30}), viewTop + 30);
}

INSTANTIATE_TEST_SUITE_P(Results, HitListMenu, testing::Values("Wort1"));

/// A list of one hit, with room below it.
using HitListOfOne = HitListOf;

TEST_P(HitListOfOne, AClickBelowTheLastHitOpensNoMenu) {
    QWidget& view = *hitList().viewport();
    const auto menuOpens = [&](QPoint at) {
        bool opened = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            watch.stop();
            opened = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        watch.start(0);
        QTest::mouseClick(&view, Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
        QApplication::sendEvent(&view, &event);
        return opened;
    };
    ASSERT_EQ(hits(), QStringList{"Wort199"});
    const QRect last = hitList().lineRect(0);
    ASSERT_LT(last.bottom() + 10, view.height());

    EXPECT_TRUE(menuOpens(last.center()));
    EXPECT_FALSE(menuOpens({last.center().x(), last.bottom() + 10}));
    EXPECT_EQ(current(), "Wort199");
}

INSTANTIATE_TEST_SUITE_P(One, HitListOfOne, testing::Values("Wort199"));

/// A whole word finds its headword among many that begin with it. Hits come book by book, so all
/// of the first book stand before the word's own entry in the second.
class HitListOfManyLonger : public support::ProgramTest {
protected:
    static constexpr int kLonger = 250;

    void SetUp() override {
        std::string first = "name: FIRST\nid: 40\ntitle: Erstes\n";
        for (int number = 0; number < kLonger; ++number)
            first += "\n== Schlagwort" + std::to_string(100 + number) + "\ntext\n";
        support::useBooks(
            {first,
             "name: SECOND\nid: 41\ntitle: Zweites\n\n== Schlagball\ntext\n\n== Schlag\ntext\n"});
        ASSERT_TRUE(start());
    }
};

TEST_F(HitListOfManyLonger, ReturnOpensTheEntrySpeltAsTypedWhereverItStands) {
    search("Schlag");
    ASSERT_FALSE(hitList().isAlphabetical());
    const ObjectList& found = hitList().query().as<QueryObject>()->queryResults();
    ASSERT_EQ(found.count(), kLonger + 2);
    ASSERT_EQ(plainBookText(objectTitle(found[0])), "Schlagwort100");
    key(Qt::Key_Return);
    EXPECT_EQ(tabs().currentTitle(), "Schlag");
}

TEST(QueryText, TypedTextBecomesAQuery) {
    // Nothing that the encoding lacks may become a wildcard.
    EXPECT_EQ(typedBytes(" „Čapek“ Tu\u0308r π "), "\"Capek\" T\xFCr ");
    EXPECT_EQ(encodedQuery(" „Čapek“ α Tu\u0308r \U0001F600 \u4E00 ", false),
              "\"\xA1\x2D"
              "apek\" \xA4\xB9 T\xA0\xFCr  ");
    EXPECT_EQ(encodedQuery("Д *", false), "\xA5\x3D *");
    // A Hangul syllable comes apart into letters, which are not its marks.
    EXPECT_EQ(encodedQuery("Haus\uD55C\uAE00", false), "Haus");
    EXPECT_EQ(typedBytes("Haus\uD55C\uAE00"), "Haus");
    // Text from a PDF or a web page: a ligature, full-width letters and no-break spaces stand for
    // plain letters and blanks.
    const char* const pasted = "\uFB01nden\u00A0\uFF28\uFF41\uFF55\uFF53\u202F\u2003am\tSee\u00A0";
    EXPECT_EQ(encodedQuery(pasted, false), "finden Haus  am See");
    EXPECT_EQ(typedBytes(pasted), "finden Haus  am See");
    // The books know the capital sharp s and the long s as ß and s; a dash or minus sign divides
    // words there, as a hyphen does.
    EXPECT_EQ(typedBytes("STRAẞE Waſſer"),
              "STRA\xDF"
              "E Wasser");
    EXPECT_EQ(encodedQuery("STRAẞE Waſſer", false),
              "STRA\xA0\xDF"
              "E Wasser");
    EXPECT_EQ(encodedQuery("1990–2000 5−3 A‑Z –", false), "1990 2000 5 3 A Z ");
    EXPECT_EQ(typedBytes("1990–2000 5−3 „Aal—Erde“"), "1990 2000 5 3 \"Aal Erde\"");
    // So do the signs that stand between words.
    EXPECT_EQ(encodedQuery("Haus…Tor 3×4 Aal·Erde A→B", false), "Haus Tor 3 4 Aal Erde A B");
    EXPECT_EQ(typedBytes("Haus…Tor 3×4 Aal·Erde A→B"), "Haus Tor 3 4 Aal Erde A B");
    // And every other sign of the books that folds to no letter, guillemets and blanks of any
    // width among them, but not a quotation mark, an apostrophe or a letter, which is found as
    // typed.
    for (const auto& [typed, query] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Haus÷Tür «Haus»Tor 5°C m²", "Haus Tür Haus Tor 5 C m"},
             {"a¤b¶c§d±e¬f¦g¡h¿i µm ½l", "a b c d e f g h i µm l"},
             {"Hạnoi Ǻngström Հայ haʊs", "Hạnoi Ǻngström Հայ haʊs"},
             {"„Haus“ l’Etna l'Etna", "\"Haus\" l’Etna l'Etna"}})
        EXPECT_EQ(encodedQuery(typed, false), storableQuery(query)) << typed;
    EXPECT_EQ(typedBytes("Haus÷Tür «Haus»Tor „5°C“"), "Haus T\xFCr Haus Tor \"5 C\"");
    // A divider is a blank only between words: one that would leave punctuation alone as a word,
    // which finds nothing, or stand at an end goes.
    for (const auto& [typed, query] : std::initializer_list<std::pair<const char*, const char*>>{
             {"«Fisch», Meer", "Fisch, Meer"},
             {"„schlangenförmiger «Fisch», der“", "\"schlangenförmiger Fisch, der\""},
             {"Fisch»,«Meer»; Aal«", "Fisch, Meer; Aal"},
             {"Haus»«Tür Haus–,Tür", "Haus Tür Haus ,Tür"}}) {
        EXPECT_EQ(encodedQuery(typed, false), storableQuery(query)) << typed;
        EXPECT_EQ(typedBytes(typed), typedBytes(query)) << typed;
    }
    // So does a word of signs alone, such as French typing leaves before ';', ':', '!' and '?' and
    // inside guillemets: the books hold no such word. Operators, wildcards, fields, weights and
    // quotation marks stay, and a divider next to a wildcard that stands alone leaves it alone.
    for (const auto& [typed, query] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Fisch , Meer", "Fisch  Meer"},
             {"Fisch ; Meer ’ Aal = $", "Fisch  Meer  Aal  "},
             {"Fisch : Meer: Aal:", "Fisch  Meer Aal"},
             {"« Fisch » , „Meer , Aal“", " Fisch   \"Meer  Aal\""},
             {"Fisch ,& Meer ,|, Aal (,)", "Fisch & Meer | Aal ()"},
             {"Fisch ! Meer ? * . ^ ^20 x^20 - +", "Fisch ! Meer ? * . ^ ^20 x^20 - +"},
             {"Fisch :ORT=, ,:ORT=x Aal %, ' 3", "Fisch :ORT=, :ORT=x Aal %  3"},
             {"Ost …* *–", "Ost * *"},
             {"Ost… Haus:ORT", "Ost Haus:ORT"},
             {"Fisch ,–Meer «,»Aal «Ost»,", "Fisch Meer Aal Ost,"}}) {
        EXPECT_EQ(encodedQuery(typed, false), storableQuery(query)) << typed;
        EXPECT_EQ(typedBytes(typed), query) << typed;
    }
    for (const char* const signs : {",", " , ; ", "« , »", "’ …", ":"}) {
        EXPECT_EQ(encodedQuery(signs, false), "") << signs;
        EXPECT_EQ(encodedQuery(signs, true), "") << signs;
    }
    // A line of dividers alone is no query.
    EXPECT_EQ(encodedQuery("«»÷ –", false), "");
    EXPECT_EQ(encodedQuery("«»÷ –", true), "");
    // Next to a wildcard, a divider would leave it alone as a word; a field's value is looked up as
    // written.
    for (const char* const kept : {"Haus–*", "Haus−?", "*–tür", "Haus…*", "Haus÷*", "*«Haus",
                                   "Aal:ORT=Baden–Baden", "Aal:ORT=5°C"})
        EXPECT_EQ(encodedQuery(kept, false), storableQuery(kept)) << kept;
    EXPECT_EQ(encodedQuery(":ORT=Baden–Baden Aal–Erde", false),
              storableQuery(":ORT=Baden–Baden") + " Aal Erde");
    EXPECT_EQ(encodedQuery("„Aal–Erde“", true), "\"Aal Erde\"");
    EXPECT_EQ(encodedQuery(" – ", false), "");
    EXPECT_EQ(encodedQuery("„altes“ Haus", true), "\"altes Haus\"");
    EXPECT_EQ(encodedQuery("\"", true), "");
    // A bar is the search's own.
    EXPECT_EQ(encodedQuery("Haus|Hof", false), "Haus|Hof");
    EXPECT_EQ(phraseQuery("\"altes\" Haus"), "\"altes Haus\"");
    EXPECT_EQ(phraseQuery("\""), "");
    EXPECT_EQ(truncatedQuery("(Haus|Hof) !Tor \"alte Eiche\" a* :WORTART=VERB x^200"),
              "(Haus*|Hof*) !Tor* \"alte Eiche\" a* :WORTART=VERB x^200");
}

/// The words of the entry that the find bar marks for what is typed, as the books spell them.
QStringList markedInEntry(const QString& typed, std::u16string_view entry) {
    const std::string text = support::bookText(entry);
    std::vector<int> positions;
    staticFullText::findQueryFulltextSearchResults(
        positions, truncatedQuery(encodedQuery(typed, false)), text);
    std::map<int, QString> words;
    WordExtractor extractor(text);
    for (std::string word; extractor.extractWord(word) > 0;)
        words[extractor.getLastWordStartPosition()] = plainBookText(word);
    QStringList marked;
    for (const int position : positions)
        marked << words[position];
    return marked;
}

TEST(QueryText, FindInTheEntryMarksWhatIsTypedInEveryScriptOfTheBooks) {
    // Each typed word holds a character whose second byte in the books' encoding looks like an
    // operator, a quotation mark, a wildcard, a weight or a field's colon.
    const struct {
        const char* script;
        const char16_t* typed;
        const char16_t* entry;
        QStringList marked;
    } cases[] = {
        {"Polish", u"Śląsk", u"Śląsk Śląskiem Skała", {"Śląsk", "Śląskiem"}},
        {"Polish", u"ą", u"ą č", {"ą"}},
        {"Polish", u"ś", u"ś č", {"ś"}},
        {"Polish", u"się", u"się sień", {"się", "sień"}},
        {"Polish", u"ćm", u"ćma ćmy cma ma", {"ćma", "ćmy", "cma"}},
        {"Czech", u"Ďábel", u"Ďábel Ďáblové ábel", {"Ďábel"}},
        {"Slovak", u"Ľud", u"Ľudia Ľudovít dia", {"Ľudia", "Ľudovít"}},
        {"Latvian", u"māja", u"māja mājas mala", {"māja", "mājas"}},
        {"Esperanto", u"ĉiu", u"ĉiu ĉiuj ciu", {"ĉiu", "ĉiuj", "ciu"}},
        {"Greek", u"Ευρώπη", u"Ευρώπη Ευρώπης Αθήνα", {"Ευρώπη", "Ευρώπης"}},
        {"Cyrillic", u"Ёлка", u"Ёлка Ёлками Жук", {"Ёлка", "Ёлками"}},
        {"Cyrillic", u"Жук", u"Жук Жуки кот", {"Жук", "Жуки"}},
        // The letter folds to nothing in the books' search, so "haʊs" begins what "has" begins.
        {"IPA", u"haʊs", u"Hase so sagt", {"Hase"}},
        // A word of letters that fold to nothing would begin every word.
        {"IPA", u"ə", u"ə Haus", {}},
        {"IPA", u"ə Haus", u"ə Haus Hausen", {"Haus", "Hausen"}},
        // A phrase keeps its words whole and is marked at its last word.
        {"Latvian", u"\"māja mājas\"", u"māja mājas mala", {"mājas"}},
    };
    for (const auto& [script, typed, entry, marked] : cases) {
        const QString query = QString::fromUtf16(typed);
        EXPECT_EQ(markedInEntry(query, entry), marked) << script << ": " << query.toStdString();
    }
}

}  // namespace
