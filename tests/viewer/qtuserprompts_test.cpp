/*
 * Opens real message boxes and checks their text, their icon and the answer they return. A modal
 * box holds up its caller until it is closed, so `press` comes before the event loop that runs the
 * box: its timer fires inside that loop, notes the box in `seen` and clicks. Boxes are asked for
 * through the message factory, which the fixture leads to `prompts`, or from `prompts` directly.
 */
#include "viewer/prompts/qtuserprompts.h"

#include <gmock/gmock.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "base/hooks/messagefactory.h"
#include "base/util/latin1.h"

namespace {

class QtPrompts : public testing::Test {
protected:
    struct Seen {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    QtPrompts() {
        // `QApplication` keeps references to these, so they must outlive it; hence they are
        // static.
        static int argc = 1;
        static char name[] = "viewer_test";
        static char* argv[] = {name, nullptr};
        // A process can have only one application object, so one that already exists is used.
        if (!QCoreApplication::instance())
            application_ = std::make_unique<QApplication>(argc, argv);
        UserPrompts::install(&prompts);
    }

    /// Notes what the next box shows and presses the button with that label.
    void press(const QString& label) {
        QTimer::singleShot(0, [this, label] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            seen = {box->text(), box->icon()};
            for (QAbstractButton* button : box->buttons()) {
                // Labels may contain `&` to mark the shortcut key: `&Ja` has to match `Ja`.
                if (button->text().remove('&') == label) return button->click();
            }
            ADD_FAILURE() << "no such button";
            // Without this the box would stay open and the test would hang.
            box->done(0);
        });
    }

    QtUserPrompts prompts;
    Seen seen;

private:
    std::unique_ptr<QApplication> application_;
};

TEST_F(QtPrompts, AnswerTheCodeOfTheButton) {
    const struct {
        unsigned flags;
        const char* button;
        int code;
        QMessageBox::Icon icon;
    } cases[] = {
        {4112, "OK", 1, QMessageBox::Critical},
        {36, "Ja", 3, QMessageBox::Question},
        {52, "Nein", 4, QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        press(c.button);
        EXPECT_EQ(messageFactory()->messageBox("Schließen?"_l1, c.flags), c.code);
        EXPECT_EQ(seen.text, "Schließen?");
        EXPECT_EQ(seen.icon, c.icon);
    }
}

TEST_F(QtPrompts, NameFilesWithAllTheirLettersNowAndLater) {
    const std::string folder = "/home/ana/Bücher/Диск 📚";
    const QString shown = QString::fromStdString("Die Datei " + folder + " fehlt für Müller.");
    press("OK");
    EXPECT_EQ(messageFactory()->messageBoxNamingFiles("Die Datei %s fehlt für Müller."_l1, "Fehler",
                                                      kMessageError, folder.c_str()),
              kAnswerOk);
    EXPECT_EQ(seen.text, shown);

    // Cleared, so that the checks below cannot pass on what the first box showed.
    seen = {};
    prompts.tellUtf8Later(shown.toStdString(), "Fehler", UserPrompts::Icon::Warning);
    // The message was only queued, so there is still time to arrange the click; the box opens in
    // `processEvents`.
    press("OK");
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.text, shown);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(QtPrompts, OpenTheSettingsOnlyOnYesAndWhileTheWindowLives) {
    std::vector<int> pages;
    auto window = std::make_unique<QWidget>();
    prompts.setMainWindow(window.get(), [&](int page) { pages.push_back(page); });
    const auto offer = [this](const char* button) {
        press(button);
        prompts.offerSettingsDialog("Ändern?"_l1, "Fehler");
    };

    offer("Nein");
    EXPECT_THAT(pages, testing::IsEmpty());
    offer("Ja");
    // After the window has gone, a "Ja" must no longer reach the callback, so `pages` holds just
    // the one entry from the second offer.
    window.reset();
    offer("Ja");
    EXPECT_THAT(pages, testing::ElementsAre(0));
    EXPECT_EQ(seen.text, "Ändern?");
}

}  // namespace
