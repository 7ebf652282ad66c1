#include "bookdb/update/install/stagedfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/files/foldernames.h"
#include "support/sandbox.h"

namespace {

using Files = std::map<std::string, std::string>;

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
        {"only copying was under way",
         {{"a.ld", "old"}, {"a.ld.new~", "new"}},
         {{"a.ld", "old"}, {"a.ld.new~", "new"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string folder = support::sandboxPath(test.what);
        support::makeFolder(folder);
        ASSERT_NE(folderNames::entries(folder), nullptr);
        for (const auto& [name, bytes] : test.before)
            support::writeFile(folder + '/' + name, bytes);

        StagedFiles::recover(folder);
        EXPECT_EQ(filesIn(folder), test.after);
    }
}

}  // namespace
