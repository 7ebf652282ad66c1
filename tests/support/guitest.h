#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include "support/sandbox.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace support {

/// Gives the application object made after it these screens, each `{"name": ..., "x": ...,
/// "y": ..., "width": ..., "height": ...}`, in place of the one screen of the offscreen desktop.
/// Make it the fixture's member before the application object.
class ScreenLayout {
public:
    explicit ScreenLayout(std::string_view screens) {
        const std::string layout = sandboxPath("screens.json");
        writeFile(layout, std::string(R"({"screens": [)") + std::string(screens) + "]}");
        if (const char* platform = std::getenv("QT_QPA_PLATFORM")) earlier_ = platform;
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + layout).c_str(), 1);
    }
    ScreenLayout(const ScreenLayout&) = delete;
    ScreenLayout& operator=(const ScreenLayout&) = delete;
    ~ScreenLayout() { setenv("QT_QPA_PLATFORM", earlier_.c_str(), 1); }

private:
    std::string earlier_ = "offscreen";
};

/// The application object of a test that shows widgets. Make it the fixture's first member.
class GuiApplication {
public:
    GuiApplication() {
        static int argc = 1;
        static char name[] = "tolvane";
        static char* argv[] = {name, nullptr};
        makeFolder(sandboxPath("run"));
        chmod(sandboxPath("run").c_str(), S_IRWXU);
        setenv("XDG_RUNTIME_DIR", sandboxPath("run").c_str(), 1);
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QApplication>(argc, argv);
    }

private:
    std::unique_ptr<QApplication> application_;
};

/// The desktop's colours, for as long as this lives; the earlier ones come back after it.
class DesktopPalette {
public:
    explicit DesktopPalette(const QPalette& palette) { QApplication::setPalette(palette); }
    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;
    ~DesktopPalette() { QApplication::setPalette(earlier_); }

    /// Dark windows with light text, every other colour derived from them.
    static QPalette dark() { return QPalette(QColor(49, 54, 59)); }

private:
    QPalette earlier_ = QApplication::palette();
};

/// Presses the button with that label, which is given without its '&'.
inline void press(QWidget& window, const QString& label) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == label && button->isVisible()) return button->click();
    }
    ADD_FAILURE() << "no button " << label.toStdString();
}

/// Runs `use` on the next modal dialog that opens, and rejects it if it is still open afterwards.
/// Call this before the action that opens the dialog, and again inside `use` for one that follows.
inline void onNextDialog(std::function<void(QDialog&)> use) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, use, current = QPointer(QApplication::activeModalWidget())] {
                         const QPointer dialog =
                             qobject_cast<QDialog*>(QApplication::activeModalWidget());
                         if (!dialog || dialog.data() == current.data()) return;
                         timer->stop();
                         use(*dialog);
                         if (dialog && dialog->isVisible()) dialog->reject();
                         timer->deleteLater();
                     });
    timer->start(1);
}

/// Saves a picture of the widget in the folder that TOLVANE_SCREENSHOTS names, if that is set.
inline void screenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    if (!folder.isEmpty()) widget.grab().save(folder + '/' + name + ".png");
}

}  // namespace support
