/*
 * Checks which places in a text the combo box offers for an annotation and which text is stored
 * for the chosen one. `fill` gets either a current position, from which it picks the best place,
 * or an existing anchor, whose stored place it shows. Both tests create an application first,
 * since a combo box cannot exist without one.
 */
#include <QComboBox>

#include "objects/core/objectfactory.h"
#include "support/guitest.h"
#include "viewer/anchors/annotationcombos.h"

namespace {

using TP = TextPosition::TP;

QString offered(const QComboBox& combo) {
    QStringList titles;
    for (int i = 0; i < combo.count(); ++i)
        titles << (i == combo.currentIndex() ? "*" : "") + combo.itemText(i);
    return titles.join(' ');
}

TEST(TextPosition, OffersThePlacesThatThereAreAndWritesTheBest) {
    const support::GuiApplication application;
    // Equal first and second numbers mean the cursor and different ones a range, written smaller
    // end first: 300 and 255 become `0x000000FF 0x0000012c`. With -1 as the first number neither
    // is offered, so {-1, 7, -1} leaves only the whole entry, stored as an empty text.
    const struct {
        TextPosition position;
        const char *offered, *text;
    } cases[] = {
        {{255, 255, 300}, "Alles *Cursor Fenster", "0x000000FF 0x000000ff"},
        {{300, 255, 0}, "Alles *Bereich Fenster", "0x000000FF 0x0000012c"},
        {{10, -1, -1}, "Alles *Bereich", "0x00000000 0x0000000a"},
        {{-1, -1, 4096}, "Alles *Fenster", "0x00001000 0x00001000"},
        {{-1, 7, -1}, "*Alles", ""},
    };
    QComboBox combo;
    EXPECT_EQ(TextPositionCombo::getCurrent(combo), std::nullopt);
    for (const auto& [position, titles, text] : cases) {
        // The same box is filled again for each case, so the entries of the one before have to go.
        TextPositionCombo::fill(combo, position, {});
        EXPECT_EQ(offered(combo), titles);
        EXPECT_EQ(TextPositionCombo::getCurrent(combo), position.getPositionType());
        EXPECT_EQ(position.anchorPosition(), text);
    }
}

// Two numbers with `0x` are needed, equal for the cursor and different for a range; other texts
// mean the whole entry. Numbers above 0x7FFFFFFF keep their type but are shown as the whole entry.
TEST(TextPosition, ShowsThePlaceOfAnExistingAnnotation) {
    const support::GuiApplication application;
    // A place that the window cannot offer is kept as it was stored, and the combo box shows the
    // entry as a whole.
    const struct {
        std::string text;
        TP type, shown;
    } cases[] = {
        {"0x10 0x10", TP::Cursor, TP::Cursor},
        {"0x000000FF 0x0000012c", TP::Range, TP::Range},
        {"0x80000000 0x80000000", TP::Cursor, TP::All},
        {"0xFFFFFFFF 0x00000010", TP::Range, TP::All},
        {"10 10", TP::All, TP::All},
        {"0x10 12", TP::All, TP::All},
        {"0x10", TP::All, TP::All},
        {"somewhere", TP::All, TP::All},
        {"", TP::All, TP::All},
    };
    for (const auto& [text, type, shown] : cases) {
        const ObjectPtr anchor = MakeObject("Type=Anchor\nPosition=" + text + "\n").release();
        EXPECT_EQ(TextPosition(anchor).getPositionType(), type) << text;
        QComboBox combo;
        // The anchor's stored place must win over the current position given with it, and the box
        // is disabled because that place is only shown, not chosen.
        TextPositionCombo::fill(combo, TextPosition(1, 2, 3), anchor);
        EXPECT_EQ(TextPositionCombo::getCurrent(combo), shown) << text;
        EXPECT_FALSE(combo.isEnabled());
    }
}

}  // namespace
