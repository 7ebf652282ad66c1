/*
 * Tests how a web address reaches a browser, using shell scripts in a sandbox folder that is put
 * on PATH. Each script notes its name and arguments, and its last start sends all notes through a
 * named pipe, so reading the pipe both waits for the browser and shows exactly what it was given.
 * Other tests cover refused addresses, the questions shown after a failed start, and child
 * processes that end at once. The failure of an opener that did start arrives later through Qt's
 * event loop, so that test has to process events itself.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <sstream>

#include <QCoreApplication>

#include "config/settings/profile.h"
#include "config/system/externalprogram.h"
#include "config/system/webutils.h"
#include "support/recordedprompts.h"
#include "support/sandbox.h"

namespace {

using support::sandboxPath;
using testing::HasSubstr;

// Keeps real browsers out of reach by replacing PATH for the length of a test. The members are
// initialized before the constructor's body runs, so searchPath_ still holds the old value that
// the destructor restores.
class Browser : public testing::Test {
protected:
    Browser() {
        // Puts a missing folder and an empty entry ahead of the scripts' folder, so the search has
        // to get past both.
        setenv("PATH", (sandboxPath("nowhere") + "::" + sandboxPath("bin")).c_str(), 1);
        mkfifo(pipe_.c_str(), 0600);
    }
    ~Browser() override { setenv("PATH", searchPath_.c_str(), 1); }

    static std::string install(const std::string& name, const std::string& content,
                               mode_t mode = 0755) {
        const std::string path = sandboxPath("bin/" + name);
        support::writeFile(path, content);
        chmod(path.c_str(), mode);
        return path;
    }

    /// A browser that notes its name and arguments, and fails a remote request. Any other start is
    /// the last one, and hands over the notes.
    std::string installBrowser(const std::string& name, mode_t mode = 0755) const {
        // The notes are appended to and never cleared, so a second start in one test also hands
        // over those of the first. Programs are named by full path because PATH leads only to the
        // sandbox.
        const std::string notes = " '" + sandboxPath("notes") + "' ";
        return install(name,
                       "#!/bin/sh\n"
                       "printf '[%s]' " +
                           name + " \"$@\" >>" + notes +
                           "\n"
                           "case \"$*\" in *-remote*) exit 2;; esac\n"
                           "exec /bin/cat" +
                           notes + ">'" + pipe_ + "'\n",
                       mode);
    }

    /// Waits for the last start.
    std::string starts() const { return support::readFile(pipe_); }

    support::RecordedPrompts prompts;

private:
    const std::string searchPath_ = std::getenv("PATH");
    const std::string pipe_ = sandboxPath("pipe");
};

TEST_F(Browser, GetsAHostileAddressAsOneUnchangedArgument) {
    // Quotes, a command substitution, a line break and a byte that is not valid UTF-8 would all be
    // changed or acted on if the address went through a shell.
    const std::string address = "http://x/a b\"';$(touch y)`id`,)\\\xFC\n*";
    // The first candidate lacks the right to be executed and has to be passed over for the next
    // one.
    installBrowser("firefox", 0644);
    installBrowser("konqueror");
    installBrowser("opera");
    // Arguments set without an application are not used, as the notes below show.
    writeProfileString("browser", "arguments", "--unused");

    ASSERT_TRUE(browseURL(address.c_str()));
    EXPECT_EQ(starts(), "[konqueror][" + address + "]");
}

TEST_F(Browser, IsTheDesktopsOpenerWhileNoneIsSet) {
    installBrowser("firefox");
    EXPECT_EQ(defaultBrowser(), "firefox");
    installBrowser("xdg-open");
    EXPECT_EQ(defaultBrowser(), "xdg-open");
    ASSERT_TRUE(browseURL("http://x/"));
    EXPECT_EQ(starts(), "[xdg-open][http://x/]");

    // An entry left empty in the settings names none.
    writeProfileString("browser", "application", "");
    ASSERT_TRUE(browseURL("http://y/"));
    EXPECT_EQ(starts(), "[xdg-open][http://x/][xdg-open][http://y/]");
}

TEST_F(Browser, IsStartedPlainlyAfterAFailedRemoteRequest) {
    installBrowser("firefox");
    writeProfileString("browser", "application", installBrowser("own/mozilla"));
    // Split at spaces, with the empty pieces dropped: two arguments result.
    writeProfileString("browser", "arguments", " -P  work");

    ASSERT_TRUE(browseURL("http://x/(a),b"));
    // The parentheses and the comma would end or split the openurl(...) request, so there they are
    // written as %28, %29 and %2C. The plain start after exit code 2 gets the address as it was
    // given.
    EXPECT_EQ(starts(),
              "[own/mozilla][-P][work][-remote][openurl(http://x/%28a%29%2Cb, new-window)]"
              "[own/mozilla][-P][work][http://x/(a),b]");
}

TEST_F(Browser, NeverGetsAnAddressThatIsNotOfTheWeb) {
    // A browser is there and could be started, so each refusal is due to the address alone. The
    // user is asked nothing.
    install("firefox", "#!/bin/sh\n");
    for (const char* address :
         {"--kiosk", "-http://x/", "file:///etc/passwd", "FILE:/etc/passwd", "javascript:alert(1)",
          "/etc/passwd", " http://x/", "", "httpx:/x", "./run.sh", "~/x", "mailto:a@b"}) {
        EXPECT_FALSE(browseURL(address)) << address;
    }
    EXPECT_THAT(prompts.boxes, testing::IsEmpty());
}

TEST_F(Browser, TakesWebAddressesInAnyCase) {
    installBrowser("firefox");
    ASSERT_TRUE(browseURL("HTTPS://x/"));
    EXPECT_EQ(starts(), "[firefox][HTTPS://x/]");
}

TEST_F(Browser, TakesAnAddressWithoutASchemeForAHost) {
    installBrowser("firefox");
    // A colon behind the first slash belongs to the path and makes no scheme. As notes pile up,
    // only the end of them is compared.
    for (const auto& [address, given] : {std::pair("www.example.com", "http://www.example.com"),
                                         {"example.com/a:b?c", "http://example.com/a:b?c"}}) {
        ASSERT_TRUE(browseURL(address)) << address;
        EXPECT_THAT(starts(), testing::EndsWith(std::string("[firefox][") + given + "]"));
    }
}

TEST_F(Browser, FailuresLeadToTheSettings) {
    // Four failures but three messages: the first call was told not to ask. The second finds no
    // browser, the third finds one whose interpreter is missing, and the last is given an empty
    // browser name.
    EXPECT_FALSE(browseURL("http://x/", false));
    EXPECT_FALSE(browseURL("http://x/"));
    install("firefox", "#!/no/such/interpreter\n");
    EXPECT_FALSE(browseURL("http://x/"));
    EXPECT_FALSE(browseURLOnLinux("http://x/", "", true));

    EXPECT_THAT(prompts.texts(), testing::ElementsAre(HasSubstr("gefunden"), HasSubstr("gestartet"),
                                                      HasSubstr("gefunden")));
}

TEST_F(Browser, AnOpenerThatFailsAtOnceLeadsToTheSettingsOnce) {
    // Qt keeps a reference to argc and uses argv, so both are declared first and outlive the
    // application object.
    int argc = 1;
    char name[] = "config_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const std::string pids = sandboxPath("pids");
    // The file has to exist before the first opener has written to it, as settle() reads it at
    // once.
    support::writeFile(pids, "");
    install("xdg-open", "#!/bin/sh\necho $$ >>'" + pids + "'\nexit 4\n");

    // Handles the events of this thread until that many openers have ended and been waited for,
    // and a little longer, as their failures are handed over right after.
    const auto settle = [&pids](std::size_t openers) {
        using std::chrono::steady_clock;
        const auto gone = [&] {
            std::istringstream started(support::readFile(pids));
            std::size_t count = 0;
            for (int pid = 0; started >> pid; ++count) {
                // Signal 0 only asks whether the process exists. One that has ended but was not
                // waited for still does, so this also checks the waiting.
                if (kill(pid, 0) == 0) return false;
            }
            // Counts the openers of the whole test, hence settle(1), then 3 and 4.
            return count == openers;
        };
        // The deadline keeps a stuck opener from hanging the test; the expectations afterwards
        // then fail instead.
        for (const auto deadline = steady_clock::now() + std::chrono::seconds(10);
             !gone() && steady_clock::now() < deadline;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (const auto end = steady_clock::now() + std::chrono::milliseconds(300);
             steady_clock::now() < end;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    // Started, so the calls answer true; a question comes later, through this thread.
    ASSERT_TRUE(browseURL("http://x/", false));
    settle(1);
    EXPECT_THAT(prompts.boxes, testing::IsEmpty());

    // Clicks given before the answer fail together, and are asked about once.
    ASSERT_TRUE(browseURL("http://y/"));
    ASSERT_TRUE(browseURL("http://z/"));
    settle(3);
    EXPECT_THAT(prompts.texts(), testing::ElementsAre(HasSubstr("gestartet")));

    // The earlier question has been answered, so a new failure is asked about again.
    ASSERT_TRUE(browseURL("http://w/"));
    settle(4);
    EXPECT_THAT(prompts.texts(),
                testing::ElementsAre(HasSubstr("gestartet"), HasSubstr("gestartet")));
}

TEST(ExternalProgram, LeavesNoZombieBehind) {
    const std::string idFile = sandboxPath("id");
    // Shared with the callback, which may still be inside set_value when the test goes on.
    const auto ended = std::make_shared<std::promise<void>>();
    const std::future<void> end = ended->get_future();
    // With -c the first argument behind the command becomes $0, which passes the file name without
    // any quoting.
    ASSERT_TRUE(startProgram("/bin/sh", {"-c", "echo $$ >\"$0\"; exit 1", idFile},
                             [ended] { ended->set_value(); }));
    // Blocks this thread without handling events, so the callback has to come from elsewhere. It
    // may come only after the process was waited for, or kill() below would still find it.
    end.wait();
    EXPECT_EQ(kill(std::stoi(support::readFile(idFile)), 0), -1);
}

}  // namespace
