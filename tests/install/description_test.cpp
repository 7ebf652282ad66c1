/*
 * Checks how the installer understands the texts on a medium: command lines, placeholders in
 * copied files, and the licence. Each test runs a table of inputs and expected results through one
 * loop, so a new case is a new row. Only the licence test needs a file, which it rewrites for each
 * row and reads with a fresh object.
 */
#include <gmock/gmock.h>

#include "install/installer/installcommand.h"
#include "install/installer/installshowlicense.h"
#include "install/installer/placeholders.h"
#include "support/sandbox.h"

namespace {

TEST(InstallCommand, ReadsTheArgumentsOfEachLetter) {
    using enum InstallCommand::CommandType;
    // Numbers follow C's notation: `010` is 8, `0xe` is 14 and `040` is 32. Sizes go beyond 32
    // bits. Only the first semicolon separates, so `a;b` stays whole, and an unknown letter is
    // acceptable as a command that does nothing.
    const struct {
        const char* line;
        InstallCommand::CommandType type;
        std::int64_t size;
        int number;
        const char* text;
    } cases[] = {
        {"F 4096 0;BOOK.IDX\r", File, 4096, 0, "BOOK.IDX"},
        {"M010 0xe; a;b ", LimitedFile, 8, 14, "a;b"},
        {"A 6000000000;BIG", AppendedFile, 6'000'000'000, 0, "BIG"},
        {"S 12 7", Size, 12, 7, ""},
        {"C-4;A.LD", CorrectPath, 0, -4, "A.LD"},
        {"L 040 A.LD more\r", Register, 0, 32, "A.LD"},
        {"T Titel \r", StatusText, 0, 0, "Titel"},
        {"t ignored", None, 0, 0, ""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.line);
        const InstallCommand command(expected.line);
        EXPECT_EQ(command.type(), expected.type);
        EXPECT_EQ(command.size(), expected.size);
        EXPECT_EQ(command.number(), expected.number);
        EXPECT_EQ(command.text(), expected.text);
        EXPECT_TRUE(command.isAcceptable());
    }
}

// Covers both kinds of slash, absolute paths even after a blank, missing names and numbers,
// negative sizes and one too large for 64 bits.
TEST(InstallCommand, RefusesNamesThatLeaveTheFolderAndImpossibleSizes) {
    for (const char* line :
         {"F 1 0;../x", "M 1 0;a\\..\\..\\x", "A 1 0; /etc/passwd", "C 4;../x", "L 40 /tmp/x.ld",
          "L x.ld", "F 1 0", "M -5 0;x", "S -1 0", "F 99999999999999999999 0;x"}) {
        EXPECT_FALSE(InstallCommand(line).isAcceptable()) << line;
    }
}

TEST(Placeholders, AreFilledOrTakeTheirLinesAlong) {
    // Puts `%51` at characters 1999 to 2001, and `%4` behind 3996 when doubled.
    const std::string longLine(1998, 'x');
    const struct {
        std::string text;
        Placeholder placeholder;
        std::string expected;
    } cases[] = {
        {"Pfad=%51\\X.BMP", {51, "/cd/", false}, "Pfad=/cd/X.BMP"},
        {"%50/a %50b\r\nc\\d", {50, "/data", false}, "/data/a /data/b\r\nc/d"},
        {"a\n%4x\n%45y\nb\n", {4, "/cd/", true}, "a\nb\n"},
        {"I%4\\a.fi 4\n", {4, "", false}, "Ia.fi 4\n"},
        {"Bild=%8/BILDER/X.JPG\n", {8, "", false}, "Bild=X.JPG\n"},
        {"Bild=%8/BILDER/X.JPG\n", {8, "/cd/", true}, "Bild=BILDER/X.JPG\n"},
        {longLine + "%51x\n", {51, "/cd", false}, longLine + "/cd/x\n"},
        {longLine + longLine + "%4\nb", {4, "/cd", true}, "b"},
    };
    for (const auto& [text, placeholder, expected] : cases)
        EXPECT_EQ(withPlaceholderFilled(text, placeholder), expected);

    // Only lines of kind 1 get a companion, which keeps whatever follows the kind: `1 2` becomes
    // `4 2`.
    EXPECT_EQ(withFullTextIndexLines("Ia.ki 1 2\nIb.ki 2\nIc.KI 1"),
              "Ia.ki 1 2\nIA.FI 4 2\nIb.ki 2\nIc.KI 1\nIC.FI 4");
}

TEST(Licence, JoinsTheLinesOfAParagraphAndDropsAHeader) {
    const std::string path = support::sandboxPath("lizenz.lbx");
    // Nothing has been written yet, so the file is missing.
    EXPECT_TRUE(InstallShowLicense(path).error());

    const std::pair<const char*, const char*> cases[] = {
        {"Titel\r\n\r\na\r\nb\r\n\r\nc\r\n", "Titel\r\n a b\r\n\r\nc "},
        {"%Ja%Nein%Hilfe\r\na\nb", "a b"},
        {"%Ja\n", ""},
        {"%ohne Ende", "%ohne Ende"},
    };
    for (const auto& [file, text] : cases) {
        support::writeFile(path, file);
        EXPECT_EQ(InstallShowLicense(path).getLicenseText(), text);
    }
}

}  // namespace
