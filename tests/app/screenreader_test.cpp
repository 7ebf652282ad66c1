#include <climits>

#include <QAccessible>
#include <QRegularExpression>

#include "app/search/hitlist.h"
#include "support/programtest.h"
#include "view/document/selectdocument.h"
#include "viewer/textview/kvbwidget.h"

namespace {

using ScreenReader = support::ProgramTest;

QAccessibleTextInterface* textOf(QWidget& widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
    return node ? node->textInterface() : nullptr;
}

// The words as the book's source has them, with its markup taken out by hand.
TEST_F(ScreenReader, ReadsTheEntryInOrderAndItsSelection) {
    open("Hafen");
    KVBWidget& canvas = article().canvas();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&canvas);
    QAccessibleTextInterface* text = textOf(canvas);
    ASSERT_TRUE(node && text);
    EXPECT_TRUE(node->state().readOnly);
    EXPECT_NE(node->role(), QAccessible::EditableText);

    const QString all = text->text(0, text->characterCount());
    EXPECT_EQ(all.size(), text->characterCount());
    EXPECT_THAT(all.toStdString(),
                testing::ContainsRegex("Hafen.*der.*Pl\\. Häfen.*geschützter Platz, an dem "
                                       "Schiffe anlegen.*das Schiff läuft in den Hafen ein"));
    EXPECT_EQ(text->selectionCount(), 0);

    // A word inside the entry, selected as a double click or the keys would.
    canvas.setFocus();
    key(Qt::Key_Home, Qt::ControlModifier);
    for (int word = 0; word < 3; ++word)
        key(Qt::Key_Right, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_GT(start, 0);
    const QString copied = QString::fromStdString(article().getPrimarySelectionText().value_or(""));
    EXPECT_FALSE(copied.trimmed().isEmpty());
    EXPECT_EQ(text->text(start, end).trimmed(), copied.trimmed());
    EXPECT_EQ(text->cursorPosition(), end);

    // Another entry is another text, also through the interface that a reader already holds.
    open("Hafer");
    EXPECT_EQ(textOf(canvas), text);
    EXPECT_THAT(
        text->text(0, text->characterCount()).toStdString(),
        testing::AllOf(testing::HasSubstr("Hafer"), testing::Not(testing::HasSubstr("Häfen"))));
}

TEST_F(ScreenReader, KeepsOffsetsInsideTheTextAndReadsNoDocumentAsEmpty) {
    open("Hafen");
    KVBWidget& canvas = article().canvas();
    QAccessibleTextInterface* text = textOf(canvas);
    ASSERT_TRUE(text);
    const int count = text->characterCount();
    const QString all = text->text(0, count);
    ASSERT_GT(count, 4);
    const std::pair<int, int> wholeRanges[] = {{0, -1}, {-1, -1}, {-7, count + 9}, {0, INT_MAX}};
    for (const auto& [start, end] : wholeRanges)
        EXPECT_EQ(text->text(start, end), all) << start << ".." << end;
    EXPECT_EQ(text->text(-3, 2), all.left(2));
    EXPECT_EQ(text->text(3, 1), QString());
    EXPECT_EQ(text->text(count + 5, count + 9), QString());

    canvas.setDocument(nullptr);
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->text(0, -1), QString());
    EXPECT_EQ(text->text(-1, 5), QString());
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 0);
}

/// Every line in view as the reader meets it: name, and whether it is selected and focused.
QStringList linesOf(HitList& list) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&list);
    QStringList lines;
    for (int index = 0; node && index < node->childCount(); ++index) {
        QAccessibleInterface* line = node->child(index);
        if (!line) {
            lines << "missing";
            continue;
        }
        const QAccessible::State state = line->state();
        lines << QString("%1 %2%3%4")
                     .arg(line->text(QAccessible::Name))
                     .arg(line->role() == QAccessible::ListItem ? "item" : "other")
                     .arg(state.selected ? " selected" : "")
                     .arg(state.focused ? " focused" : "");
        if (node->indexOfChild(line) != index) lines.back() += " misplaced";
    }
    return lines;
}

/// As drawn, with the second line the current one.
QStringList expectedLines(const QStringList& titles, bool focused) {
    QStringList lines;
    for (int index = 0; index < titles.size(); ++index) {
        lines << titles[index] + " item" +
                     (index == 1 ? (focused ? " selected focused" : " selected") : "");
    }
    return lines;
}

// The headword list and a list of results, which are drawn alike.
TEST_F(ScreenReader, HearsTheHitsAndTheCurrentOne) {
    for (const auto& [query, alphabetical] : {std::pair{"Ha", true}, {"Haus*", false}}) {
        SCOPED_TRACE(query);
        search(query);
        EXPECT_EQ(hitList().isAlphabetical(), alphabetical);
        key(Qt::Key_Down);
        const QStringList titles = hits();
        ASSERT_GE(titles.size(), 2);
        EXPECT_EQ(linesOf(hitList()), expectedLines(titles, true));

        // Out of the search line, the current hit stays selected, but the keys go elsewhere.
        article().canvas().setFocus();
        QApplication::processEvents();
        EXPECT_EQ(linesOf(hitList()), expectedLines(titles, false));
    }
}

// A line held from a longer list stands for nothing once the list is shorter.
TEST_F(ScreenReader, ForgetsTheLinesThatAShorterListNoLongerHas) {
    search("Ha");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&hitList());
    ASSERT_TRUE(node);
    const int longer = node->childCount();
    ASSERT_GE(longer, 3);
    QAccessibleInterface* last = node->child(longer - 1);
    ASSERT_TRUE(last && last->isValid());

    search("Hafer*");
    const int shorter = node->childCount();
    ASSERT_LT(shorter, longer - 1);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(last->text(QAccessible::Name), QString());
    EXPECT_TRUE(last->state().invalid);
    EXPECT_EQ(node->indexOfChild(last), -1);
    EXPECT_EQ(node->child(shorter), nullptr);
    EXPECT_EQ(node->child(-1), nullptr);
}

}  // namespace
