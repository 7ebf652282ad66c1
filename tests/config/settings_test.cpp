/*
 * Checks the settings store against real files: what survives a restart, which of several files
 * wins, and what happens when the file is removed, replaced or no regular file. Nearly all tests
 * close the store with deinitSettings and open it again with initSettings, so that values come
 * from the disk and not from memory. Section and key name a value inside the program's own group
 * of the file. Texts are Latin-1 in the older calls and UTF-8 in the text calls, while paths keep
 * their own bytes. The last test covers the separate functions for private files.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <QLibraryInfo>
#include <QSettings>

#include "base/files/fullfilename.h"
#include "base/util/latin1.h"
#include "config/options/kelvooptions.h"
#include "config/settings/privateprofile.h"
#include "config/settings/profile.h"
#include "config/settings/store.h"
#include "support/germanlocale.h"
#include "support/sandbox.h"

namespace {

using support::sandboxPath;

std::string settingsFile() {
    return support::homePath(".config/QARL/tolvane.ini");
}

void openWith(std::string_view content) {
    // The old store is closed first, so that it cannot write its values over the new content.
    deinitSettings();
    support::writeFile(settingsFile(), content);
    initSettings("", "tolvane");
}

// Each text strains the file format in its own way: commas separate lists, a leading @ marks Qt's
// special values, blanks at the ends need quotes, and the rest are control characters or signs
// with a meaning in the file. The split literals keep the digits after an escape from being read
// as part of it.
const std::string kAwkwardTexts[] = {
    "Müller, Größe"_l1,
    "a\x01"
    "1\x02"
    "f\x95\n\t\r",
    " blanks ",
    "@Variant(x)",
    "\"a\\b\";c=d#",
    "",
};

// Runs in the child process of the death test. It writes through the global options, and the
// parent reads the same values back from the file.
void writeEverythingAndExit() {
    initSettings("", "tolvane");
    for (int i = 0; const std::string& text : kAwkwardTexts)
        writeProfileString("Tür 1"_l1, std::to_string(i++), text);
    // A text in the older form, without a book. The flags are 147200 + 16 + 1, and bit 4, the 16,
    // is the full text search that the parent checks.
    writeProfileString("Older", "OptionsSearch", "147217 3 4 0 0 Bild 0 1 20");

    CKelvoOptions& options = *globalKelvoOptions();
    options.ReadOptions();
    options.picturesOptions.pictureScale = 0.5;
    options.markerOptions.SetFontName("Schöne Schrift"_l1);
    options.markerOptions.SetTextSize(21);
    options.windowsOptions.setImplicitPhoneticSearch(true);
    options.windowsOptions.setEntrySearchDlgPosition(120, 45);
    options.clipboardOptions.SetOptions(true, false, false);
    options.searchOptions.setCurrentBook("2000WORT");
    options.searchOptions.setFieldValue("Ort", "Köln, Bonn"_l1);
    options.searchOptions.setFieldNumValue("Jahr", 1900);
    options.WriteOptions();
    // Closing the store must bring everything to the disk: _exit runs no destructors of static
    // objects and no exit handlers that could do it later.
    deinitSettings();
    _exit(0);
}

TEST(SettingsDeathTest, SurviveIntoASecondProcessUnderAGermanLocale) {
    // Set before the child starts, so both processes run under it. German writes a decimal comma,
    // but the scale must be stored as 0.500 and read back as 0.5.
    const support::GermanLocale locale;
    ASSERT_EXIT(writeEverythingAndExit(), testing::ExitedWithCode(0), "");

    initSettings("", "tolvane");
    for (int i = 0; const std::string& text : kAwkwardTexts) {
        EXPECT_EQ(getProfileString("Tür 1"_l1, std::to_string(i++), "absent"), text);
    }
    EXPECT_EQ(getProfileString("DefaultOptions", "OptionsPicturesScale"), "0.500");
    // Name and size share one value, so its comma must not split it into a list.
    EXPECT_EQ(getProfileString("DrawStyle 9", "Font"), "Schöne Schrift, 21"_l1);

    // The section under which the child's global options were stored.
    CKelvoOptions options("DefaultOptions");
    options.ReadOptions();
    EXPECT_EQ(options.picturesOptions.pictureScale, 0.5);
    EXPECT_EQ(options.markerOptions.GetFontName(), "Schöne Schrift"_l1);
    EXPECT_EQ(options.markerOptions.GetTextSize(), 21);
    EXPECT_TRUE(options.windowsOptions.getImplicitPhoneticSearch());
    unsigned x = 0;
    unsigned y = 0;
    options.windowsOptions.getEntrySearchDlgPosition(&x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(120u, 45u));
    EXPECT_TRUE(options.clipboardOptions.clipboardFlagBit1);
    EXPECT_FALSE(options.clipboardOptions.copyAsRichText);
    EXPECT_EQ(options.searchOptions.getCurrentBook(), "2000WORT");
    EXPECT_EQ(options.searchOptions.getFieldValue("Ort"), "Köln, Bonn"_l1);
    EXPECT_EQ(options.searchOptions.getFieldNumValue("Jahr"), 1900);

    const COptionsSearch older("Older");
    EXPECT_TRUE(older.isFullTextSearch());
    EXPECT_EQ(older.getSearchMediaCategory(), "Bild");
}

TEST(Settings, ReadAHandWrittenFile) {
    // The backslash in a key is how the INI format writes Qt's group separator: gui\width is key
    // width of section gui.
    openWith("[tolvane]\ngui\\width=812\ngui\\flag=2\ngui\\word=abc\ngui\\font=Arial,12\n");

    EXPECT_EQ(getProfileInt("gui", "width", 800), 812);
    EXPECT_EQ(getProfileInt("gui", "height", 600), 600);
    // The key is there but holds no number, which gives 0. The default of 5 is for absent keys.
    EXPECT_EQ(getProfileInt("gui", "word", 5), 0);
    // A number other than 1 also counts as true.
    EXPECT_TRUE(getProfileBool("gui", "flag", false));
    // Qt reads an unquoted comma as a list of two, which has to be joined into one text again.
    EXPECT_EQ(getProfileString("gui", "font"), "Arial,12");
    EXPECT_EQ(getProfileString("gui", "absent"), "");
}

TEST(Settings, ReportAStoreThatCannotBeWritten) {
    // A regular file of this name prevents the folder from being made, so the store cannot be
    // saved.
    support::writeFile(support::homePath(".config"), "a file in the folder's place");
    // The second call sets the same value again: being equal to what is held in memory must not
    // pass for being stored.
    EXPECT_FALSE(writeProfileInt("gui", "width", 812));
    // The value is held, but it was never stored.
    EXPECT_FALSE(writeProfileInt("gui", "width", 812));
}

// A sync tool or a file manager removes or replaces the file while the program runs.
TEST(Settings, AFileRemovedByAnotherProgramGetsBackWhatItHeldAndAReplacedOneIsKept) {
    // A null replacement means that the file stays away: its old host and width must come back
    // with the next write. With a replacement, the new content wins over what the store had
    // loaded, and the written height is added to it.
    const struct {
        const char* name;
        const char* replacement;
        const char* host;
        int width;
    } cases[] = {{"removed", nullptr, "/books", 812},
                 {"replaced", "[database]\nhost=/elsewhere\n[tolvane]\ngui\\width=900\n",
                  "/elsewhere", 900}};
    for (const auto& [name, replacement, host, width] : cases) {
        SCOPED_TRACE(name);
        openWith("[database]\nhost=/books\n[tolvane]\ngui\\width=812\n");
        // Shows that the old content was loaded before the file goes.
        EXPECT_EQ(getDatabasePath(), "/books");
        ASSERT_EQ(::unlink(settingsFile().c_str()), 0);
        if (replacement) support::writeFile(settingsFile(), replacement);

        EXPECT_TRUE(writeProfileInt("gui", "height", 640));
        // Reopening proves that the values are in the file and not merely in memory.
        deinitSettings();
        initSettings("", "tolvane");
        EXPECT_EQ(getDatabasePath(), host);
        EXPECT_EQ(getProfileInt("gui", "width", 0), width);
        EXPECT_EQ(getProfileInt("gui", "height", 0), 640);
    }
}

// An administrator's file for every user of the machine is read, but what it holds is never copied
// into the user's own file: a value changed there later must still reach the user.
TEST(Settings, TheMachinesFileIsNotCopiedWhenTheUsersFileIsWrittenAnew) {
    const std::string machineFolder = sandboxPath("xdg");
    const std::string machineFile = machineFolder + "/QARL/tolvane.ini";
    // A new path affects only QSettings objects made later, so it is set before the store is
    // opened.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       QString::fromStdString(machineFolder));
    // The first round has no values of the user at all; in the second the width of 812 must return
    // after the removal. In both, the host and depth of the machine's file must stay out of the
    // user's file.
    for (const char* userFile : {"", "[tolvane]\ngui\\width=812\n"}) {
        SCOPED_TRACE(*userFile ? "removed" : "first start");
        // Written anew in each round, since the end of the round changes it.
        support::writeFile(machineFile, "[database]\nhost=/shared\n[tolvane]\ngui\\depth=5\n");
        openWith(userFile);
        ASSERT_EQ(::unlink(settingsFile().c_str()), 0);
        EXPECT_EQ(getDatabasePath(), "/shared");

        EXPECT_TRUE(writeProfileInt("gui", "height", 640));
        deinitSettings();
        // Qt reads a file again only when its size or time changed, and both writes can fall in
        // one tick of the file system's clock: the two files must differ in size.
        support::writeFile(machineFile, "[database]\nhost=/moved/away\n[tolvane]\ngui\\depth=77\n");
        initSettings("", "tolvane");
        // The user's file takes precedence over the machine's, so a host copied into it would
        // still give /shared.
        EXPECT_EQ(getDatabasePath(), "/moved/away");
        EXPECT_EQ(getProfileInt("gui", "depth", 0), 77);
        EXPECT_EQ(getProfileInt("gui", "width", 0), *userFile ? 812 : 0);
        EXPECT_EQ(getProfileInt("gui", "height", 0), 640);
    }
    deinitSettings();
    // The path holds for the whole process, so the usual one is restored for later tests, once the
    // store is closed.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       QLibraryInfo::path(QLibraryInfo::SettingsPath));
}

TEST(Settings, NameOneDataDirectory) {
    // The built-in directory, used while no file names one.
    EXPECT_EQ(getDatabasePath(), "/opt/tolvane");

    // The host may stand in a group of its own or inside the program's group. The latter wins when
    // both are given.
    openWith("[database]\nhost=/top\n[tolvane]\ndatabase\\host=/prefixed\n");
    EXPECT_EQ(getDatabasePath(), "/prefixed");

    const std::string folder = sandboxPath("Bücher");
    support::makeFolder(folder);
    openWith("[database]\nhost=" + folder + '\n');
    EXPECT_EQ(getDatabasePath(), folder);
    EXPECT_EQ(getApplicationPath(), folder);
}

TEST(Settings, KeepTypedTextsAndReadPathsAsTheFileSystemSpellsThem) {
    // Three spellings: UTF-8 beyond Latin-1, UTF-8 that Latin-1 could express, and plain Latin-1
    // bytes, which are not valid UTF-8.
    const std::string folders[] = {sandboxPath("Носитель 😀"), sandboxPath("Bücher"),
                                   sandboxPath("Gr\xF6\xDF"
                                               "e")};
    const std::string absent = sandboxPath("Ящик");
    // Its Latin-1 bytes are UTF-8 as well.
    const std::string halves = sandboxPath("2×½");
    // As Latin-1 the two signs are the bytes D7 BD, which also form one valid UTF-8 character, so
    // the bytes alone cannot settle the spelling. The existing folder does.
    support::makeFolder(halves);
    // Written by hand, in UTF-8.
    openWith("[tolvane]\nbyHand\\0=" + folders[0] + "\nbyHand\\1=" + folders[1] +
             "\nbyHand\\2=" + absent + "\nbyHand\\3=" + halves + '\n');

    // Contains letters and signs beyond Latin-1, which only the text functions have to carry.
    const std::string typed = "Dvořák „Ελληνικά“ Русский € 😀";
    ASSERT_TRUE(writeProfileText("gui", "typed", typed));
    ASSERT_TRUE(writeProfileString("gui", "older", "Müller"_l1));
    for (int i = 0; const std::string& folder : folders) {
        support::makeFolder(folder);
        // The path goes in as raw bytes through the older call and must come back byte for byte.
        writeProfileString("stored", std::to_string(i++), folder);
    }
    // The stored bytes win where both spellings name a folder.
    support::makeFolder(sandboxPath("Größe"));
    // A medium that is not at hand, or an update file since removed.
    const std::string gone = sandboxPath(
        "Gr\xF6\xDF"
        "er");
    // This folder is never made, so the file system cannot confirm a spelling and the stored bytes
    // must be returned.
    writeProfileString("stored", "gone", gone);
    deinitSettings();
    initSettings("", "tolvane");

    EXPECT_EQ(getProfileText("gui", "typed"), typed);
    // Written as Latin-1 by the older call, returned as UTF-8.
    EXPECT_EQ(getProfileText("gui", "older"), "Müller");
    EXPECT_EQ(getProfileText("gui", "absent"), "");
    for (int i = 0; const std::string& folder : folders) {
        EXPECT_EQ(getProfilePath("stored", std::to_string(i++)), folder);
    }
    EXPECT_EQ(getProfilePath("byHand", "0"), folders[0]);
    EXPECT_EQ(getProfilePath("byHand", "1"), folders[1]);
    // Nothing of this name exists, and the text is still returned as it was written by hand.
    EXPECT_EQ(getProfilePath("byHand", "2"), absent);
    EXPECT_EQ(getProfilePath("byHand", "3"), halves);
    EXPECT_EQ(getProfilePath("stored", "gone"), gone);
    EXPECT_EQ(getProfilePath("byHand", "absent", "/usr/bin/play"), "/usr/bin/play");
}

/// Writes the text into a named pipe once a reader has opened it, unless it is stopped first.
class PipeWriter {
public:
    PipeWriter(std::string path, std::string text)
        : thread_([this, path = std::move(path), text = std::move(text)] {
              while (!stop_) {
                  // Without a reader, opening a pipe this way fails at once instead of waiting. A
                  // waiting open could not notice stop_, and the destructor would hang in join.
                  const int pipe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (pipe == -1) {
                      std::this_thread::yield();
                      continue;
                  }
                  EXPECT_EQ(::write(pipe, text.data(), text.size()), std::ssize(text));
                  ::close(pipe);
                  return;
              }
          }) {}
    ~PipeWriter() {
        // The flag comes before the join, or a thread that found no reader would go on forever.
        // Destroying a thread that was not joined would end the program.
        stop_ = true;
        thread_.join();
    }

private:
    // Declared before the thread, so it is initialised by the time the thread reads it.
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// Another program, or damage, leaves something in the file's place that is no settings file.
TEST(Settings, AFileThatIsNoSettingsFileIsNeitherReadNorReplaced) {
    constexpr std::string_view kStored = "[tolvane]\ngui\\width=812\n";
    constexpr std::int64_t kTwoGigabytes = std::int64_t{2} << 30;
    // Qt also consults this file of the organisation when it looks up a program's settings, so a
    // pipe there could block the reading too.
    const std::string organisationFile = support::homePath(".config/QARL/QARL.ini");
    // A size of -1 asks for a folder, and a positive one for a file stretched to that length.
    const struct {
        const char* name;
        std::string path;
        bool pipe;
        std::int64_t size;
    } cases[] = {
        {"a pipe", settingsFile(), true, 0},
        {"a pipe behind it", organisationFile, true, 0},
        {"a sparse file of 2 GB", settingsFile(), false, kTwoGigabytes},
        {"a folder", settingsFile(), false, -1},
    };
    for (const auto& [name, path, pipe, size] : cases) {
        SCOPED_TRACE(name);
        deinitSettings();
        std::filesystem::remove_all(support::homePath(".config"));
        // Creates the folder, which mkfifo does not do by itself.
        support::writeFile(support::homePath(".config/QARL/keep"), "");
        if (pipe) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (size == -1) support::makeFolder(path);
        if (size > 0) {
            support::writeFile(path, kStored);
            // Extends the file with a hole that takes hardly any disk space. It still begins with
            // valid settings, so reading its start would give 812.
            std::filesystem::resize_file(path, size);
        }
        // Serves each kind of case. A pipe gets the text if someone opens it for reading; the
        // large file has the same bytes written over its start, which changes neither content nor
        // size; a folder cannot be opened for writing, so the thread tries until it is stopped.
        const PipeWriter writer(path, std::string(kStored));

        initSettings("", "tolvane");
        // The default of 7 must come back: 812 would show that the content was read.
        EXPECT_EQ(getProfileInt("gui", "width", 7), 7);
        // Where a message sends the user to set the data directory.
        EXPECT_EQ(settingsFileName().toStdString(), settingsFile());
        // What is set is held, but it is never stored in the file's place.
        EXPECT_FALSE(writeProfileInt("gui", "height", 640));
        EXPECT_EQ(getProfileInt("gui", "height", 0), 640);
        // Closed before the check, since closing is the last occasion on which the store could
        // write over the file.
        deinitSettings();

        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(S_ISFIFO(status.st_mode), pipe);
        EXPECT_EQ(S_ISDIR(status.st_mode), size == -1);
        if (size > 0) {
            EXPECT_EQ(status.st_size, size);
        }
    }
    std::filesystem::remove_all(support::homePath(".config"));
    // Once the obstacle is gone, a newly opened store writes again: the refusal does not outlast
    // it.
    initSettings("", "tolvane");
    EXPECT_TRUE(writeProfileInt("gui", "height", 640));
}

TEST(PrivateProfile, ChangesOneKeyOfAFile) {
    const std::string path = sandboxPath("book.ini");
    support::writeFile(path, "[main]\nsize=12pt\nname=abc\n");

    // The leading digits of "12pt" count. A word without any gives the default of 7, whereas
    // getProfileInt gives 0 for such a word.
    EXPECT_EQ(getPrivateProfileInt("main", "size", 7, path.c_str()), 12);
    EXPECT_EQ(getPrivateProfileInt("main", "name", 7, path.c_str()), 7);
    // A null default stands for an empty text.
    EXPECT_EQ(getPrivateProfileString("main", "absent", nullptr, path.c_str()), "");
    EXPECT_TRUE(writePrivateProfileInt("main", "size", -3, path.c_str()));
    // Changing one key leaves its neighbour in the file.
    EXPECT_THAT(support::readFile(path),
                testing::AllOf(testing::HasSubstr("size=-3"), testing::HasSubstr("name=abc")));
}

}  // namespace
