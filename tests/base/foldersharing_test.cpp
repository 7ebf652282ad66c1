/*
 * Checks against real files in a sandbox that keepFolderPrivate() closes the notes folder to other
 * users, and that files in a folder given to shareFolder() are not written through a link. The
 * private cases do their work in a lambda that runs in a child and hands back an empty string, or
 * the text of the first check that failed. The shared cases use a fixture that registers the
 * folder before a test and forgets it afterwards.
 */
#include "base/files/foldersharing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/files/creationmask.h"
#include "base/files/filedescriptor.h"
#include "base/files/wholefile.h"
#include "base/files/winsystem.h"
#include "support/anotheruser.h"
#include "support/childcheck.h"
#include "support/sandbox.h"

namespace {

using support::sandboxPath;
using Mode = FileDescriptor::Mode;

// Gives the permission bits of the entry itself, without following a link. A path that cannot be
// looked at gives ~0u, which equals no expected value, so a missing file fails its check.
unsigned permissionsOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & ACCESSPERMS : ~0u;
}

// The chmod comes after the write because the mask takes bits from a new file's permissions but
// not from those set by chmod: 0666 under the mask 0022 would otherwise end as 0644.
void writeWithPermissions(const std::string& path, unsigned permissions) {
    support::writeFile(path, "notes");
    ::chmod(path.c_str(), permissions);
}

// In a child, since the mask holds for the whole process and the private folder for the run.
TEST(FolderSharingDeathTest, KeepsThePrivateFolderAndAllItHoldsFromOtherUsers) {
    const auto check = []() -> std::string {
        int number = 0;
        // Under 0022 a plain creation gives files 0644 and folders 0755, so the private
        // permissions expected below cannot come from the mask. Under 0077 a file elsewhere is
        // expected to get 0666 & ~0077 = 0600.
        for (const mode_t mask : {0022, 0077}) {
            ::umask(mask);
            // Each round gets a tree of its own, home1 and then home2, as a folder closed in the
            // first round would not be walked again in the second.
            const std::string home = sandboxPath("home" + std::to_string(++number));
            const std::string folder = home + "/.tolvane";
            const std::string outside = sandboxPath("outside" + std::to_string(number));
            support::makeFolder(folder + "/data");
            ::chmod(home.c_str(), 0755);
            ::chmod(folder.c_str(), 0755);
            ::chmod((folder + "/data").c_str(), 0777);
            writeWithPermissions(folder + "/data/kelvo.pco", 0666);
            writeWithPermissions(folder + "/backup.tbk", 0644);
            writeWithPermissions(outside, 0644);
            ::symlink(outside.c_str(), (folder + "/data/elsewhere").c_str());
            // The other user must be able to read a file first, or the refusal at the end of the
            // round would prove nothing. openAsAnotherUser() gives 0 for success and EACCES for a
            // refusal.
            if (support::mayActAsAnotherUser() &&
                support::openAsAnotherUser(folder + "/backup.tbk", O_RDONLY) != 0)
                return "another user could not read the notes before";

            if (!keepFolderPrivate(folder)) return "not kept private";
            // data/elsewhere links to the outside file, whose 0644 must stay: the walk may not
            // change permissions through a link.
            for (const auto& [path, expected] : {std::pair{folder, 0700u},
                                                 {folder + "/data", 0700u},
                                                 {folder + "/data/kelvo.pco", 0600u},
                                                 {folder + "/backup.tbk", 0600u},
                                                 {outside, 0644u}}) {
                if (permissionsOf(path) != expected) return "the mended permissions of " + path;
            }

            // The first creation that fails ends the chain. No further walk follows that could
            // mend these entries, so they must get their permissions when they are created.
            if (!FileDescriptor::open(folder + "/data/new.pco", Mode::Truncate) ||
                !FileDescriptor::open(folder + "/new.lock", Mode::OpenOrCreate) ||
                !FileDescriptor::open(folder + "/new.log", Mode::Append) ||
                !replaceWholeFile(folder + "/replaced.tbk", "new") || mkdir(folder + "/news") != 0)
                return "cannot create";
            ::chmod((folder + "/backup.tbk").c_str(), 0644);
            // The old file was just opened to 0644 again, so the 0600 expected of it shows that a
            // replacement does not take over wider permissions.
            if (!replaceWholeFile(folder + "/backup.tbk", "again")) return "cannot replace";
            for (const auto& [path, expected] : {std::pair{folder + "/data/new.pco", 0600u},
                                                 {folder + "/new.lock", 0600u},
                                                 {folder + "/new.log", 0600u},
                                                 {folder + "/replaced.tbk", 0600u},
                                                 {folder + "/backup.tbk", 0600u},
                                                 {folder + "/news", 0700u}}) {
                if (permissionsOf(path) != expected) return "the new permissions of " + path;
            }
            // What lies elsewhere follows the mask as before.
            if (!replaceWholeFile(outside + "-new", "x") ||
                permissionsOf(outside + "-new") != (0666 & ~mask))
                return "the permissions outside";

            if (support::mayActAsAnotherUser()) {
                ::chmod(folder.c_str(), 0755);  // Only the files' own permissions keep it out.
                // new.log lies directly in the reopened folder, so its own 0600 has to refuse the
                // other user. kelvo.pco is also behind data, which is still 0700.
                if (support::openAsAnotherUser(folder + "/data/kelvo.pco", O_RDONLY) != EACCES ||
                    support::openAsAnotherUser(folder + "/new.log", O_RDONLY) != EACCES)
                    return "another user reads the notes";
            }
        }
        return "";
    };
    support::expectPassesInAChild(check);
}

TEST(FolderSharingDeathTest, StartsWithoutWalkingAPrivateFolderOfManyFiles) {
    const auto check = []() -> std::string {
        const std::string folder = sandboxPath("many/.tolvane");
        support::makeFolder(folder + "/news");
        for (std::size_t number = 0; number < kMendedEntriesAtMost + 2'000; ++number)
            writeWithPermissions(folder + "/news/" + std::to_string(number), 0644);
        ::chmod(folder.c_str(), 0755);
        // More than one walk may look at: the folder is closed all the same.
        if (!keepFolderPrivate(folder) || permissionsOf(folder) != 0700u) return "not closed";
        // The order in which a directory lists its entries is unspecified, so the mended files are
        // counted, not named.
        std::size_t mended = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/news"))
            mended += permissionsOf(entry.path().string()) == 0600u ? 1 : 0;
        if (mended == 0 || mended > kMendedEntriesAtMost)
            return "one start mended " + std::to_string(mended) + " entries";

        // A later start looks no further than the closed folder itself.
        writeWithPermissions(folder + "/news/later", 0644);
        // The folder is 0700 already from the first call, which makes this one skip the walk, so
        // the new file keeps its 0644.
        if (!keepFolderPrivate(folder)) return "not kept private";
        if (permissionsOf(folder + "/news/later") != 0644u) return "a closed folder was walked";
        return "";
    };
    support::expectPassesInAChild(check);
}

TEST(FolderSharingDeathTest, LeavesWhatAnotherUserOwnsAlone) {
    if (!support::mayActAsAnotherUser()) GTEST_SKIP() << "needs another user";
    const auto check = []() -> std::string {
        const uid_t other = support::AnotherUser::kId;
        // HOME naming another user's home, and a file of another user in one's own open folder.
        const std::string theirs = sandboxPath("theirs/.tolvane");
        const std::string own = sandboxPath("own/.tolvane");
        support::makeFolder(theirs + "/data");
        support::makeFolder(own);
        writeWithPermissions(theirs + "/data/kelvo.pco", 0644);
        writeWithPermissions(own + "/given.tbk", 0644);
        for (const std::string& path :
             {theirs, theirs + "/data", theirs + "/data/kelvo.pco", own + "/given.tbk"}) {
            if (::chown(path.c_str(), other, other) != 0) return "cannot give " + path;
        }
        ::chmod(theirs.c_str(), 0755);
        ::chmod(own.c_str(), 0755);

        keepFolderPrivate(theirs);
        if (!keepFolderPrivate(own)) return "own folder not kept private";
        // own goes from 0755 to 0700, so it was still open and due for a walk, yet the foreign
        // given.tbk in it keeps 0644.
        for (const auto& [path, expected] : {std::pair{theirs, 0755u},
                                             {theirs + "/data", 0755u},
                                             {theirs + "/data/kelvo.pco", 0644u},
                                             {own, 0700u},
                                             {own + "/given.tbk", 0644u}}) {
            if (permissionsOf(path) != expected) return "the permissions of " + path;
        }
        return "";
    };
    support::expectPassesInAChild(check);
}

class SharedFolder : public testing::Test {
protected:
    SharedFolder() { shareFolder(folder_); }
    // Shared folders are remembered outside the fixture, so they have to be forgotten before the
    // next test.
    ~SharedFolder() override { forgetSharedFolders(); }

    const std::string folder_ = sandboxPath("opt/tolvane");
    const std::string list_ = folder_ + "/all_ld.ml";
    const std::string victim_ = sandboxPath("home/.tolvane/kelvo.pco");
};

TEST_F(SharedFolder, WritesNoFileThroughALinkInItsPlace) {
    // Besides the writes, the list has a call that sets permissions, as that too could reach the
    // victim through the link.
    const std::function<bool()> writers[] = {
        [&] { return FileDescriptor::open(list_, Mode::Append).write("1 wb\n"); },
        [&] { return FileDescriptor::open(list_, Mode::Truncate).write("1 wb\n"); },
        [&] { return FileDescriptor::open(list_, Mode::OpenOrCreate).write("1 wb\n"); },
        [&] { return FileDescriptor::open(list_, Mode::ReadWrite).write("1 wb\n"); },
        [&] { return replaceWholeFile(list_, "1 wb\n"); },
        [&] { return openToAllReaders(list_, FileDescriptor::kEveryone); },
    };
    support::makeFolder(folder_);
    int number = 0;
    for (const auto& write : writers) {
        SCOPED_TRACE(++number);
        writeWithPermissions(victim_, 0600);
        // Removes the link itself and not the file it names. In the first round there is nothing
        // to remove, which is no error.
        std::filesystem::remove(list_);
        ASSERT_EQ(::symlink(victim_.c_str(), list_.c_str()), 0);

        EXPECT_FALSE(write());
        // A refusal alone is not enough: the victim must keep its text and its 0600, and the link
        // must not have been swapped for a file.
        EXPECT_EQ(support::readFile(victim_), "notes");
        EXPECT_EQ(permissionsOf(victim_), 0600u);
        EXPECT_TRUE(std::filesystem::is_symlink(list_));
    }
    // A file of its own is written as before.
    std::filesystem::remove(list_);
    EXPECT_TRUE(FileDescriptor::open(list_, Mode::Append).write("1 wb\n"));
    EXPECT_TRUE(replaceWholeFile(list_, "2 wbfremd\n"));
    EXPECT_EQ(support::readFile(list_), "2 wbfremd\n");
}

TEST_F(SharedFolder, TakesOthersWriteFromAFileThatItReplaces) {
    // An earlier version installed books open to every user's writing.
    writeWithPermissions(list_, 0666);
    ASSERT_TRUE(replaceWholeFile(list_, "1 wb\n"));
    // 0666 becomes 0664: others lose the right to write, while the group keeps it.
    EXPECT_EQ(permissionsOf(list_), 0664u);
}

}  // namespace
