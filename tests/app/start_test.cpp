#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <QComboBox>

#include "app/search/bookbar.h"
#include "app/search/installedbooks.h"
#include "config/settings/profile.h"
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

/// The changes that this process's watch of the folder asks to hear of, as the kernel tells them in
/// the descriptors' information; nothing when the folder is not watched.
std::optional<unsigned> watchedChanges(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
    DIR* descriptors = ::opendir("/proc/self/fdinfo");
    if (!descriptors) return std::nullopt;
    std::optional<unsigned> changes;
    while (const dirent* entry = ::readdir(descriptors)) {
        std::ifstream information(std::string("/proc/self/fdinfo/") + entry->d_name);
        for (std::string line; std::getline(information, line);) {
            std::istringstream fields(line);
            std::string kind, field;
            if (!(fields >> kind) || !kind.starts_with("inotify")) continue;
            unsigned long inode = 0;
            unsigned mask = 0;
            while (fields >> field) {
                if (field.starts_with("ino:")) inode = std::stoul(field.substr(4), nullptr, 16);
                if (field.starts_with("mask:")) mask = std::stoul(field.substr(5), nullptr, 16);
            }
            if (inode == status.st_ino) changes = changes.value_or(0) | mask;
        }
    }
    ::closedir(descriptors);
    return changes;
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

/// Starts on the sample library in a folder of its own, which no start before has watched.
class StartInAFreshFolder : public support::ProgramTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(support::sandboxPath("fresh/above"));
        std::filesystem::rename(support::useSampleLibrary(),
                                support::sandboxPath("fresh/above/app"));
        support::useDataDirectory(support::sandboxPath("fresh/above/app"));
    }
};

// Marking every name that the kernel remembers in a large folder such as a home can hold up the
// start for many milliseconds, so the folders above the library and the personal data are watched
// for changes of their attributes only once the window has been shown.
TEST_F(StartInAFreshFolder, WatchesTheFoldersAboveForAttributesOnceTheWindowIsShown) {
    ASSERT_TRUE(start(false));
    const std::string above = support::sandboxPath("fresh");
    ASSERT_TRUE(watchedChanges(above) && watchedChanges(getDatabasePath()));
    EXPECT_EQ(*watchedChanges(above) & (IN_ATTRIB | IN_MOVED_TO), IN_MOVED_TO);
    EXPECT_TRUE(*watchedChanges(getDatabasePath()) & IN_ATTRIB);

    QSignalSpy shown(&window(), &KelvoWidget::firstScreenShown);
    activate();
    ASSERT_TRUE(!shown.isEmpty() || shown.wait());
    EXPECT_TRUE(*watchedChanges(above) & IN_ATTRIB);
}

}  // namespace
