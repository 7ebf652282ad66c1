/*
 * Checks the table of message texts, the functions that load and format them, and ResString. The
 * texts are Latin-1, one byte for each character, while shown paths are UTF-8, so the path
 * functions convert the text and put the paths in at marked places.
 */
#include <gtest/gtest.h>

#include "base/messages/appstrings.h"
#include "base/messages/messageids.h"
#include "base/messages/messagetable.h"
#include "base/messages/pathtexts.h"
#include "base/messages/resstring.h"
#include "base/util/latin1.h"

namespace {

TEST(Messages, EveryIdGivesItsLatin1Text) {
    for (const auto& [id, expected] : messageTable()) {
        std::string text = "untouched";
        EXPECT_TRUE(loadString(text, id));
        EXPECT_EQ(text, expected);
        // C2 and C3 begin the UTF-8 forms of U+0080 to U+00FF, so either of them in a text points
        // to a missing conversion.
        EXPECT_EQ(text.find_first_of("\xC2\xC3"), text.npos) << id << " is UTF-8: it lacks _l1";
        EXPECT_EQ(text.find_first_of("\x01\x02\x03"), text.npos) << id << " holds a path's mark";
    }
    EXPECT_EQ(loadString(1), "You must select a test!");
    EXPECT_EQ(loadString(37), "B\374chertische");
    EXPECT_EQ(loadString(144), "Wollen Sie den Katalog\n%s\naus\n%s\nwirklich l\366schen?");
    EXPECT_EQ(loadString(23542), "Einzelanzeige des aktiven Artikels.");
    EXPECT_TRUE(loadString(msg::kEmergencyData).ends_with("werden!\\\\\n"));
}

TEST(Messages, AnUnknownIdIsNoError) {
    for (const int id : {-1, 0, 19, 2117, 20001, 23543}) {
        std::string text = "kept";
        // An unknown id leaves the caller's text alone here, while formatString() succeeds and
        // empties it.
        EXPECT_FALSE(loadString(text, id));
        EXPECT_EQ(text, "kept");
        EXPECT_TRUE(formatString(text, id, "argument"));
        EXPECT_EQ(text, "");
        EXPECT_STREQ(ResString(id).getString(), "");
    }
}

TEST(Messages, FormatArgumentsOfAnyLength) {
    std::string text;
    formatString(text, msg::kUpdateDate, 5, 2005);
    EXPECT_EQ(text, "1. 5. 2005");

    const std::string name(20'000, 'x');
    text = name;
    // text is the target and also the argument, so it must not be changed before the result is
    // complete.
    formatString(text, msg::kUpdateFileMissing, text.c_str());
    EXPECT_EQ(text, "Die Datei " + name + " konnte nicht gefunden werden.");
}

TEST(Messages, NameFilesAndFoldersAsTheyAreOnDisk) {
    // Bytes that are no UTF-8 are a name typed in Latin-1: overlong forms, surrogates, a character
    // cut short.
    const std::pair<std::string, std::string> paths[] = {
        {"/home/ana/Bücher/Диск 📚", "/home/ana/Bücher/Диск 📚"},
        {"/home/ana/B\xFC"
         "cher",
         "/home/ana/Bücher"},
        {"/\xC0\xAF", "/À¯"},
        {"/\xED\xA0\x80", "/í\u00A0\u0080"},
        {"/\xF0\x9F\x93", "/ð\u009F\u0093"},
    };
    // The bytes of an invalid sequence become one character each, so C0 AF is shown as À¯.
    for (const auto& [path, shown] : paths) {
        EXPECT_EQ(shownPath(path), shown) << path;
        EXPECT_EQ(formatWithPaths(findMessageText(msg::kBookInFolderNotOpened), "lost.ld", path),
                  "Das Buch lost.ld in " + shown + " konnte nicht geöffnet werden.")
            << path;
    }
    std::string text;
    formatString(text, msg::kUpdateDate, 5, 2005);
    // The Latin-1 text is converted before the path goes in, as converting the whole would garble
    // the path's UTF-8.
    EXPECT_EQ(withPaths("Ü "_l1 + text + ' ' + kPathMarks[0], {"/Диск"}), "Ü 1. 5. 2005 /Диск");
}

TEST(ResString, HoldsTheOutOfMemoryTextOnlyWhenMadeWithIt) {
    const char* outOfMemory = "Kein Speicher mehr verf\374gbar.";
    EXPECT_STREQ(ResString(msg::kOutOfMemory).getString(), outOfMemory);

    ResString holder(msg::kTreeRoot);
    // Asking for another text does not change the one held, as the next line shows.
    EXPECT_STREQ(holder.getString(msg::kOutOfMemory), outOfMemory);
    EXPECT_STREQ(holder.getString(), "Archiv");
}

}  // namespace
