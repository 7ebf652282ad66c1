#include <QFile>
#include <QPainter>

#include "facade/objects/transientanchors.h"
#include "storage/files/datafilenames.h"
#include "support/enginetest.h"
#include "support/guitest.h"
#include "viewer/header/dynamicanchorbutton.h"
#include "viewer/icons/bookicons.h"
#include "viewer/icons/catalogicons.h"
#include "viewer/icons/qtuserbooklistview.h"
#include "viewer/util/abbreviatetext.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/qtpixmapbutton.h"

namespace {

class Icons : public support::EngineTest {
protected:
    static QImage iconOf(const ObjectPtr& object) {
        return catalogCreateIcon(object, Qt::white).toImage();
    }

    support::GuiApplication application;
};

TEST_F(Icons, ComeFromTheDataFolderBeforeTheProgramAndAreReadOnce) {
    EXPECT_TRUE(qtloadBookIcon("nothing.bmp").isNull());
    EXPECT_EQ(qtloadBookIcon("57_default_a.bmp").size(), QSize(57, 57));

    const QString path = fromPath(GetFullReadFileName("a_picture.bmp", {}, "data"));
    QImage own(3, 5, QImage::Format_RGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(own.save(path));
    EXPECT_EQ(qtloadBookIcon("a_picture.bmp"), own);
    QFile::remove(path);
    EXPECT_EQ(qtloadBookIcon("a_picture.bmp"), own);
}

TEST_F(Icons, FallBackOnTheDefaultOnlyWhenDrawn) {
    EXPECT_TRUE(bookCreateIcon("UNKNOWN", Qt::white).isNull());

    QPixmap drawn(16, 16);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    bookDrawIcon(painter, 0, 0, "UNKNOWN");
    EXPECT_EQ(drawn.toImage(), bookCreateIcon("default", Qt::white).toImage());
}

TEST_F(Icons, LeadToThePublisherByTheBooksIconOrElseTheDefaultOne) {
    const struct {
        const char *book, *prefix;
        QSize fixedSize;
        const char* shown;  ///< Whose icon the button shows, if any.
    } cases[] = {
        {"WB", "57_", {57, 57}, "WB"},
        {"UNKNOWN", "57_", {57, 57}, "default"},
        {"UNKNOWN", "40_", {40, 40}, nullptr},
        {"UNKNOWN", "big_", {0, 0}, nullptr},
    };
    for (const auto& c : cases) {
        QtPixmapButton button(nullptr);
        assignSingleBookIcon(button, c.book, Qt::white, c.prefix);
        EXPECT_EQ(button.minimumSize(), c.fixedSize) << c.book << ' ' << c.prefix;
        EXPECT_EQ(button.toolTip(), "Homepage des Verlags");
        if (!c.shown) continue;
        EXPECT_EQ(button.maximumSize(), c.fixedSize);
        const QImage icon = bookCreateIcon(c.shown, Qt::white, c.prefix).toImage();
        EXPECT_EQ(button.grab().toImage().convertToFormat(icon.format()), icon) << c.book;
    }
}

TEST_F(Icons, ShowTheBookThatAnAnchorLeadsToOrNothing) {
    const QImage dictionary = bookCreateIcon("WB", Qt::white).toImage();
    EXPECT_EQ(iconOf(entry("WB", "Haus")), dictionary);
    EXPECT_EQ(iconOf(createAnchorObject("Haus", "", entryId("WB", "Haus"))), dictionary);
    EXPECT_NE(iconOf(entry("LEX", "Hanse")), dictionary);

    const ObjectPtr circle =
        makeObject("ObjectID=0x00000007@p\nType=Anchor\nSrc=0x00000007@p\n", ProtPtr(&protocol()));
    EXPECT_EQ(iconOf(circle), iconOf({}));
    EXPECT_EQ(iconOf(createAnchorObject("Weg", "", "0x00000001@gone")), iconOf({}));
    circle->invalidate(UpdateAction::ALL_CHANGED);
}

TEST_F(Icons, TellTheUserDictionariesApart) {
    QtUserBookListView list({3, 7});
    list.show();
    EXPECT_EQ(list.getSelectedIcon(), QtUserBookListView::kNoIcon);
    EXPECT_EQ(list.viewport()->grab(QRect(8, 18, 16, 16)).toImage(),
              bookCreateIcon("userbk7", Qt::white).toImage());
    list.setCurrentRow(1);
    EXPECT_EQ(list.getSelectedIcon(), 7);
}

TEST_F(Icons, AnnounceAnOutlineByItsFirstHeading) {
    const std::pair<const char*, int> widths[] = {
        {"\\S{A;.G1:x}", 42}, {"\\S{A;.G1;x}", 42}, {";.G12 ;.G1:", 0}, {";.G1", 0}, {"", 0}};
    DynamicAnchorButton button(nullptr, "outline");
    for (const auto& [markup, width] : widths) {
        button.setGliederungState(markup);
        EXPECT_EQ(button.size(), QSize(width, 25)) << markup;
    }
}

TEST_F(Icons, HaveCaptionsCutToFit) {
    QPixmap pixmap(1, 1);
    const QPainter painter(&pixmap);
    const QString title = "Kleines Bilderlexikon";
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, 900, 9}), title);
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, 1, 9}), "K...");

    const int width = painter.fontMetrics().horizontalAdvance("Kleines...") + 2;
    EXPECT_EQ(abbreviateText(painter, title, {0, 0, width, 9}), "Kleines...");
}

}  // namespace
