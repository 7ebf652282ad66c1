#include "bookdb/update/install/stagedfiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "base/files/foldernames.h"
#include "support/sandbox.h"

namespace {

using Files = std::map<std::string, std::string>;

// What a crash or a kill left has lain untouched since, as at a later start.
void leftLongAgo(const std::string& path) {
    namespace fs = std::filesystem;
    const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
    if (fs::is_directory(path)) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            fs::last_write_time(entry.path(), then);
    }
    fs::last_write_time(path, then);
}

Files filesIn(const std::string& folder) {
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename()] = support::readFile(entry.path());
    return files;
}

// The folder is listed before the files come, as a start lists it for the books' look-ups: what
// is recovered is what the folder holds then.
TEST(StagedFiles, RecoveryFinishesACommitThatGotThroughAndUndoesOneThatDidNot) {
    struct Case {
        const char* what;
        Files before;
        Files after;
    };
    const Case cases[] = {
        {"the new file took its place", {{"a.ld", "new"}, {"a.ld.old~", "old"}}, {{"a.ld", "new"}}},
        {"the new file did not get there",
         {{"a.ld.old~", "old"}, {"a.ld.new~", "new"}, {"b.ki.new~", "b"}},
         {{"a.ld", "old"}}},
        {"only copying was under way", {{"a.ld", "old"}, {"a.ld.new~", "new"}}, {{"a.ld", "old"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string folder = support::sandboxPath(test.what);
        support::makeFolder(folder);
        ASSERT_NE(folderNames::entries(folder), nullptr);
        for (const auto& [name, bytes] : test.before) {
            support::writeFile(folder + '/' + name, bytes);
            leftLongAgo(folder + '/' + name);
        }

        StagedFiles::recover(folder);
        EXPECT_EQ(filesIn(folder), test.after);
    }
}

// Another program that commits an update in the same folder, as a station on a network folder
// may, holds the new files until they are in place: its commit is left alone.
TEST(StagedFiles, RecoveryLeavesACommitThatAnotherProgramHasUnderWay) {
    const std::string folder = support::sandboxPath("data");
    const Files before = {
        {"a.ld", "new"}, {"a.ld.old~", "old"}, {"b.ki.new~", "b"}, {"b.ki.old~", "old b"}};
    for (const auto& [name, bytes] : before) {
        support::writeFile(folder + '/' + name, bytes);
        leftLongAgo(folder + '/' + name);
    }
    const int held = ::open((folder + "/b.ki.new~").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ASSERT_NE(folderNames::entries(folder), nullptr);

    StagedFiles::recover(folder);
    EXPECT_EQ(filesIn(folder), before);
    ::close(held);
}

// A kill leaves the files of an update that was being copied or unpacked. Those of one that another
// program is copying now stay: it holds them. So do those written a moment ago and not held, as by
// a program that has created them and not taken its hold yet, or by one on another station whose
// hold this one does not see; and a folder that is not named as an unpacking one is made.
TEST(StagedFiles, RecoveryRemovesWhatACopyCutShortLeftAndLeavesWhatIsBeingWritten) {
    const std::string folder = support::sandboxPath("data");
    for (const char* name : {"a.ld.new~", "b.ki.new~", "d.ki.new~"})
        support::writeFile(folder + '/' + name, "new");
    for (const char* name :
         {"unpacking-Ab12Cd", "unpacking-Ef34Gh", "unpacking-Ij56Kl", "unpacking-notes-of-mine"})
        support::writeFile(folder + '/' + name + "/WBU.BOF", "member");
    for (const char* name : {"a.ld.new~", "b.ki.new~", "unpacking-Ab12Cd", "unpacking-Ef34Gh",
                             "unpacking-notes-of-mine"})
        leftLongAgo(folder + '/' + name);
    // An old folder into which a file is being unpacked now.
    leftLongAgo(folder + "/unpacking-Ij56Kl");
    support::writeFile(folder + "/unpacking-Ij56Kl/WBU.IDX", "member");
    support::writeFile(folder + "/wb.ld", "book");
    // Staged by this program, and written already, but not committed.
    StagedFiles staging;
    ASSERT_TRUE(staging.create(folder + "/c.fi").close());
    std::vector<int> held;
    for (const char* name : {"b.ki.new~", "unpacking-Ef34Gh"}) {
        held.push_back(::open((folder + '/' + name).c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back(), LOCK_EX | LOCK_NB), 0);
    }
    ASSERT_NE(folderNames::entries(folder), nullptr);

    StagedFiles::recover(folder);
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.insert(entry.path().filename());
    EXPECT_EQ(left,
              (std::set<std::string>{"b.ki.new~", "c.fi.new~", "d.ki.new~", "unpacking-Ef34Gh",
                                     "unpacking-Ij56Kl", "unpacking-notes-of-mine", "wb.ld"}));
    for (const int descriptor : held)
        ::close(descriptor);
}

}  // namespace
