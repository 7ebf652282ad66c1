/*
 * Checks file access against real files, pipes, devices and processes. Most tests work on paths
 * from sandboxPath, act through one of the wrappers and then look at the bytes, permissions or
 * names left on the disk. What affects a whole process, such as the limit on open files or the
 * creation mask, is tried in a child process. The locking tests start other processes as well, and
 * there the order matters: the other side must be known to hold the lock, or to be dead, before
 * the lock is tried.
 */
#include "base/files/filedescriptor.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "base/files/creationmask.h"
#include "base/files/filelock.h"
#include "base/files/openfilelimit.h"
#include "base/files/safenames.h"
#include "base/files/wholefile.h"
#include "base/files/winsystem.h"
#include "support/childcheck.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"

namespace {

using namespace std::string_view_literals;
using support::sandboxPath;
using testing::ElementsAre;
using Mode = FileDescriptor::Mode;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

using support::FileSizeLimit;

TEST(FileDescriptor, TellsAShortReadFromAFullOne) {
    const auto file = FileDescriptor::open(sandboxPath("f"), Mode::CreateNew);
    // The file now holds abXYef, and the position is 1.
    ASSERT_TRUE(file.write("abcdef") && file.writeAt(2, "XY") && file.seek(1));

    char bytes[8] = {};
    EXPECT_TRUE(file.readAt(3, bytes, 3));
    EXPECT_STREQ(bytes, "Yef");
    EXPECT_FALSE(file.readAt(4, bytes, 3));
    EXPECT_FALSE(file.readAt(-1, bytes, 1));
    EXPECT_EQ(file.readUpToAt(4, bytes, 3), 2u);
    // Starting at b shows that the reads at given offsets left the position alone. Five bytes
    // remain, which just meets the limit of 5; below, a limit of 4 gives no partial text but
    // nullopt.
    EXPECT_EQ(file.readToEnd(5), "bXYef");
    EXPECT_FALSE(file.read(bytes, 1));
    EXPECT_TRUE(file.seek(1));
    EXPECT_EQ(file.readToEnd(4), std::nullopt);
}

TEST(FileDescriptor, OpensAsItsModeSays) {
    const std::string path = sandboxPath("f");
    EXPECT_FALSE(FileDescriptor::open(path, Mode::ReadWrite));
    EXPECT_TRUE(FileDescriptor::open(path, Mode::Append).write("abc"));
    EXPECT_TRUE(FileDescriptor::open(path, Mode::Append).write("d"));
    // OpenOrCreate neither empties the file nor moves to its end, so X replaces the a of abcd.
    EXPECT_TRUE(FileDescriptor::open(path, Mode::OpenOrCreate).write("X"));
    EXPECT_FALSE(FileDescriptor::open(path, Mode::Read).write("Y"));
    EXPECT_FALSE(FileDescriptor::open(path, Mode::CreateNew));
    EXPECT_EQ(readWholeFile(path), "Xbcd");

    EXPECT_TRUE(FileDescriptor::open(path, Mode::Truncate));
    // An empty file reads as an empty string, which must stay distinct from the nullopt of a
    // folder or a missing file.
    EXPECT_EQ(readWholeFile(path), "");
    EXPECT_EQ(readWholeFile(sandboxPath()), std::nullopt);
    EXPECT_EQ(readWholeFile(sandboxPath("missing")), std::nullopt);
}

TEST(FileDescriptor, ReadsAPipeToItsEndOrItsLimit) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes(10'000, 'x');
    // The temporary closes the writing end when the statement is done. Otherwise readToEnd would
    // wait forever for more bytes after the last one.
    ASSERT_TRUE(FileDescriptor(ends[1]).write(bytes));
    const FileDescriptor pipe(ends[0]);
    EXPECT_EQ(pipe.readToEnd(bytes.size()), bytes);

    // Opened directly, since Mode::Read refuses devices, as the next test shows. The source never
    // ends, so the limit alone stops the reading.
    const FileDescriptor endless(::open("/dev/zero", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless.readToEnd(100'000), std::nullopt);
}

TEST(FileDescriptor, ReadsOnlyRegularFilesAndWaitsForNoPipe) {
    const std::string pipe = sandboxPath("pipe");
    const std::string zeros = sandboxPath("zeros");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", zeros);
    const struct {
        std::string path;
        std::vector<Mode> refused;
        int error;
    } cases[] = {
        {pipe, {Mode::Read, Mode::ReadWrite, Mode::OpenOrCreate}, EINVAL},
        {zeros, {Mode::Read}, EINVAL},
        {sandboxPath(), {Mode::Read, Mode::ReadWrite}, EISDIR},
    };
    for (const auto& c : cases) {
        for (const Mode mode : c.refused) {
            // Cleared each time, so that the code left by an earlier case cannot pass for this
            // one.
            errno = 0;
            EXPECT_FALSE(FileDescriptor::open(c.path, mode)) << c.path;
            EXPECT_EQ(errno, c.error) << c.path;
        }
        EXPECT_EQ(readWholeFile(c.path, kLargeFileLimit), std::nullopt) << c.path;
    }
    // The refusal depends on the mode: the same link to a device opens for reading and writing.
    EXPECT_TRUE(FileDescriptor::open(zeros, Mode::ReadWrite));
    // Nobody reads the pipe, so writing it fails at once.
    EXPECT_FALSE(replaceWholeFile(pipe, "x"));
}

TEST(WholeFile, FailsPastTheCallersLimit) {
    const std::string path = sandboxPath("f");
    support::writeFile(path, "0123456789");
    EXPECT_EQ(readWholeFile(path, 10), "0123456789");
    EXPECT_EQ(readWholeFile(path, 9), std::nullopt);

    // Takes no room on the disk.
    const std::string sparse = sandboxPath("sparse");
    // 2 << 30 is 2,147,483,648, one more than a 32-bit int can hold, hence the 64-bit operand.
    ASSERT_TRUE(FileDescriptor::open(sparse, Mode::CreateNew).resize(std::int64_t{2} << 30));
    EXPECT_EQ(readWholeFile(sparse, kLargeFileLimit), std::nullopt);
}

TEST(FileReplacement, KeepsTheOldFileUnlessAllWentWell) {
    const std::string path = sandboxPath("data/notes");
    support::writeFile(path, "old");

    // The temporary is destroyed without a commit, which must drop the new text and leave the old
    // file.
    EXPECT_TRUE(FileReplacement(path).write("never committed"));
    {
        // The limit ends with this block, so the checks and writes after it are not affected.
        // After a failed write, commit must refuse as well, or a cut-off text would replace the
        // old one.
        const FileSizeLimit limit(5);
        FileReplacement replacement(path);
        EXPECT_FALSE(replacement.write("more than fits"));
        EXPECT_FALSE(replacement.commit());
    }
    EXPECT_EQ(support::readFile(path), "old");
    // No half-written file may stay behind next to the old one.
    EXPECT_THAT(namesIn(sandboxPath("data")), ElementsAre("notes"));

    for (const std::string& unwritable :
         {sandboxPath("data"), sandboxPath("no/f"), std::string()}) {
        EXPECT_FALSE(replaceWholeFile(unwritable, "x")) << unwritable;
    }
}

TEST(FileReplacement, WritesThroughALinkAndKeepsPermissions) {
    const std::string path = sandboxPath("data/notes");
    const std::string link = sandboxPath("link");
    // Longer than the new text, so that writing over it in place would leave a visible tail.
    support::writeFile(path, "a longer old text");
    ASSERT_EQ(chmod(path.c_str(), 0660), 0);
    std::filesystem::create_symlink(path, link);

    // A second replacement of the same file is open meanwhile and must not get in the way.
    const FileReplacement rival(path);
    EXPECT_TRUE(replaceWholeFile(link, "new"));
    EXPECT_EQ(support::readFile(path), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms{0660});
}

TEST(FileLock, HasOneHolderAtATimeAndNoneAfterAKill) {
    const std::string path = sandboxPath("lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const FileLock lock(path);
        // The byte is sent only once the lock is held, and pause keeps the child holding it until
        // the kill. _exit leaves without running the cleanup of the test program copied by fork.
        if (!lock.isHeldElsewhere() && ::write(ready[1], "x", 1) == 1) ::pause();
        ::_exit(1);
    }
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_TRUE(FileLock(path).isHeldElsewhere());

    ::kill(child, SIGKILL);
    // kill merely sends the signal. After waitpid the child is gone and its descriptors are
    // closed, so the lock can be tried without a race.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);
    auto first = std::make_unique<FileLock>(path);
    EXPECT_FALSE(first->isHeldElsewhere()) << "the killed holder left its lock";
    // POSIX record locks taken with fcntl would not pass here, since they never conflict within
    // one process.
    EXPECT_TRUE(FileLock(path).isHeldElsewhere()) << "a holder in the same process";
    first.reset();
    EXPECT_FALSE(FileLock(path).isHeldElsewhere());
    // Where nothing can be locked, nothing stops the caller.
    EXPECT_FALSE(FileLock(sandboxPath("missing/lock")).isHeldElsewhere());
}

TEST(FileLock, IsNotKeptByAProgramThatTheHolderStarted) {
    const std::string path = sandboxPath("lock");
    auto lock = std::make_unique<FileLock>(path);
    // As the sound player or the browser is started.
    char name[] = "sleep", seconds[] = "30";
    // posix_spawnp wants writable strings and a null pointer at the end of the list.
    char* arguments[] = {name, seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawnp(&child, name, nullptr, nullptr, arguments, environ), 0);
    // An inherited descriptor could keep the lock alive in the started program, which would sleep
    // for 30 seconds; the check has to succeed while that program still runs.
    lock.reset();
    EXPECT_FALSE(FileLock(path).isHeldElsewhere()) << "the started program holds the lock";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// In a child, since the limit holds for the whole process.
TEST(OpenFileLimitDeathTest, RisesToTheHardLimitAndCountsTheOpenFiles) {
    // Returns what went wrong, or an empty text if all is well.
    const auto check = [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return "no limit to read";
        const rlim_t hard = limit.rlim_max;
        // Starts from a low limit so that raising it has an effect; min keeps the soft limit from
        // exceeding a hard one below 64. The hard limit itself stays as it was, since an ordinary
        // process cannot raise it again.
        limit.rlim_cur = std::min<rlim_t>(hard, 64);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return "the limit cannot be lowered";
        if (openFileLimit() != static_cast<int>(limit.rlim_cur)) return "the lowered limit";
        if (!raiseOpenFileLimit()) return "not raised";
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur != hard)
            return "raised short of the hard limit";

        // The child starts with descriptors of its own, so the test compares the difference and
        // not a fixed number.
        const int before = openFileCount();
        const FileDescriptor first =
            FileDescriptor::open(sandboxPath("a"), FileDescriptor::Mode::Truncate);
        const FileDescriptor second =
            FileDescriptor::open(sandboxPath("b"), FileDescriptor::Mode::Truncate);
        if (!first || !second || openFileCount() != before + 2) return "the count";
        return "";
    };
    support::expectPassesInAChild(check);
}

// In a child, since the mask holds for the whole process.
TEST(CreationMaskDeathTest, ForbidsOthersToWriteAndKeepsWhatTheUserForbade) {
    const auto check = [] {
        // The user's mask; the permissions that a file and a folder created for everyone get.
        constexpr struct {
            mode_t user;
            mode_t file;
            mode_t folder;
        } kCases[] = {
            {0000, 0644, 0755}, {0002, 0644, 0755}, {0077, 0600, 0700}, {0027, 0640, 0750}};
        int number = 0;
        // The user's mask is joined with 022. For 0027 the result is still 0027, so a file gets
        // 0666 without it, 0640, and a folder 0750; for 0000 it becomes 0022, which gives 0644 and
        // 0755.
        for (const auto& [user, file, folder] : kCases) {
            ::umask(user);
            keepOthersFromWriting();
            // A new name for each case, because the mask acts when a file is created; an existing
            // one would keep its earlier permissions.
            const std::string path = sandboxPath("mask" + std::to_string(++number));
            struct stat status {};
            if (!FileDescriptor::open(path, FileDescriptor::Mode::Truncate) ||
                ::stat(path.c_str(), &status) != 0 || (status.st_mode & ACCESSPERMS) != file)
                return "the file's permissions";
            if (mkdir(path + "d") != 0 || ::stat((path + "d").c_str(), &status) != 0 ||
                (status.st_mode & ACCESSPERMS) != folder)
                return "the folder's permissions";
        }
        return "";
    };
    support::expectPassesInAChild(check);
}

TEST(SafeNames, RefuseWhatLeavesTheFolder) {
    // Backslashes divide names just as slashes do. The sv suffix keeps the text behind the zero
    // byte, where a plain C string would end at the two dots.
    for (const auto name : {""sv, "/etc/x"sv, "\\x"sv, ".."sv, "../x"sv, "a/../../x"sv,
                            "a\\..\\..\\x"sv, "a/.."sv, "..\0x"sv, "%CDROM:x"sv}) {
        EXPECT_FALSE(staysInsideFolder(name)) << name;
        EXPECT_FALSE(isPlainFileName(name)) << name;
    }
    // Two dots count as a step upwards only when they are the whole part between separators, so
    // a../..b stays inside.
    for (const auto name : {"a/b", "a\\b", "./a", ".", "a../..b"}) {
        EXPECT_TRUE(staysInsideFolder(name)) << name;
        EXPECT_FALSE(isPlainFileName(name)) << name;
    }
    for (const auto name : {"x.bof", "..x", "..."}) {
        EXPECT_TRUE(isPlainFileName(name)) << name;
    }
}

TEST(WinSystem, HonoursTheReadOnlyMode) {
    const std::string path = sandboxPath("f");
    support::writeFile(path, "abc");
    const FileDescriptor readOnly(OpenFile(path, nullptr, OF_READ));
    char byte = 0;
    EXPECT_EQ(_lread(readOnly.get(), &byte, 1), 1);
    EXPECT_EQ(_lwrite(readOnly.get(), "x", 1), -1);
    // The temporary owns the descriptor and lives until the write has returned, then closes it.
    EXPECT_EQ(_lwrite(FileDescriptor(_lopen(path, OF_READWRITE)).get(), "x", 1), 1);
    EXPECT_EQ(_lopen(sandboxPath("missing"), OF_READWRITE), -1);
}

TEST(WinSystem, CreatesWithoutEmptying) {
    const std::string path = sandboxPath("f");
    support::writeFile(path, "abcdef");
    // Unlike the Windows function of this name, this one keeps the old content: four bytes before
    // the end of six is 2. Asking for the length must not move that position, and chsize then cuts
    // the text to abc.
    const int file = _lcreat(path, 0);
    EXPECT_EQ(_llseek(file, -4, SEEK_END), 2);
    EXPECT_EQ(filelength(file), 6);
    EXPECT_EQ(tell(file), 2);
    EXPECT_EQ(chsize(file, 3), 0);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(support::readFile(path), "abc");
}

}  // namespace
