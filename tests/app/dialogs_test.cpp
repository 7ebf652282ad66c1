/*
 * Opens the settings, help, password, network and about dialogs on a data directory made for the
 * test, and checks their complaints and what they leave in the profile, the files and the
 * identification server. Calls that run a dialog until it ends get their handler from onNextDialog
 * beforehand. Inside it, submit tries refused input first and reads the complaint, then gives
 * input that is accepted, so that the call returns true.
 */
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>

#include "app/about/aboutbox.h"
#include "app/help/helpengine.h"
#include "app/network/networkdialogs.h"
#include "app/settings/configurationdialog.h"
#include "config/network/identificationserver.h"
#include "config/options/kelvooptions.h"
#include "config/settings/profile.h"
#include "config/system/webutils.h"
#include "support/configuration.h"
#include "support/guitest.h"
#include "viewer/sound/soundplayer.h"

namespace {

class Dialogs : public testing::Test {
protected:
    // The server is a global object shared by the tests, so it is reset and pointed at this test's
    // directory before the password is set.
    void setPassword(const char* password) {
        support::writeFile(root_ + "/KELVO.LC", std::string(40, '\0'));
        identifyServer.reset();
        C_IdentificationServer::setIdentifyPath(root_);
        ASSERT_TRUE(identifyServer.changePassword(password));
    }

    /// Fills the fields, presses "OK" and answers the dialog's complaint.
    static QString submit(QDialog& dialog, const QStringList& texts) {
        // The fields come in the order in which they were added to the dialog, and the texts have
        // to follow it. The dialog needs at least as many fields as there are texts.
        const auto edits = dialog.findChildren<QLineEdit*>();
        for (int i = 0; i < texts.size(); ++i)
            edits.at(i)->setText(texts[i]);
        support::press(dialog, "OK");
        // Callers compare this text after refused input and ignore it after the input that is
        // accepted.
        return dialog.findChild<QLabel*>("problem")->text();
    }

    // Members are built in the order of their declaration, so the application exists before the
    // data directory is set up and is destroyed after the path.
    support::GuiApplication application_;
    const std::string root_ = support::useDataDirectory();
};

// Takes the first top-level window that holds a text browser, and returns an empty string when
// there is none.
QString helpText() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* browser = window->findChild<QTextBrowser*>();
        if (!browser) continue;
        support::screenshot(*window, "help");
        return browser->toPlainText();
    }
    return {};
}

}  // namespace

TEST_F(Dialogs, SettingsChangeOnlyWhenConfirmed) {
    CKelvoOptions& options = *globalKelvoOptions();
    options.ReadOptions();
    const std::string font = options.markerOptions.GetFontName();

    // The cancelled round has to come first: it expects the defaults, 18 and no player, which the
    // confirmed round overwrites with 24 and aplay.
    for (const bool confirmed : {false, true}) {
        ConfigurationDialog dialog(options, ConfigurationDialog::kSoundPage);
        dialog.show();
        auto* pages = dialog.findChild<QTabWidget*>();
        // The dialog opens on the sound page, so the current page holds the field for the player.
        // The loop below changes the page, so this has to come before it.
        pages->currentWidget()->findChild<QLineEdit*>()->setText("aplay");
        dialog.findChild<QSpinBox*>("textSize")->setValue(24);
        // Turning through the pages also shows that values entered on one page survive until the
        // dialog is closed.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            support::screenshot(dialog, QString("settings%1").arg(page));
        }
        support::press(dialog, confirmed ? "OK" : "Cancel");

        // Built anew from the stored section, so it tells what was saved and not what the dialog
        // or the options hold in memory.
        const COptionsMarker stored(CKelvoOptions::kDefaultSection);
        EXPECT_EQ(stored.GetTextSize(), confirmed ? 24 : 18);
        EXPECT_EQ(stored.GetFontName(), font);
        EXPECT_EQ(getProfileString("soundplayer", "application"), confirmed ? "aplay" : "");
    }
}

TEST_F(Dialogs, AProgramLeftEmptyIsTheDefaultAndNotStoredAsOwn) {
    CKelvoOptions& options = *globalKelvoOptions();
    const struct {
        int page;
        const char* section;
        std::string shown;
    } cases[] = {
        {ConfigurationDialog::kBrowserPage, "browser", defaultBrowser()},
        {ConfigurationDialog::kSoundPage, "soundplayer", QTSoundPlayer::defaultPlayer()},
    };
    // The default appears as placeholder whether or not a program is set. Pressing OK must store
    // the field's own text: empty stays empty, and a path with a blank and an umlaut comes back
    // unchanged.
    for (const auto& [page, section, shown] : cases) {
        for (const char* own : {"", "/opt/Mein Programm/spielt ä"}) {
            writeProfileString(section, "application", own);
            ConfigurationDialog dialog(options, page);
            dialog.show();
            auto* program =
                dialog.findChild<QTabWidget*>()->currentWidget()->findChild<QLineEdit*>();
            EXPECT_EQ(program->text().toStdString(), own) << section;
            EXPECT_EQ(program->placeholderText().toStdString(), shown) << section;
            support::press(dialog, "OK");
            EXPECT_EQ(getProfileString(section, "application"), own) << section;
        }
    }
}

TEST_F(Dialogs, ImportantPassagesStandOutOneWayOrAnother) {
    CKelvoOptions& options = *globalKelvoOptions();
    options.ReadOptions();
    ConfigurationDialog dialog(options, ConfigurationDialog::kAppearancePage);
    dialog.show();
    QCheckBox* colored = nullptr;
    QCheckBox* underlined = nullptr;
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        // The ampersand marks the shortcut letter in a Qt label and is not part of the visible
        // text.
        if (box->text().remove('&') == "Wichtige Stellen farbig") colored = box;
        if (box->text().remove('&') == "Wichtige Stellen unterstrichen") underlined = box;
    }
    ASSERT_TRUE(colored && underlined);

    // Colour alone is on at first. The first click cannot clear it, since nothing else would stand
    // out. Underlining goes on, colour goes off, and the last click cannot clear underlining,
    // which is now alone. This ends in false and true.
    colored->click();
    EXPECT_TRUE(colored->isChecked());
    underlined->click();
    colored->click();
    underlined->click();
    support::screenshot(dialog, "settings-important");
    EXPECT_EQ(std::pair(colored->isChecked(), underlined->isChecked()), std::pair(false, true));

    support::press(dialog, "OK");
    const COptionsMarker stored(CKelvoOptions::kDefaultSection);
    EXPECT_FALSE(stored.GetImportantPartColored());
    EXPECT_TRUE(stored.GetImportantPartUnderlined());
}

TEST_F(Dialogs, EveryHelpTopicHasAPageOfItsOwn) {
    QStringList texts;
    for (const int topic :
         {1050, 1060, 1375, 1376, 1377, 1379, 1380, 1381, 1382, 1383, 1384, 1388, 1389, 7}) {
        ASSERT_TRUE(HelpEngine::showHelp(topic)) << topic;
        texts << helpText();
    }
    // The call returns how many texts it removed, so 0 means that the fourteen topics gave
    // fourteen different pages. The list then still ends with the page of topic 7.
    EXPECT_EQ(texts.removeDuplicates(), 0);
    EXPECT_TRUE(texts.last().startsWith("Willkommen"));
    // The help window stays open after the calls, so it is deleted here, while the application
    // still exists.
    qDeleteAll(QApplication::topLevelWidgets());
}

// A wrong password leaves the dialog open for another try. Geheim is accepted for geheim, so case
// does not count.
TEST_F(Dialogs, TheAdministratorIdentifiesWithTheRightPasswordOnly) {
    setPassword("geheim");
    support::onNextDialog([](QDialog& dialog) {
        EXPECT_EQ(submit(dialog, {"geheim!"}), "Das Passwort ist falsch!");
        support::screenshot(dialog, "identify");
        EXPECT_FALSE(identifyServer.isIdentified());
        submit(dialog, {"Geheim"});
    });
    EXPECT_TRUE(identifyAdministrator(nullptr));
    EXPECT_TRUE(identifyServer.isIdentified());
}

// The tries show one complaint each: wrong old password, forty letters, a repetition that differs,
// and three letters where four are needed. Tür7 and tür7 pass as equal because case is ignored.
TEST_F(Dialogs, ANewPasswordMustBeSoundAndRepeated) {
    setPassword("geheim");
    support::onNextDialog([](QDialog& dialog) {
        const QString tooLong(40, 'a');
        EXPECT_EQ(submit(dialog, {"falsch", "neues", "neues"}), "Das Passwort ist falsch!");
        EXPECT_EQ(submit(dialog, {"geheim", tooLong, tooLong}),
                  "Das neue Passwort enthält unerlaubte Zeichen!");
        EXPECT_EQ(submit(dialog, {"geheim", "neues", "neuer"}), "Das Kontrollpasswort ist falsch!");
        EXPECT_EQ(submit(dialog, {"geheim", "neu", "neu"}),
                  "Das neue Passwort muss mindestens 4 Buchstaben haben!");
        support::screenshot(dialog, "password");
        submit(dialog, {"geheim", "Tür7", "tür7"});
    });
    EXPECT_TRUE(changeAdministratorPassword(nullptr));
    // The server takes the password as Latin-1 bytes, in which FC is ü.
    EXPECT_TRUE(identifyServer.identify("t\xFCr7"));
}

// The first folder has no list, and the complaint names the path that was looked for. Once the
// second is accepted, the local book list must refer to the shared one.
TEST_F(Dialogs, ANetworkFolderMustHoldABookList) {
    support::writeFile(root_ + "/data/all_ld.ml", "");
    support::writeFile(support::sandboxPath("shared/data/net_ld.ml"), "");
    support::onNextDialog([](QDialog& dialog) {
        EXPECT_TRUE(submit(dialog, {"/nowhere"}).contains("/nowhere/data/net_ld.ml"));
        support::screenshot(dialog, "network");
        submit(dialog, {QString::fromStdString(support::sandboxPath("shared"))});
    });
    EXPECT_TRUE(connectToNetworkFolder(nullptr));
    EXPECT_THAT(support::readFile(root_ + "/data/all_ld.ml"),
                testing::HasSubstr("0 " + support::sandboxPath("shared/data/net_ld.ml")));
}

TEST_F(Dialogs, TheAboutBoxNamesTheVersion) {
    QString text;
    // The labels are read while the box is open. The handler writes to a local variable, which is
    // still alive because the box runs within this test.
    support::onNextDialog([&](QDialog& dialog) {
        support::screenshot(dialog, "about");
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            text += label->text();
    });
    showAboutBox(nullptr);
    EXPECT_TRUE(text.contains("Tolvane 4.10"));
}
