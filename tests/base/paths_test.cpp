/*
 * Tests path texts, file lookup and free space, largely on real files below a sandbox folder. The
 * largest part concerns names written in the wrong case: a lookup reads the folders on the way,
 * keeps their listings and corrects the name from them, and the tests then change the folders to
 * see that the next answer follows. For that they compare with the system's own status queries and
 * use renames, mounts, forked children and a second thread. The listings are state of the process,
 * reached through free functions and not through an object, so what one question reads can
 * influence the next.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "base/files/devices.h"
#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "base/files/freespace.h"
#include "base/files/fullfilename.h"
#include "base/files/multiplatformpath.h"
#include "base/files/pathutils.h"
#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/pathtexts.h"
#include "config/settings/profile.h"
#include "support/configuration.h"
#include "support/recordedprompts.h"
#include "support/testfactory.h"

namespace {

using support::sandboxPath;
using support::writeFile;

TEST(PathTexts, SplitByTheirOwnRules) {
    const struct {
        // body starts after the last '/', file after the last '/', '\' or ':'. drive ends at the
        // first '\', or at the first '/' if there is no backslash: a/b\c gives b\c, c and a/b.
        const char *path, *body, *folder, *file, *drive;
    } cases[] = {
        {"a/b/c", "c", "a/b/", "c", "a"},
        {"a\\b/c\\d", "c\\d", "a\\b/c\\", "d", "a"},
        {"a/b\\c", "b\\c", "a/b\\", "c", "a/b"},
        {"C:file", "C:file", "C:", "file", "C:file"},
        {"/x/", "", "/x/", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(findFileBodyStart(c.path), c.body);
        EXPECT_EQ(getPathFromFileName(c.path), c.folder);
        EXPECT_EQ(getFilenameFromPath(c.path), c.file);
        EXPECT_EQ(truncateAtFirstDelimiter(c.path), c.drive);

        std::string path = c.path;
        replaceFileName(path, "other");
        // This cut goes by '/' alone, as body does, so the two parts join up again: a/b\c is cut
        // to a/ and b\c completes it, whatever name was put in before.
        truncateAfterLastDelimiter(path);
        EXPECT_EQ(path + c.body, c.path);
    }
}

TEST(PathTexts, ExtensionsBelongToTheLastElement) {
    const struct {
        // removed and replaced act only on an extension that is there; with appends one where
        // there is none. A dot counts only in the last element, whichever slash comes before it,
        // so the one in .tolvane is passed over.
        const char *path, *removed, *replaced, *with;
    } cases[] = {
        {"x.tar.gz", "x.tar", "x.tar.bof", "x.tar.bof"},
        {"x", "x", "x", "x.bof"},
        {"/h/.tolvane/x", "/h/.tolvane/x", "/h/.tolvane/x", "/h/.tolvane/x.bof"},
        {"a/d.d\\x", "a/d.d\\x", "a/d.d\\x", "a/d.d\\x.bof"},
    };
    for (const auto& c : cases) {
        std::string path = c.path;
        removeExtension(path);
        EXPECT_EQ(path, c.removed);
        for (const char* extension : {"bof", ".bof"}) {
            path = c.path;
            const bool replaced = replaceExtension(path, extension);
            EXPECT_EQ(path, c.replaced);
            EXPECT_EQ(replaced, path != c.path);
            EXPECT_EQ(withExtension(c.path, extension), c.with);
        }
    }
    EXPECT_TRUE(hasFileExtension("Book.BOF", "bof") && hasFileExtension("Book.BOF", ".bof"));
    // The extension has to match as a whole, and a name that ends in a dot does not match a null
    // one.
    EXPECT_FALSE(hasFileExtension("Book.BOF", "of") || hasFileExtension("x.", nullptr));
    EXPECT_EQ(getFileExtension("Book.BOF"), "bof");
}

TEST(PathTexts, AStringGainsAnExtensionAndABufferSwapsItWithinItsSize) {
    std::string text = "x.txt";
    addExtension(text, "bof");
    EXPECT_EQ(text, "x.txt.bof");

    // Five characters and the final zero fill the buffer. x.html would need seven bytes, so
    // replaceExtension refuses, while addExtension writes what fits, x.htm.
    char buffer[6] = "x.txt";
    addExtension(buffer, "bof");
    EXPECT_STREQ(buffer, "x.bof");
    EXPECT_FALSE(replaceExtension(buffer, "html"));
    addExtension(buffer, "html");
    EXPECT_STREQ(buffer, "x.htm");
}

TEST(PathTexts, AreClassified) {
    const struct {
        const char* path;
        bool absolute, absoluteOnDrives;
        DeviceType device;
    } cases[] = {
        {"/usr", true, false, kLocalDevice},      {"/", false, false, kLocalDevice},
        {"", false, false, kLocalDevice},         {"%CDROM:x", false, false, kLocalDevice},
        {"C:/x", false, true, kLocalDevice},      {"disk:x", false, true, kLocalDevice},
        {"http://x", false, false, kLocalDevice}, {"\\\\host\\x", false, true, kNetworkDevice},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAbsolutePath(c.path), c.absolute) << c.path;
        EXPECT_EQ(isAbsolutePath_(c.path), c.absoluteOnDrives) << c.path;
        EXPECT_EQ(getDeviceType(c.path), c.device) << c.path;
    }
    // The name must be a whole folder element: being the last element or part of a longer name
    // does not count.
    EXPECT_TRUE(isPartOfPath("data/x", "data") && isPartOfPath("a\\data\\x", "data"));
    EXPECT_FALSE(isPartOfPath("a/data", "data") || isPartOfPath("mydata/x", "data"));
    // Letter case and the kind of slash make no difference, a trailing slash does.
    EXPECT_TRUE(pathsAreEqual("A\\b", "a/B"));
    EXPECT_FALSE(pathsAreEqual("a/b", "a/b/"));
}

TEST(MultiPlatformPath, FindsWrongCaseNamesInAMixedCaseTree) {
    writeFile(sandboxPath("Opt/x/Data/Books.ml"), "");
    writeFile(sandboxPath("Opt/x/twin"), "");
    writeFile(sandboxPath("Opt/x/Twin"), "");
    // Each pair is a name as written and as found. Correction goes as far as the tree does: in
    // OPT/X/New/DATA the first two elements are corrected and the missing rest stays as written.
    // With twin and Twin side by side the exact spelling wins.
    const std::pair<const char*, const char*> cases[] = {
        {"opt/X/data/books.ML", "Opt/x/Data/Books.ml"},
        {"OPT\\X\\DATA\\", "Opt/x/Data"},
        {"opt///X/data/../DATA", "Opt/x/Data/../Data"},
        {"Opt/x/", "Opt/x/"},
        {"opt/X/twin", "Opt/x/twin"},
        {"opt/X/Twin", "Opt/x/Twin"},
        {"OPT/X/New/DATA", "Opt/x/New/DATA"},
        {"Opt/x/Data/BOOKS.ML", "Opt/x/Data/Books.ml"},
        {"Opt/x/Data/Gone.ml", "Opt/x/Data/Gone.ml"},
        {"Opt/x/gone/Books.ml", "Opt/x/gone/Books.ml"},
    };
    const std::string workingDirectory = getCurrentPath();
    // Relative names are looked up from the working directory, so the test moves into the sandbox.
    // The loop uses EXPECT and not ASSERT, so a failed case still reaches the line that moves
    // back.
    ASSERT_TRUE(setCurrentPath(sandboxPath()));
    for (const auto& [written, found] : cases) {
        EXPECT_EQ(getCorrectFileName(sandboxPath(written)), sandboxPath(found));
        EXPECT_EQ(getCorrectFileName(written), found);
    }
    EXPECT_TRUE(setCurrentPath(workingDirectory));
}

TEST(MultiPlatformPath, TriesAgainUntilTheFileExists) {
    MultiPlatformPath path(sandboxPath("new/file"));
    // Nothing is there yet, so the path comes back as written. That must not be kept as the final
    // answer: the second call has to look again to find NEW/File.
    EXPECT_EQ(path.getPath(), sandboxPath("new/file"));
    writeFile(sandboxPath("NEW/File"), "");
    EXPECT_EQ(path.getPath(), sandboxPath("NEW/File"));
}

// Listings of folders are kept, but never past a change to the folder.
TEST(MultiPlatformPath, SeesEveryChangeToAFolderItHasRead) {
    const std::string folder = sandboxPath("Books");
    writeFile(folder + "/First.ld", "");
    // name is taken by value because isSynchron writes the found spelling into it; an empty result
    // means that there is no such file.
    const auto found = [&](std::string name) {
        return MultiPlatformPath::isSynchron(folder, name) ? name : "";
    };
    const auto settle = [&](std::time_t seconds) {
        const timespec times[] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
        ::usleep(200'000);  // the change of status that this is must be past too
    };
    settle(1'000'000'000);
    EXPECT_EQ(found("FIRST.LD"), "First.ld");

    // A copying tool that sets the folder's time back.
    writeFile(folder + "/Second.ld", "");
    // The same second as before, so the modification time alone cannot show that Second.ld was
    // added after the listing was read.
    settle(1'000'000'000);
    EXPECT_EQ(found("second.ld"), "Second.ld");
    std::string byExtension;
    EXPECT_TRUE(MultiPlatformPath::findFileWithExtension(folder, "LD", byExtension));

    ASSERT_EQ(::unlink((folder + "/First.ld").c_str()), 0);
    EXPECT_EQ(found("first.ld"), "");
    // Second.ld was the last match, so the search by extension must now fail and not answer from
    // what it saw before.
    ASSERT_EQ(::unlink((folder + "/Second.ld").c_str()), 0);
    EXPECT_FALSE(MultiPlatformPath::findFileWithExtension(folder, "LD", byExtension));

    // Another folder in its place, and one changed just now, twice within a tick.
    ASSERT_EQ(::rename(folder.c_str(), sandboxPath("Old").c_str()), 0);
    // This also makes the missing folder, so a new folder now stands under the path whose listing
    // was kept.
    writeFile(folder + "/Third.ld", "");
    EXPECT_EQ(found("third.LD"), "Third.ld");
    writeFile(folder + "/Fourth.ld", "");
    EXPECT_EQ(found("FOURTH.ld"), "Fourth.ld");
}

// Kept listings answer what a status query would, at once after any change and without one.
TEST(MultiPlatformPath, AnswersFromKeptFoldersAsTheFileSystemWould) {
    const std::string top = sandboxPath("Kept");
    const std::string folder = top + "/Data";
    writeFile(folder + "/Book.ld", "");
    support::makeFolder(folder + "/Icons");
    // A link's relative target is resolved in the link's own folder. This one leads nowhere: stat
    // fails on it although the name is listed.
    ASSERT_EQ(::symlink("nowhere", (folder + "/Dangling").c_str()), 0);
    ASSERT_EQ(::symlink("Book.ld", (folder + "/Linked").c_str()), 0);
    // Callers tell a missing file from one they may not see by the error code.
    const auto byStatus = [](const std::string& path) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return "missing " + std::to_string(errno);
        return std::string(S_ISDIR(status.st_mode) ? "folder" : "file");
    };
    const auto byLookup = [](const std::string& path) {
        if (!fileExists(path)) {
            // The code is saved at once, since the open that follows may set errno anew. That open
            // must fail with the same code, and isDirectory must not contradict it.
            const int error = errno;
            if (FileDescriptor::open(path) || errno != error) return std::string("opens");
            return isDirectory(path) ? "inconsistent" : "missing " + std::to_string(error);
        }
        return std::string(isDirectory(path) ? "folder" : "file");
    };
    // Once the folders on the way are read, the listings spell the name, completely where it is
    // there, and tell the kind of what they spell as a status query would.
    const auto bySpelling = [&byStatus](const std::string& path) -> std::string {
        // Called for its effect alone: it reads the folders on the way so that matchWithKind can
        // answer from their listings.
        getCorrectFileName(path);
        folderNames::Kind kind = folderNames::Kind::kUnknown;
        const std::optional<folderNames::Match> spelt = folderNames::matchWithKind(path, kind);
        if (!spelt) return "not kept";
        struct stat status {};
        // lstat and not stat: a dangling link is a name that is there, so its match must count as
        // complete.
        if (spelt->complete != (::lstat(spelt->path.c_str(), &status) == 0)) return "incomplete";
        switch (kind) {
            // 2 is ENOENT, written the way byStatus reports it.
            case folderNames::Kind::kMissing: return "missing 2";
            case folderNames::Kind::kFolder: return "folder";
            case folderNames::Kind::kOther: return "file";
            // Where the listing leaves the kind open, the status of the spelt path decides.
            case folderNames::Kind::kUnknown: break;
        }
        return byStatus(spelt->path);
    };
    // Icons/x is missing in a folder that exists, while Book.ld/x leads through a file and fails
    // with another code than a missing name does.
    const char* names[] = {"Book.ld",  "book.LD", "Icons",  "ICONS",     "Icons/x",
                           "Dangling", "Linked",  "New.ld", "Book.ld/x", "."};
    const std::string bases[] = {folder, top + "/DATA", top + "/data"};
    const auto agree = [&](const std::string& step) {
        // Plain lookups are compared for all names first, before the second pass reads folders
        // through getCorrectFileName and could so renew a stale listing.
        for (const std::string& base : bases) {
            for (const char* name : names) {
                const std::string path = base + '/' + name;
                EXPECT_EQ(byLookup(path), byStatus(path)) << step << ": " << path;
            }
        }
        for (const std::string& base : bases) {
            for (const char* name : names) {
                const std::string path = base + '/' + name;
                const std::string spelt = bySpelling(path);
                // Without kept listings there is no spelling to compare; the first pass has
                // covered the path already.
                if (spelt == "not kept") continue;
                EXPECT_EQ(spelt, byStatus(getCorrectFileName(path))) << step << ": " << path;
            }
        }
    };
    const auto spelled = [](const std::string& path) { return getCorrectFileName(path); };

    agree("as made");
    EXPECT_EQ(spelled(top + "/DATA/BOOK.LD"), folder + "/Book.ld");
    EXPECT_EQ(spelled(top + "/data/dangling"), folder + "/Dangling");
    // NEW.LD is missing, so only the folder before it is corrected.
    EXPECT_EQ(spelled(top + "/data/NEW.LD"), folder + "/NEW.LD");

    // No pause between a change and the next question.
    writeFile(folder + "/New.ld", "");
    agree("a file made after the listing");
    EXPECT_EQ(spelled(top + "/data/NEW.LD"), folder + "/New.ld");
    ASSERT_EQ(::unlink((folder + "/Book.ld").c_str()), 0);
    agree("a file removed");
    EXPECT_EQ(spelled(top + "/DATA/BOOK.LD"), folder + "/BOOK.LD");
    ASSERT_EQ(::symlink("New.ld", (folder + "/Book.ld").c_str()), 0);
    agree("a dangling link's name taken by a link that leads somewhere");

    // The folder above replaced by another of that name, and a folder of the other case beside.
    ASSERT_EQ(::rename(top.c_str(), sandboxPath("KeptBefore").c_str()), 0);
    writeFile(folder + "/Other.ld", "");
    agree("the folder above replaced");
    EXPECT_EQ(spelled(top + "/data/other.ld"), folder + "/Other.ld");
    // New.ld went away with the renamed tree. A listing still kept for the old Data would turn
    // new.ld into New.ld here.
    EXPECT_EQ(spelled(top + "/data/new.ld"), top + "/Data/new.ld");
    // Until now DATA was just another spelling of Data. From here it is a folder of its own and
    // has to win for paths that name it exactly.
    writeFile(top + "/DATA/Book.ld", "");
    agree("a twin in the other case");
    EXPECT_EQ(spelled(top + "/DATA/book.ld"), top + "/DATA/Book.ld");
    ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
    // Without rights on the folder an ordinary user gets EACCES while root still sees the file, so
    // the expected answer is taken from stat and not written out.
    EXPECT_EQ(byLookup(folder + "/Other.ld"), byStatus(folder + "/Other.ld"));
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
}

// Where the word of a change can be lost, a folder read again must be watched anew: one made again
// while the queue of changes was full, and one that a mount covers, keep the old folder's watch. A
// forked child that asks first leaves the word of the mount to its parent.
TEST(MultiPlatformPath, WatchesAFolderAnewAfterChangesMayHaveGoneUnheard) {
    const std::string folder = sandboxPath("Lost/Data");
    const auto fillTheQueue = [&folder] {
        std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
        long events = 0;
        limit >> events;
        const std::string name = folder + "/../churn";
        // Each pass makes and removes a file in the folder above, which is at least two events.
        // With a limit of 16384 the loop runs 8193 times and causes 16386, more than the queue
        // holds while nobody reads it.
        for (long made = 0; made <= events / 2; ++made) {
            writeFile(name, "");
            ::unlink(name.c_str());
        }
        ASSERT_EQ(::rmdir(folder.c_str()), 0);
        support::makeFolder(folder);
    };
    const auto mountOver = [&folder] {
        // Mounting needs rights that a test run may lack. GTEST_SKIP returns from this lambda
        // only, so the callers ask IsSkipped() before they go on.
        if (::mount("none", folder.c_str(), "tmpfs", 0, nullptr) != 0) {
            GTEST_SKIP() << "cannot mount here";
        }
    };
    // The child asks before the parent does; the word of the mount is still the parent's.
    const auto mountBeforeAChildAsks = [&folder, &mountOver] {
        mountOver();
        if (testing::Test::IsSkipped()) return;
        const pid_t child = ::fork();
        // The child asks its one question and leaves by _exit, so it neither goes on with the test
        // nor runs the exit handlers inherited from the parent.
        if (child == 0) {
            std::string name = "Book.ld";
            folderNames::known(folder, name);
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    };
    // The full queue needs no mount and comes first: the loop returns at the first skip, which
    // would otherwise leave it untried.
    const std::pair<const char*, std::function<void()>> losses[] = {
        {"a full queue", fillTheQueue},
        {"a mount", mountOver},
        {"a mount that a child asks about first", mountBeforeAChildAsks}};
    for (const auto& [loss, lose] : losses) {
        // Each pass ends by removing the book and the mount, so the next one starts from an empty
        // folder again.
        support::makeFolder(folder);
        std::string name = "Book.ld";
        // This question reads the folder and sets its watch. The same question after lose() must
        // bring a new watch, or the file made next goes unheard.
        ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kMissing) << loss;
        lose();
        if (testing::Test::IsSkipped()) return;
        ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kMissing) << loss;

        writeFile(folder + "/Book.ld", "");
        EXPECT_TRUE(fileExists(folder + "/Book.ld")) << loss;
        EXPECT_TRUE(FileDescriptor::open(folder + "/Book.ld")) << loss;
        EXPECT_EQ(getCorrectFileName(folder + "/BOOK.LD"), folder + "/Book.ld") << loss;
        ::unlink((folder + "/Book.ld").c_str());
        ::umount(folder.c_str());
    }
}

// A forked child, as a test that kills its attempts makes, hears of its own changes.
TEST(MultiPlatformPath, AForkedChildLeavesTheNewsOfChangesToItsParent) {
    const std::string folder = sandboxPath("Shared");
    support::makeFolder(folder);
    std::string name = "Book.ld";
    // Asked before the fork, so parent and child start with the same listing, in which the book is
    // missing.
    ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kMissing);

    const pid_t child = ::fork();
    if (child == 0) {
        const int made = ::creat((folder + "/Book.ld").c_str(), S_IRUSR | S_IWUSR);
        std::string asked = "BOOK.LD";
        // known() writes the true spelling into asked. The exit code carries the outcome, as a
        // failed expectation in the child would not reach the parent's results.
        const bool found = folderNames::known(folder, asked) == folderNames::Known::kFound;
        ::_exit(made >= 0 && found && asked == "Book.ld" ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child has asked already, but its question must not use up the news: the parent still has
    // to learn of the file by itself.
    EXPECT_EQ(folderNames::known(folder, name), folderNames::Known::kFound);
    EXPECT_EQ(getCorrectFileName(folder + "/BOOK.LD"), folder + "/Book.ld");
}

// While the folders above a listed one are watched without their attributes, a change to those
// goes unheard: once they are watched for everything, what lies below them is read again.
TEST(MultiPlatformPath, ReadsAgainBelowTheFoldersAboveOnceTheirAttributesAreWatched) {
    const std::string folder = sandboxPath("Deferred/Above/Data");
    writeFile(folder + "/Book.ld", "");
    const std::string book = folder + "/Book.ld";
    // Called before the first question about the folder, so the folders above it are watched
    // without their attributes from the start.
    folderNames::deferAttributesAbove();
    std::string name = "BOOK.LD";
    ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kFound);
    EXPECT_EQ(folderNames::kindOf(book), folderNames::Kind::kOther);

    folderNames::watchAttributesAbove();
    // The file is still there, but its kept listing no longer vouches for it. kindOf does not read
    // the folder itself; the question to known() below brings the answer back.
    EXPECT_EQ(folderNames::kindOf(book), folderNames::Kind::kUnknown);
    name = "book.ld";
    ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kFound);
    EXPECT_EQ(name, "Book.ld");
    EXPECT_EQ(folderNames::kindOf(book), folderNames::Kind::kOther);
}

// A folder above that is read itself meanwhile is watched for everything from then on, but a change
// to it before that went unheard all the same. Here each one above is read.
TEST(MultiPlatformPath, ReadsAgainBelowTheFoldersAboveThatWereReadMeanwhile) {
    const std::string folder = sandboxPath("Widened/Above/Data");
    const std::string book = folder + "/Book.ld";
    writeFile(book, "");
    folderNames::deferAttributesAbove();
    std::string name = "BOOK.LD";
    ASSERT_EQ(folderNames::known(folder, name), folderNames::Known::kFound);
    // Climbs to the root, asking each folder for the one below it: for /a/b it asks /a for b, then
    // / for a. The max keeps the leading slash, which the end condition of the loop needs.
    for (std::string above = folder; above != "/";) {
        name = above.substr(above.rfind('/') + 1);
        above.resize(std::max<std::size_t>(above.rfind('/'), 1));
        ASSERT_EQ(folderNames::known(above, name), folderNames::Known::kFound) << above;
    }
    // Reading the folders above has not disturbed the listing of Data, so the change seen below
    // comes from watchAttributesAbove() alone.
    EXPECT_EQ(folderNames::kindOf(book), folderNames::Kind::kOther);

    folderNames::watchAttributesAbove();
    EXPECT_EQ(folderNames::kindOf(book), folderNames::Kind::kUnknown);
}

// Questions that belong together take the folder as the watch told of it at the first of them. A
// change made meanwhile is heard at the first question after them, also when that opens a group.
TEST(MultiPlatformPath, HearsOfChangesOnceForQuestionsThatBelongTogether) {
    using enum folderNames::Known;
    const std::string folder = sandboxPath("Together");
    support::makeFolder(folder);
    std::string name = "Book.ld";
    ASSERT_EQ(folderNames::known(folder, name), kMissing);
    for (const char* book : {"First.ld", "Second.ld"}) {
        {
            // The group lasts as long as this object. Its first question settles what is known, so
            // the file written after it is still missing for the second.
            const folderNames::AskOnce together;
            name = book;
            EXPECT_EQ(folderNames::known(folder, name), kMissing) << book;
            writeFile(folder + '/' + book, "");
            EXPECT_EQ(folderNames::known(folder, name), kMissing) << book;
        }
        // Opened after the scope of the other group has ended, so its first question must hear of
        // the file. It ends with the pass, before the next group opens.
        const folderNames::AskOnce next;
        EXPECT_EQ(folderNames::known(folder, name), kFound) << book;
    }
}

// Spelling goes on in another thread while the first asks about the same folders: what one thread
// keeps of the folders it spelt is not overwritten by the other's.
TEST(MultiPlatformPath, SpellsInTwoThreadsAtOnce) {
    std::vector<std::string> books;
    for (int folder = 0; folder < 12; ++folder) {
        books.push_back(sandboxPath("Threads/Data" + std::to_string(folder) + "/Book.ld"));
        writeFile(books.back(), "");
    }
    std::vector<std::string> asked;
    for (const std::string& book : books) {
        std::string upper = book;
        // Book.ld has seven characters, so this changes the file name alone and leaves the folder
        // as it is.
        upper.replace(upper.size() - 7, 7, "BOOK.LD");
        // Spelling each name once reads all twelve folders before the threads start; match() then
        // has listings to answer from.
        ASSERT_EQ(getCorrectFileName(upper), book);
        asked.push_back(std::move(upper));
    }
    const auto spellAll = [&] {
        // Each thread counts its own misses and the counts are checked after the join, so
        // wrongElsewhere is not read while the other thread may write it.
        int wrong = 0;
        for (int round = 0; round < 400; ++round) {
            for (std::size_t at = 0; at < asked.size(); ++at) {
                const std::optional<folderNames::Match> spelt = folderNames::match(asked[at]);
                // No match, an incomplete one and a wrong path count alike. The order of the tests
                // keeps an empty result from being dereferenced.
                wrong += !spelt || !spelt->complete || spelt->path != books[at];
            }
        }
        return wrong;
    };
    int wrongElsewhere = 0;
    std::thread other([&] { wrongElsewhere = spellAll(); });
    const int wrongHere = spellAll();
    other.join();
    EXPECT_EQ(wrongHere, 0);
    EXPECT_EQ(wrongElsewhere, 0);
}

// The kernel's own file systems make names without a word of it: a new process has its folder.
TEST(MultiPlatformPath, KeepsNoListingOfAFolderWhoseNamesAppearUntold) {
    std::string name = "self";
    // Reads /proc before the child exists: a listing kept from here would lack the child's folder.
    ASSERT_EQ(folderNames::known("/proc", name), folderNames::Known::kFound);
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    const std::string folder = "/proc/" + std::to_string(child);
    // EXPECT and not ASSERT, so that a failure still reaches the kill and the wait below and
    // leaves no child behind.
    EXPECT_TRUE(fileExists(folder));
    EXPECT_TRUE(isDirectory(folder));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(MultiPlatformPath, FindsAFileButNoFolderByExtension) {
    support::makeFolder(sandboxPath("d/y.txt"));
    // Neither entry may match: y.txt is a folder, and a file called just txt has no extension.
    writeFile(sandboxPath("d/txt"), "");
    std::string found = "stale";
    EXPECT_FALSE(MultiPlatformPath::findFileWithExtension(sandboxPath("d"), "txt", found));
    EXPECT_EQ(found, "");

    writeFile(sandboxPath("d/x.TXT"), "");
    // The extension is wanted without its dot; with one nothing is found, although x.TXT is there.
    EXPECT_FALSE(MultiPlatformPath::findFileWithExtension(sandboxPath("d"), ".txt", found));
    EXPECT_TRUE(MultiPlatformPath::findFileWithExtension(sandboxPath("d"), "txt", found));
    EXPECT_EQ(found, sandboxPath("d/x.TXT"));
}

TEST(FullFileName, JoinsItsPieces) {
    // An absolute name ignores base and folder, and an absolute folder replaces the base. A null
    // extension leaves the name alone, an empty one still adds the dot. A relative f.old becomes
    // f.old.new, the absolute one /a0/f.new. An empty folder, unlike a null one, puts \f below the
    // base.
    const struct {
        const char *base, *name, *extension, *folder, *full;
    } cases[] = {
        {"/b0", "file", "dat", "data", "/b0/data/file.dat"},
        {"/b0/", "f.old", "new", nullptr, "/b0/f.old.new"},
        {"/b0", "f", "", nullptr, "/b0/f."},
        {"/b0", "/a0/f.old", "new", "data", "/a0/f.new"},
        {"/b0", "f", nullptr, "/a0", "/a0/f"},
        {"/b0", "sub\\f", nullptr, nullptr, "/b0/sub/f"},
        {"/b0", "\\f0", nullptr, nullptr, "/f0"},
        {"/b0", "\\f", nullptr, "", "/b0/f"},
        {"", "f0", nullptr, nullptr, "/f0"},
        {"/b0", "", nullptr, nullptr, "/b0"},
        {"b\\", nullptr, "x", "y", "b\\"},
        {nullptr, "f", "x", "y", "f"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFullFileName(c.base, c.name, c.extension, c.folder), c.full);
    }
    writeFile(sandboxPath("Data/BOOK.ld"), "");
    // The joined path is corrected as well: data/book.LD is found as Data/BOOK.ld.
    EXPECT_EQ(GetFullFileName(sandboxPath(), "book", "LD", "data"), sandboxPath("Data/BOOK.ld"));
    EXPECT_EQ(GetFullFileName("", sandboxPath("data/book.x"), "LD"), sandboxPath("Data/BOOK.ld"));
}

TEST(FileUtils, CreatesMissingParentsBelowTheFoldersThatExist) {
    support::makeFolder(sandboxPath("Books"));
    // The existing Books serves despite the other case, the folders missing below it are made, and
    // the last element is left out because it names the file.
    EXPECT_TRUE(createParentDirectoryIfNecessary(sandboxPath("BOOKS/New\\Deep/file")));
    EXPECT_TRUE(isDirectory(sandboxPath("Books/New/Deep")));
    EXPECT_FALSE(fileExists(sandboxPath("Books/New/Deep/file")));
    EXPECT_FALSE(fileExists(sandboxPath("books")) || fileExists(sandboxPath("BOOKS")));

    writeFile(sandboxPath("plain"), "");
    // A plain file in place of the folder makes the call fail, and so does a name without any
    // folder.
    EXPECT_FALSE(createParentDirectoryIfNecessary(sandboxPath("plain/file")));
    EXPECT_FALSE(createParentDirectoryIfNecessary("file"));
}

TEST(FileUtils, TakesFilesOfOneSizeAndMinuteForCopies) {
    const auto file = [](const char* bytes, time_t changed) {
        // The name joins bytes and time, as in a1000, so files that differ in either lie side by
        // side.
        const std::string path = sandboxPath(bytes + std::to_string(changed));
        writeFile(path, bytes);
        const timespec times[] = {{changed, 0}, {changed, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        return path;
    };
    const std::string old = file("a", 1000);
    // At equal sizes a lead of up to 60 seconds counts as a copy: 1060 is not newer than 1000,
    // 1061 is. With another size one second is enough, and an existing file is newer than a
    // missing one.
    EXPECT_FALSE(isFile1NewerThanFile2(file("a", 1060), old));
    EXPECT_TRUE(isFile1NewerThanFile2(file("a", 1061), old));
    EXPECT_FALSE(isFile1NewerThanFile2(old, file("a", 1061)));
    EXPECT_TRUE(isFile1NewerThanFile2(file("ab", 1001), old));
    EXPECT_TRUE(isFile1NewerThanFile2(old, sandboxPath("missing")));
    EXPECT_FALSE(isFile1NewerThanFile2(sandboxPath("missing"), old));
}

TEST(FullFileName, TheApplicationPathIsFixedByItsFirstUse) {
    const std::string folder = support::useDataDirectory();
    writeFile(folder + "/Data/ALL_LD.ML", "");
    EXPECT_EQ(getFullAppFileName("all_ld.ml", nullptr, "data"), folder + "/Data/ALL_LD.ML");
    // Written after the path was first asked for, so it no longer affects the one kept.
    writeProfileString("database", "host", "/elsewhere");
    EXPECT_EQ(getApplicationPath(), folder);

    struct : support::TestFactory {
        // Names the key under Settings whose value replaces the application path, which shows once
        // forgetApplicationPath() has dropped the kept one.
        const char* applicationPathTopic() const override { return "Path"; }
    } edition;
    writeProfileString("Settings", "Path", "/override");
    forgetApplicationPath();
    EXPECT_EQ(getApplicationPath(), "/override");
}

TEST(FreeSpace, AsksUntilTheUserGivesUp) {
    using enum UserPrompts::Answer;
    support::RecordedPrompts user;
    // Two answers serve three calls: the texts compared at the end show that the question was put
    // exactly twice and that the call with kNone added none.
    user.answers = {Yes, No};
    constexpr int kQuestion = msg::kAskContinueWithoutSpace;

    EXPECT_TRUE(checkIfEnoughFreeSpace(sandboxPath("missing"), sandboxPath(), kQuestion));
    EXPECT_FALSE(checkIfEnoughFreeSpace(0, sandboxPath("missing"), msg::kNone));
    // No disk has this many bytes free, so the outcome rests on the user's answer.
    EXPECT_FALSE(checkIfEnoughFreeSpace(UINT64_MAX, sandboxPath(), kQuestion));
    EXPECT_EQ(user.shownTexts(), std::vector(2, utf8FromLatin1(loadString(kQuestion))));
}

}  // namespace
