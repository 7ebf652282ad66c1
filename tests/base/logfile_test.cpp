/*
 * Checks the static log functions and the LogFile object that frames its messages. The log's name,
 * switch and counter belong to the whole process, and the counter is stored in the profile under
 * the file name, where a value set beforehand turns the log on.
 */
#include "base/log/logfile.h"

#include <gmock/gmock.h>

#include "config/settings/profile.h"
#include "support/sandbox.h"

namespace {

using support::readFile;
using support::sandboxPath;

/// Leaves the program's log as a fresh process has it.
class Log : public testing::Test {
protected:
    void TearDown() override {
        LogFile::close();
        LogFile::setLogFileName("");
        LogFile::enable(false);
    }

    int storedCounter() const { return getProfileInt("EnabledLogFiles", "search.log", -1); }

    const std::string path_ = sandboxPath("search.log");
};

TEST_F(Log, StaysOffUnlessTheSettingsEnableItsTopic) {
    EXPECT_FALSE(LogFile::log("lost\n"));
    EXPECT_TRUE(LogFile::setLogFileName(path_));
    EXPECT_FALSE(LogFile::log("lost\n"));
    LogFile::incrementCnt();
    EXPECT_FALSE(LogFile::isEnabled());
    EXPECT_FALSE(support::exists(path_));
}

TEST_F(Log, FramesItsMessagesWithTimesAndTheirNumber) {
    writeProfileInt("EnabledLogFiles", "search.log", 5);
    {
        LogFile log;
        EXPECT_TRUE(log.setLogFileNameNow(path_));
        EXPECT_TRUE(log.logNow("100%") && log.logNow(" more\n"));
    }
    // The closing line counts calls, not lines: two calls made one line of text, so it holds 2.
    EXPECT_THAT(readFile(path_), testing::MatchesRegex("\\+\t.{24}\n100% more\n-\t2 .{24}\n"));
}

TEST_F(Log, StoresItsCounterUnderItsTopic) {
    LogFile::setLogFileName("C:dir\\search.log");
    LogFile::enable(true);
    LogFile::incrementCnt();
    EXPECT_EQ(storedCounter(), 1);
    // Asking for the counter raises it as well: 1 becomes 2, and the new value is stored.
    EXPECT_EQ(LogFile::getCnt(), 2);
    EXPECT_EQ(storedCounter(), 2);
    EXPECT_EQ(LogFile::getCnt(1), -1);
    LogFile::enable(false);
    EXPECT_EQ(storedCounter(), 0);
}

TEST_F(Log, GoesOnInAHeldFileAfterAReset) {
    LogFile::setLogFileNameWithoutIniCheck(path_);
    ASSERT_TRUE(LogFile::open() && LogFile::log("dropped\n") && LogFile::reset());
    EXPECT_TRUE(LogFile::log("%s %d\n", "S", 7));
    EXPECT_FALSE(LogFile::log(1, "no such log\n"));
    EXPECT_EQ(LogFile::getSize(), 4);
    EXPECT_EQ(readFile(path_), "S 7\n");
}

TEST_F(Log, ReportsAFailedWrite) {
    // /dev/full can be opened but refuses data, so the failure shows only when the text is
    // written.
    LogFile::setLogFileNameWithoutIniCheck("/dev/full");
    EXPECT_FALSE(LogFile::log("lost\n"));
}

}  // namespace
