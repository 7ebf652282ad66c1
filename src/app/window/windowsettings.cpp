#include "app/window/windowsettings.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSplitter>

#include "config/settings/profile.h"
#include "viewer/util/qtext.h"

namespace {

constexpr QRect kDefaultGeometry(100, 100, 800, 600);
/// Beyond any desktop, and far enough from the limits of an int for Qt to add sizes to places.
constexpr int kFarthest = 1 << 16;

/// A Wayland desktop places the windows itself and tells no program where its window is: the
/// place reads as the corner of the screen there. The one left in the X11 session stays.
bool knowsWindowPlace() {
    return !QGuiApplication::platformName().startsWith("wayland");
}

}  // namespace

void restoreWindowGeometry(QWidget& window) {
    const QPoint place(
        getProfileInt(kWindowSection, "x", kDefaultGeometry.x(), -kFarthest, kFarthest),
        getProfileInt(kWindowSection, "y", kDefaultGeometry.y(), -kFarthest, kFarthest));
    QSize size(getProfileInt(kWindowSection, "width", kDefaultGeometry.width(), 0, kFarthest),
               getProfileInt(kWindowSection, "height", kDefaultGeometry.height(), 0, kFarthest));
    if (size.isEmpty()) size = kDefaultGeometry.size();

    // Screens of different sizes leave parts of their bounding box that no screen shows, so the
    // window keeps its place only where all of it lies on the screens themselves.
    QRegion desktop;
    for (const QScreen* screen : window.screen()->virtualSiblings())
        desktop += screen->availableGeometry();
    if (const QRect wanted(place, size); QRegion(wanted).subtracted(desktop).isEmpty())
        window.setGeometry(wanted);
    else
        window.resize(size.boundedTo(window.screen()->availableGeometry().size()));
    if (getProfileBool(kWindowSection, "maximized", false))
        window.setWindowState(Qt::WindowMaximized);
}

void saveWindowGeometry(const QWidget& window) {
    writeProfileBool(kWindowSection, "maximized", window.isMaximized());
    const QRect geometry = window.normalGeometry();
    if (!geometry.isValid()) return;

    if (knowsWindowPlace()) {
        writeProfileInt(kWindowSection, "x", geometry.x());
        writeProfileInt(kWindowSection, "y", geometry.y());
    }
    writeProfileInt(kWindowSection, "width", geometry.width());
    writeProfileInt(kWindowSection, "height", geometry.height());
}

void restoreSplitter(QSplitter& splitter) {
    const std::string state = getProfileString(kWindowSection, toLatin1(splitter.objectName()));
    splitter.restoreState(QByteArray::fromHex(QByteArray::fromStdString(state)));
}

void saveSplitter(const QSplitter& splitter) {
    writeProfileString(kWindowSection, toLatin1(splitter.objectName()),
                       splitter.saveState().toHex().toStdString());
}
