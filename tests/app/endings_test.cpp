#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>

#include "config/settings/profile.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"
#include "support/dialogscript.h"
#include "support/locations.h"
#include "support/programtest.h"

namespace {

/// A logout, a shutdown, a closed terminal, Ctrl+C or a display that goes away, while the
/// program's event loop runs.
class EndedFromOutside : public support::ProgramTest {
protected:
    /// Runs the event loop as the program does, and sends the signals once it runs. True when the
    /// loop ended as a quit ends it, with the window closed.
    bool runUntilQuit(std::initializer_list<int> numbers) {
        QTimer::singleShot(0, [numbers] {
            for (const int number : numbers)
                ::raise(number);
        });
        // Only so that a signal that is not heard fails the test in place of hanging it.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([] { QApplication::exit(1); });
        giveUp.start(kGiveUp);
        return QApplication::exec() == 0 && !window().isVisible();
    }

    QStringList tabTitles() {
        QStringList titles;
        for (int index = 0; index < tabs().count(); ++index)
            titles << tabs().tabText(index);
        return titles;
    }

    static constexpr std::chrono::seconds kGiveUp{60};
};

TEST_F(EndedFromOutside, ASignalKeepsTheTabsTheSearchesAndTheHistoryAsAQuitDoes) {
    const struct {
        int number;
        const char* entry;
    } cases[] = {{SIGTERM, "Hafen"}, {SIGHUP, "Alpen"}, {SIGINT, "Haus"}};
    for (const auto& [number, entry] : cases) {
        SCOPED_TRACE(strsignal(number));
        key(Qt::Key_T, Qt::ControlModifier);
        open(entry);
        const QStringList titles = tabTitles();
        const int searches = theGlobalSearchResult()->getCount();
        const int visits = theGlobalHistory()->getCount();
        ASSERT_TRUE(runUntilQuit({number}));
        restart();
        EXPECT_EQ(tabTitles(), titles);
        EXPECT_EQ(tabs().currentTitle(), entry);
        EXPECT_EQ(theGlobalSearchResult()->getCount(), searches);
        EXPECT_EQ(theGlobalHistory()->getCount(), visits);
    }
}

// The editor would ask whether to drop the typed title, and nobody is there to answer.
TEST_F(EndedFromOutside, ASignalDismissesADialogWithATypedTextAndASecondChangesNothing) {
    open("Alpen");
    QTimer typing;
    typing.callOnTimeout([&typing] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        typing.stop();
        dialog->findChild<QComboBox*>("title")->setEditText("Halb getippt");
        ::raise(SIGTERM);
        ::raise(SIGHUP);
    });
    typing.start(1);
    QTimer::singleShot(0, [this] { command("Anmerkungen")->trigger(); });
    ASSERT_TRUE(runUntilQuit({}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    restart();
    EXPECT_EQ(tabs().currentTitle(), "Alpen");
}

// The session manager's end of the session reaches the program as a quit of the application. The
// dialog would ask whether to drop the typed remark while the logout waits.
TEST_F(EndedFromOutside, TheEndOfTheSessionDismissesADialogWithATypedTextWithoutAsking) {
    open("Alpen");
    support::DialogScript user;
    user.on("Anmerkungen", [](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>()->setPlainText("Halb getippt");
        QEvent quit(QEvent::Quit);
        QApplication::sendEvent(qApp, &quit);
    });
    QTimer::singleShot(0, [this] { command("Anmerkungen")->trigger(); });
    ASSERT_TRUE(runUntilQuit({}));
    restart();
    EXPECT_EQ(tabs().currentTitle(), "Alpen");
}

// A Wayland desktop hands the window its close while a dialog is open over it.
TEST_F(EndedFromOutside, TheDesktopClosesNoWindowUnderADialog) {
    open("Alpen");
    bool closed = true;
    support::DialogScript user;
    user.on("Anmerkungen", [&](QDialog& dialog) {
        closed = window().close();
        dialog.reject();
    });
    command("Anmerkungen")->trigger();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(EndedFromOutside, ASignalIgnoredAtTheStartStaysIgnoredAndEachGetsItsHandlingBack) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    quit();
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    ASSERT_TRUE(start());
    ::raise(SIGHUP);
    QApplication::processEvents();
    EXPECT_TRUE(window().isVisible());

    quit();
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

class EndedByExit : public EndedFromOutside {
protected:
    void SetUp() override { support::useSampleLibrary(); }

    /// Starts the program in a child process, takes the steps there, and calls `exit` unless a step
    /// does. True when the child ended by that call. The child is made before the start, so that
    /// it has all the threads the program made. Its last handler leaves out the removal of the
    /// sandbox, which this process goes on using.
    bool exitsInAChild(const std::function<void()>& steps) {
        constexpr int kExited = 42;
        const pid_t child = fork();
        if (child == 0) {
            std::atexit([] { _exit(kExited); });
            if (!start()) _exit(EXIT_FAILURE);
            steps();
            std::exit(EXIT_FAILURE);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == kExited;
    }
};

// Qt ends the process with `exit` when the connection to the display breaks.
TEST_F(EndedByExit, AnExitWithTheWindowOpenKeepsWhatAQuitKeeps) {
    ASSERT_TRUE(exitsInAChild([this] {
        key(Qt::Key_T, Qt::ControlModifier);
        open("Hafen");
    }));
    ASSERT_TRUE(start());
    EXPECT_EQ(tabs().count(), 2);
    EXPECT_EQ(tabs().currentTitle(), "Hafen");
    EXPECT_GT(theGlobalHistory()->getCount(), 0);
}

// While a book is copied, the tabs are closed, and come back once it is in place.
TEST_F(EndedByExit, AnExitDuringAnInstallationKeepsTheTabsThatWereOpen) {
    ASSERT_TRUE(exitsInAChild([this] {
        key(Qt::Key_T, Qt::ControlModifier);
        open("Hafen");
        writeProfileString("Settings", "InstallPath", support::buildPath("samples/medium"));
        support::DialogScript user;
        user.on("Neues Buch", "Weiter >>").on("Lizenz", "Annehmen").on("Erweitern", "Weiter >>");
        user.on("Bestand erweitern", [](QDialog&) { std::exit(EXIT_FAILURE); });
        command("Buch installieren")->trigger();
    }));
    ASSERT_TRUE(start());
    EXPECT_EQ(tabs().count(), 2);
    EXPECT_EQ(tabs().currentTitle(), "Hafen");
}

}  // namespace
