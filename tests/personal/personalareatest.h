#pragma once

#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "base/encoding/utfutils.h"
#include "config/network/identificationserver.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "support/configuration.h"
#include "support/enginetest.h"
#include "support/guitest.h"
#include "viewer/displaysetup.h"
#include "viewer/util/qtext.h"

/// The running engine on the sample library, with all that dialogs and trees need.
class PersonalAreaTest : public support::EngineTest {
protected:
    void SetUp() override {
        callback.isHitList = catalogIsQuery;
        dataFolder_ = support::useSampleLibrary();
        start();
        display_.emplace();
    }

    void TearDown() override {
        display_.reset();
        EngineTest::TearDown();
    }

    void restart() {
        display_.reset();
        EngineTest::restart();
        display_.emplace();
    }

    /// Starts anew as the administrator of a network installation, who has not given the password.
    void becomeAdministrator() {
        display_.reset();
        stop();
        support::writeFile(dataFolder_ + "/KELVO.LC", std::string(40, '\0'));
        identifyServer.reset();
        C_IdentificationServer::setIdentifyPath(dataFolder_);
        ASSERT_TRUE(identifyServer.changePassword(kPassword));
        ASSERT_TRUE(identifyServer.isNetworkAdmin());
        start();
        display_.emplace();
    }

    static ObjectPtr addUserBook(int number) {
        protocol().startInstall();
        EXPECT_TRUE(LocalDatabaseProt::createUserBook("Eigenes " + std::to_string(number), "",
                                                      number, false));
        protocol().endInstall();
        return LocalDatabaseProt::getUserBookRoot(LocalDatabaseProt::newUserbookName(number));
    }

    static ObjectPtr article() { return entry("LEX", "Hanse"); }

    static ObjectPtr addBookmark(TextRef title, const ObjectPtr& catalog = catalogAllBookmarks()) {
        return AnchorUtils::createBookmark(UtfUtils::ansi2utf(title), catalog, article(), "");
    }
    static ObjectPtr addRemark(TextRef title, TextRef text) {
        return AnchorUtils::createRemark(UtfUtils::ansi2utf(title), UtfUtils::ansi2utf(text),
                                         catalogAllRemarks(), article(), "");
    }

    static QString titleOf(const ObjectPtr& object) { return catalogTitleShown(object); }

    /// All that lies below a catalogue, in alphabetical order: "A(B C) D".
    static QString contentsOf(const ObjectPtr& catalog) {
        QStringList members;
        for (const ObjectPtr& member : catalogChildren(catalog)) {
            const QString below = contentsOf(member);
            members << titleOf(member) + (below.isEmpty() ? "" : '(' + below + ')');
        }
        members.sort();
        return members.join(' ');
    }

    static QStringList enabledButtons(const QWidget& dialog) {
        QStringList labels;
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->isEnabled()) labels << button->text().remove('&');
        }
        return labels;
    }

    /// Expects a message box, and presses one of its buttons.
    static void answerNext(const QString& text, const QString& button = "OK") {
        support::onNextDialog([=](QDialog& dialog) {
            EXPECT_EQ(dynamic_cast<QMessageBox&>(dialog).text(), text);
            support::press(dialog, button);
        });
    }

    static constexpr std::string_view kPassword = "geheim";

private:
    support::GuiApplication application_;
    std::optional<DisplaySetup> display_;
    std::string dataFolder_;
};
