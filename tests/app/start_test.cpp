#include <QComboBox>

#include "app/search/bookbar.h"
#include "app/search/installedbooks.h"
#include "personal/tree/qtcollectiontree.h"
#include "support/programtest.h"

namespace {

using testing::ElementsAre;

QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool isBlank(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) return false;
        }
    }
    return true;
}

/// The window is shown with its current tab first; the other tabs, the catalogue tree and the icons
/// of the books off the desk follow.
class StartInStages : public support::ProgramTest {
protected:
    /// Three tabs with the middle one current, the tree shown and one book off the desk.
    void leaveAWindowWithEverything() {
        open("Haus");
        for (const char* title : {"Alpen", "Hamburg"}) {
            choose("Neuer Reiter");
            open(title);
        }
        tabs().setCurrentIndex(1);
        choose("Katalogbaum");
        if (bookBar().at(0)->isChecked()) bookBar().at(0)->trigger();
        ASSERT_FALSE(bookBar().at(0)->isChecked());
        quit();
    }

    QList<QAction*> bookBar() { return find<BookBar>().menu().actions(); }

    QStringList tabTitles() {
        QStringList titles;
        for (int index = 0; index < tabs().count(); ++index)
            titles << tabs().tabText(index);
        return titles;
    }

    void expectTheWholeWindow() {
        EXPECT_THAT(tabTitles(), ElementsAre("Haus", "Alpen", "Hamburg"));
        EXPECT_EQ(tabs().currentTitle(), "Alpen");
        EXPECT_TRUE(find<QtCollectionTree>().isVisible());

        const std::vector<InstalledBook> books = installedBooks();
        const QList<QAction*> bar = bookBar();
        auto& range = find<QComboBox>("range");
        ASSERT_EQ(bar.size(), static_cast<qsizetype>(books.size()));
        for (size_t book = 0; book < books.size(); ++book) {
            const QImage icon = pictureOf(QIcon(smallBookIcon(books[book].name)));
            const int row = range.findData(fromLatin1(books[book].name));
            EXPECT_EQ(pictureOf(bar[book]->icon()), icon) << books[book].name;
            EXPECT_EQ(pictureOf(range.itemIcon(row)), icon) << books[book].name;
        }
    }

    void SetUp() override {
        support::useSampleLibrary();
        ASSERT_TRUE(start());
    }
};

TEST_F(StartInStages, TheWindowIsWholeOnceTheStartHasSettled) {
    const QString offDesk = bookBar().at(0)->text();
    leaveAWindowWithEverything();

    ASSERT_TRUE(start(false));
    EXPECT_THAT(tabTitles(), ElementsAre("Alpen"));
    EXPECT_TRUE(isBlank(pictureOf(bookBar().at(0)->icon()))) << offDesk.toStdString();
    EXPECT_FALSE(bookBar().at(0)->isChecked());
    // The bar shows the next book, which lies on the desk, with its icon from the first picture.
    const QAction* onDesk = bookBar().at(1);
    ASSERT_TRUE(onDesk->isChecked() &&
                find<BookBar>().widgetForAction(bookBar().at(1))->isVisible());
    EXPECT_EQ(pictureOf(onDesk->icon()), pictureOf(QIcon(smallBookIcon(installedBooks()[1].name))));

    QSignalSpy shown(&window(), &KelvoWidget::firstScreenShown);
    activate();
    ASSERT_TRUE(!shown.isEmpty() || shown.wait());
    expectTheWholeWindow();
    support::screenshot(window(), "start-settled");
}

// The icon is decoded beside the library's opening, and handed to the window before it is made.
TEST_F(StartInStages, TheWindowHasTheProgramIconFromTheFirstPicture) {
    quit();
    ASSERT_TRUE(start(false));
    const QImage icon = QImage(":/images/tolvane64.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    for (const QIcon& shown : {QApplication::windowIcon(), window().windowIcon()})
        EXPECT_EQ(shown.pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32), icon);
}

TEST_F(StartInStages, AQuitBeforeTheRestIsMadeKeepsTheTabs) {
    leaveAWindowWithEverything();
    ASSERT_TRUE(start(false));
    quit();
    ASSERT_TRUE(start());
    expectTheWholeWindow();
}

}  // namespace
