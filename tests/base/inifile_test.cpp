/*
 * Checks how IniFile reads, looks up and writes settings, mostly by comparing a whole file after
 * load() and write(). Parsed text is remembered beyond the life of one object, but only for the
 * file used last, so the order of loads decides what is seen.
 */
#include "base/files/inifile.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace {

using support::readFile;
using support::sandboxPath;
using support::writeFile;

TEST(IniFile, WritesWhatItUnderstoodInOrder) {
    // Names are lowercased, the last of two equal keys wins, sections with one name are merged and
    // sorted, and lines before the first section are dropped. The long line is cut after 2 + 509 =
    // 511 characters, and its rest is read as a line of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"\n[Main]\r\nName = Value \r\n;note=1\nname=Other", "[main]\nname=Other\n\n"},
        {"early=1\n", ""},
        {"[b]x\n_z=1\n  [ A ]\n[B]\na b = c=d\n", "[ a ]\n\n[b]\n_z=1\na b=c=d\n\n"},
        {"[s]\n=v\n-k=v\nk v\n\xE4=v\n", "[s]\n\n"},
        {"[s]\nk=" + std::string(509, 'x') + "rest=1\n",
         "[s]\nk=" + std::string(509, 'x') + "\nrest=1\n\n"},
    };
    int number = 0;
    for (const auto& [text, written] : cases) {
        const std::string path = sandboxPath(std::to_string(++number));
        writeFile(path, text);
        IniFile ini;
        EXPECT_TRUE(ini.load(path) && ini.write(path));
        EXPECT_EQ(readFile(path), written);
    }
}

TEST(IniFile, LooksUpLooselyAndStoresValuesAsGiven) {
    IniFile ini;
    ini.setString(" S ", "K", " v ");
    ini.setString("s", "empty", "");
    ini.setString(" ", "k", "dropped");
    EXPECT_EQ(ini.getString("s", " k ", "x"), " v ");
    EXPECT_EQ(ini.getString("s", "empty", "x"), "x");
    EXPECT_EQ(ini.getString("missing", "k", "x"), "x");

    ASSERT_TRUE(ini.write(sandboxPath("f")));
    EXPECT_EQ(readFile(sandboxPath("f")), "[s]\nempty=\nk= v \n\n");
    EXPECT_FALSE(ini.write(nullptr));
    EXPECT_FALSE(ini.write("/dev/full"));
}

TEST(IniFile, RemembersOnlyTheFileUsedLast) {
    const auto valueIn = [](const char* name) {
        IniFile ini;
        ini.load(sandboxPath(name));
        return ini.getString("s", "k", "");
    };
    writeFile(sandboxPath("a"), "[s]\nk=1");
    writeFile(sandboxPath("b"), "");
    EXPECT_EQ(valueIn("a"), "1");
    writeFile(sandboxPath("a"), "[s]\nk=2");
    // Still the remembered text. Loading b displaces it, and only then is the change on disk seen.
    EXPECT_EQ(valueIn("a"), "1");
    EXPECT_EQ(valueIn("b"), "");
    EXPECT_EQ(valueIn("a"), "2");
}

TEST(IniFile, AFailedLoadLetsGoOfThePreviousFile) {
    const std::string path = sandboxPath("a");
    writeFile(path, "[s]\nk=1");
    {
        IniFile ini;
        EXPECT_TRUE(ini.load(path));
        EXPECT_FALSE(ini.load(sandboxPath("missing")));
        // After the failed load the object no longer belongs to the first file, so this entry must
        // not get into that file's remembered text.
        ini.setString("foreign", "k", "2");
    }
    IniFile ini;
    EXPECT_TRUE(ini.load(path) && ini.write(path));
    EXPECT_EQ(readFile(path), "[s]\nk=1\n\n");
}

}  // namespace
