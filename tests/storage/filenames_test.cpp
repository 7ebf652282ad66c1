/*
 * Checks how file names are joined to the application's folder, the user's personal folder, the
 * network roots and the media paths. Each test starts with a new fixture that sets up the data
 * directory and works out the two roots, and the expected full names are built from those. HOME,
 * the working directory and the media and network paths belong to the whole process, so tests that
 * move HOME or the working directory note the results first, put the setting back, and compare
 * afterwards.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/files/fileutils.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"
#include "storage/files/mediafilenames.h"
#include "support/configuration.h"

namespace {

class DataFileNames : public testing::Test {
protected:
    const std::string app = support::useDataDirectory();
    const std::string own = support::homePath(".tolvane");
};

TEST_F(DataFileNames, JoinRootFolderNameAndExtension) {
    EXPECT_EQ(GetFullReadFileName("all_ld.ml"), app + "/all_ld.ml");
    // An empty name still gets the separator behind the folder.
    EXPECT_EQ(GetFullReadFileName(""), app + "/");
    EXPECT_EQ(GetFullWriteFileName("history", "dat", "data"), own + "/data/history.dat");
    // The last extension is exchanged, not added to, and neither a dot before the new one nor a
    // slash behind the folder is doubled.
    EXPECT_EQ(GetFullWriteFileName("history.old", ".dat", "data/"), own + "/data/history.dat");
    // The dot in "a.b" belongs to a folder, so "c" counts as having no extension and gains ".idx".
    EXPECT_EQ(GetFullWriteFileName("a.b/c", "idx"), own + "/a.b/c.idx");
    // An absolute name wins over the folder "data" but still has its extension exchanged.
    EXPECT_EQ(GetFullReadFileName("/nowhere/x.bof", "idx", "data"), "/nowhere/x.idx");
    EXPECT_EQ(GetFullReadFileName("x", nullptr, "/nowhere/share"), "/nowhere/share/x");
    EXPECT_EQ(GetFullWriteFileName("%CDROM:DISC1/data/x.dat"), own + "/data/x.dat");
    EXPECT_TRUE(support::exists(own));
}

TEST_F(DataFileNames, ThePersonalFolderIsTheUsersAloneFromTheStartOn) {
    // As an earlier version left it under the mask 022.
    const std::string home = support::sandboxPath("earlier");
    support::writeFile(home + "/.tolvane/data/kelvo.pco", "notes");
    // The modes are set outright because those of newly written files depend on the umask the test
    // runs under.
    for (const auto& [name, permissions] :
         {std::pair{"", 0755}, {"/data", 0755}, {"/data/kelvo.pco", 0644}}) {
        ::chmod((home + "/.tolvane" + name).c_str(), permissions);
    }
    setenv("HOME", home.c_str(), 1);
    const std::string folder = getWritePath();
    // HOME goes back before the first assertion that can leave the test, so that a failure does
    // not pass the odd folder on to later tests.
    setenv("HOME", support::homePath().c_str(), 1);
    ASSERT_EQ(getWritePath(), own);

    EXPECT_EQ(folder, home + "/.tolvane");
    for (const auto& [name, permissions] :
         {std::pair{"", 0700u}, {"/data", 0700u}, {"/data/kelvo.pco", 0600u}}) {
        struct stat status {};
        ASSERT_EQ(::stat((folder + name).c_str(), &status), 0);
        // The mask drops the file type bits that st_mode also holds, and the unsigned literals
        // above match its type.
        EXPECT_EQ(status.st_mode & ACCESSPERMS, permissions) << name;
    }
}

TEST_F(DataFileNames, AFullNameUnderARelativeHomeIsAbsoluteAndStaysAsItIs) {
    // A book's file names are looked up again once they are full: joined to the user's folder a
    // second time, the personal database's index was not found, and nothing could be annotated.
    const std::string working = getCurrentPath();
    // The relative "./home/" leads to the usual test home only from the sandbox folder, which is
    // why the expected names below can be built from own.
    ASSERT_TRUE(setCurrentPath(support::sandboxPath()));
    setenv("HOME", "./home/", 1);
    const std::string index = GetFullWriteFileName("kelvo.ki", {}, "data");
    const std::string settings = getFullHomeFileName(".tolvane");
    setenv("HOME", support::homePath().c_str(), 1);
    ASSERT_TRUE(setCurrentPath(working));

    EXPECT_EQ(index, own + "/data/kelvo.ki");
    EXPECT_EQ(settings, own);
    // By now HOME and the working directory are back, so the full name has to hold without them.
    EXPECT_EQ(GetFullWriteFileName(index, {}, "data"), index);
}

TEST_F(DataFileNames, AMissingOrEmptyHomeIsTheOneTheUserDatabaseGives) {
    // Else the personal folder was ".tolvane" in the working directory, another at each start and
    // with relative full names, or, under an empty HOME, "/.tolvane".
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // The cast gives both list elements the type const char*, which the loop needs to deduce its
    // list.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        if (home) {
            setenv("HOME", home, 1);
        } else {
            unsetenv("HOME");
        }
        const std::string settings = getFullHomeFileName(".tolvane");
        setenv("HOME", support::homePath().c_str(), 1);
        EXPECT_EQ(settings, std::string(entry->pw_dir) + "/.tolvane") << (home ? "empty" : "unset");
    }
}

TEST_F(DataFileNames, PreferTheUsersCopyAndTakeTheCaseOnDisk) {
    // Folder and file differ in case from what is asked, and the name comes back as it stands on
    // disk.
    support::writeFile(app + "/DATA/Book.LD", "installed");
    EXPECT_EQ(GetExistingFullWriteFileName("book", "ld", "data"), app + "/DATA/Book.LD");
    support::writeFile(own + "/data/BOOK.ld", "own");
    EXPECT_EQ(GetExistingFullWriteFileName("book", "ld", "data"), own + "/data/BOOK.ld");
}

TEST_F(DataFileNames, UseTheNetworkRootsOnceTheyAreSet) {
    EXPECT_EQ(GetFullNetworkFileName("book", "ld"), "book");
    EXPECT_EQ(getFullNetworkClientFileName("book", "ld"), own + "/book.ld");
    szNetworkPath() = "/nowhere/share/";
    setNetworkClientPath("/nowhere/client");
    EXPECT_EQ(GetFullNetworkFileName("book", "ld", "data"), "/nowhere/share/data/book.ld");
    EXPECT_EQ(getFullNetworkClientFileName("book", "ld"), "/nowhere/client/book.ld");
}

TEST_F(DataFileNames, NumberATemporaryNameThatCannotBeFreed) {
    // Folders occupy the first two names and cannot be deleted as files, so the count goes on to
    // 2, where a plain file is removed and its name handed out.
    support::makeFolder(own + "/sound.wav");
    support::makeFolder(own + "/sound_1.wav");
    support::writeFile(own + "/sound_2.wav", "old");
    EXPECT_EQ(getFullTempName("sound", "wav"), own + "/sound_2.wav");
    EXPECT_FALSE(support::exists(own + "/sound_2.wav"));
    EXPECT_EQ(getFullTempName("sound.raw", "wav"), own + "/sound_2.wav");
}

TEST_F(DataFileNames, FindMediaOnTheHardDisc) {
    for (const std::string section : {"Pictures2", "Pictures10", "Movies4", "Sounds2"})
        writeProfileString(section, "Path", "/nowhere/" + section);

    // The section's number need not be the disc's: pictures on disc 1 are read from Pictures2 and
    // on disc 3 from Pictures10, but movies on disc 4 from Movies4. Movies on disc 11 have no
    // section and get data/cd11/movies, and sounds on disc 2 get data/cd2/sounds although Sounds2
    // is set.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"pictures", 1, "/nowhere/Pictures2/pictures"},
        {"Pictures", 3, "/nowhere/Pictures10/Pictures"},
        {"movies", 4, "/nowhere/Movies4/movies"},
        {"movies", 11, "data/cd11/movies"},
        {"movies", -1, "data/cd-1/movies"},
        {"sounds", 2, "data/cd2/sounds"},
        {"atlas7", 1, "atlas7"},
    };
    for (const auto& [media, cd, folder] : cases)
        EXPECT_EQ(getHarddiscMediaPath(media, cd), folder);
    EXPECT_EQ(getFullHarddiscMediaFileName("x\\bell.wav", "sounds", 2),
              app + "/data/cd2/sounds/bell.wav");
}

TEST_F(DataFileNames, FindMediaOnTheMedium) {
    EXPECT_EQ(getFullMediaFileName("book", "ki", "DATA"), "/media/cdrom/DATA/book.ki");
    EXPECT_EQ(getFullMediaFileName("book", "ki", "/nowhere"), "/nowhere/book.ki");
    szMediaPath() = "/nowhere/dvd";
    EXPECT_EQ(getFullMediaFileName("a.jpg"), "/nowhere/dvd/a.jpg");
    // Called for its side effect: the last argument makes it set the media path back to the
    // default mount point.
    getFullMediaFileName("/nowhere/DVD/a.jpg", {}, {}, true);
    EXPECT_EQ(szMediaPath(), "/media/cdrom");
}

}  // namespace
