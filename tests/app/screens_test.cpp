#include <gmock/gmock.h>

#include <limits>

#include <QScreen>
#include <QTextBrowser>
#include <QWidget>

#include "app/help/helpengine.h"
#include "app/window/windowsettings.h"
#include "config/settings/profile.h"
#include "support/configuration.h"
#include "support/guitest.h"

namespace {

/// Whether every point of `shown` lies on some screen.
bool isInSight(const QRect& shown) {
    QRegion screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens += screen->availableGeometry();
    return QRegion(shown).subtracted(screens).isEmpty();
}

/// A wide screen with a smaller one to its right, their tops level: below the small one lies a
/// strip that the desktop's bounding box holds but no screen shows.
class WindowPlace : public testing::Test {
protected:
    static QRect restored(const QRect& saved) {
        return restored(saved.x(), saved.y(), saved.width(), saved.height());
    }

    /// Numbers that no rectangle can hold, too.
    static QRect restored(int x, int y, int width, int height) {
        writeProfileInt(kWindowSection, "x", x);
        writeProfileInt(kWindowSection, "y", y);
        writeProfileInt(kWindowSection, "width", width);
        writeProfileInt(kWindowSection, "height", height);
        QWidget window;
        restoreWindowGeometry(window);
        return window.geometry();
    }

    support::ScreenLayout screens_{
        R"({"name": "wide", "x": 0, "y": 0, "width": 1280, "height": 900},
           {"name": "small", "x": 1280, "y": 0, "width": 800, "height": 600})"};
    support::GuiApplication application_;
    const std::string root_ = support::useDataDirectory();
};

/// The screen of a small netbook.
class SmallScreen : public testing::Test {
protected:
    support::ScreenLayout screens_{
        R"({"name": "small", "x": 0, "y": 0, "width": 800, "height": 480})"};
    support::GuiApplication application_;
    const std::string root_ = support::useDataDirectory();
};

}  // namespace

TEST_F(WindowPlace, AWindowComesBackWholeOnTheScreens) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);

    // Where it was left, also across both screens, as long as all of it can be seen.
    for (const QRect kept :
         {QRect(100, 100, 800, 600), QRect(1300, 50, 700, 500), QRect(900, 100, 900, 480)})
        EXPECT_EQ(restored(kept), kept);

    // Below the small screen, off to the side, larger than any screen or of no size: somewhere it
    // can be seen whole, with its size kept where that fits.
    const struct {
        QRect saved;
        QSize size;
    } moved[] = {
        {{1400, 650, 600, 200}, {600, 200}},     {{1300, 400, 700, 400}, {700, 400}},
        {{3000, 2000, 800, 600}, {800, 600}},    {{-900, -700, 800, 600}, {800, 600}},
        {{3000, 2000, 4000, 3000}, {1280, 900}}, {{5000, 100, 0, -1}, {800, 600}},
    };
    for (const auto& [saved, size] : moved) {
        const QRect shown = restored(saved);
        EXPECT_TRUE(isInSight(shown)) << saved.x() << "," << saved.y();
        EXPECT_EQ(shown.size(), size) << saved.x() << "," << saved.y();
    }
}

// Written by hand, at the ends of an int: Qt adds the size to the place.
TEST_F(WindowPlace, APlaceOrSizeFarOutsideTheDesktopGivesAWindowOnTheScreens) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    const struct {
        int x, y, width, height;
        QSize size;
    } cases[] = {
        {kMost, kMost, kMost, kMost, {1280, 900}},
        {kLeast, kLeast, 800, 600, {800, 600}},
        {100, 100, kMost, 600, {1280, 600}},
    };
    for (const auto& [x, y, width, height, size] : cases) {
        const QRect shown = restored(x, y, width, height);
        EXPECT_TRUE(isInSight(shown)) << x << "," << y << " " << width;
        EXPECT_EQ(shown.size(), size) << x << "," << y << " " << width;
    }
}

TEST_F(SmallScreen, TheHelpFitsOnTheScreen) {
    QWidget window;
    window.resize(800, 480);
    window.show();
    ASSERT_TRUE(HelpEngine::showHelp(HelpEngine::kBookmark));

    QWidget* help = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible() && shown->findChild<QTextBrowser*>()) help = shown;
    }
    ASSERT_NE(help, nullptr);
    support::screenshot(*help, "help-small-screen");
    EXPECT_TRUE(isInSight(help->frameGeometry())) << help->width() << "x" << help->height();
    help->close();
}
