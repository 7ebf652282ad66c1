#include "personal/history/localhistory.h"

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "facade/objects/transientanchors.h"
#include "storage/files/datafilenames.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

namespace {

constexpr char kFile[] = "tabhistory000.dat";

class TabHistory : public support::EngineTest {
protected:
    static ObjectPtr word(const char* title) { return entry("WB", title); }

    static LocalHistory historyOf(const ObjectList& entries, int capacity = 20) {
        LocalHistory history(capacity);
        for (const ObjectPtr& object : entries)
            history.add(object);
        return history;
    }

    /// All titles from the oldest on, the current one in brackets.
    static std::string walk(LocalHistory history) {
        if (!history.getCurrent()) return history.canUndo() || history.canRedo() ? "..." : "";
        std::string titles = '[' + history.getCurrent()->Title() + ']';
        for (LocalHistory back = history; back.canUndo();)
            titles = back.undo()->Title() + (' ' + titles);
        while (history.canRedo())
            titles += ' ' + history.redo()->Title();
        return titles;
    }
};

TEST_F(TabHistory, KeepsTheLatestStepsAndForgetsTheWayForwardOnANewEntry) {
    LocalHistory history = historyOf({word("Haus"), word("Dach"), word("Turm"), word("Fluss")}, 2);
    EXPECT_EQ(walk(history), "Dach Turm [Fluss]");
    EXPECT_FALSE(history.redo());

    history.undo();
    history.undo();
    EXPECT_FALSE(history.undo());
    EXPECT_FALSE(history.add(word("Dach")));
    EXPECT_FALSE(history.add({}));
    EXPECT_EQ(walk(history), "[Dach] Turm Fluss");

    EXPECT_TRUE(history.add(word("Haus")));
    EXPECT_EQ(walk(history), "Dach [Haus]");
}

TEST_F(TabHistory, ComesBackFromTheUsersFolderInTheNextRun) {
    {
        LocalHistory history = historyOf({word("Haus"), specialCollection(CollectionType::BOOK),
                                          createAnchorObject("", "", entryId("WB", "Dach")),
                                          entry("LEX", "Hanse"), word("Turm")});
        history.undo();
        ASSERT_TRUE(history.save(kFile));
    }
    EXPECT_TRUE(fileExists(GetFullWriteFileName(kFile, {}, "data")));
    EXPECT_FALSE(fileExists(GetFullReadFileName(kFile, {}, "data")));
    restart();

    LocalHistory history(20);
    EXPECT_TRUE(history.load(kFile));
    EXPECT_EQ(walk(history), "Haus Dach [Hanse] Turm");
    EXPECT_FALSE(history.load("tabhistory001.dat"));
    EXPECT_EQ(walk(history), "");

    support::makeFolder(GetFullWriteFileName("blocked", {}, "data"));
    EXPECT_FALSE(history.save("blocked"));
}

TEST_F(TabHistory, KeepsItsOrderWhenTheCurrentEntryIsGone) {
    const ObjectPtr gone = createAnchorObject("Weg", "", "0x00000001@gone");
    const std::pair<ObjectList, const char*> cases[] = {
        {{word("Haus"), word("Dach"), gone, word("Turm")}, "Haus [Dach] Turm"},
        {{gone, word("Turm")}, "[Turm]"},
    };
    for (const auto& [entries, expected] : cases) {
        LocalHistory history = historyOf(entries);
        history.undo();
        ASSERT_TRUE(history.save(kFile));
        EXPECT_TRUE(history.load(kFile));
        EXPECT_EQ(walk(history), expected);
    }
}

TEST_F(TabHistory, ReadsWhatADamagedFileStillHolds) {
    const auto line = [](const char* title, const std::string& rest = "\x96title\n") {
        return 'D' + entryId("WB", title) + rest;
    };
    const std::string header = "history undo=2 redo=1\n";
    const std::string gone = "D0x00000001@gone\x96title\n";
    const std::pair<std::string, const char*> cases[] = {
        {header + line("Haus", '\x96' + std::string(900, 'x') + '\n') + line("Dach", " \r\n") +
             line("Turm") + line("Fluss", ""),
         "Dach Turm [Haus] Fluss"},
        {header + line("Haus") + gone + line("Dach") + line("Turm") + line("Fluss"),
         "Dach [Haus] Turm"},
        {"history undo=1\n" + line("Haus") + line("Dach"), "[Haus]"},
        {"history undo=2000000000 redo=-1\n" + line("Haus") + line("Dach"), "Dach [Haus]"},
        {"history undo=3 redo=2\n" + line("Dach") + line("Haus") + gone + line("Haus") + gone +
             line("Dach"),
         "Haus [Dach]"},
        {header + gone + line("Haus"), ""},
        {"", ""},
    };
    const std::string path = GetFullWriteFileName(kFile, {}, "data");
    ASSERT_TRUE(createParentDirectoryIfNecessary(path));
    for (const auto& [text, expected] : cases) {
        ASSERT_TRUE(replaceWholeFile(path, text));
        LocalHistory history(20);
        EXPECT_EQ(history.load(kFile), *expected != '\0');
        EXPECT_EQ(walk(history), expected);
    }
}

TEST_F(TabHistory, ForgetsAnEntryOrABookForGood) {
    LocalHistory history = historyOf(
        {word("Haus"), entry("LEX", "Hanse"), word("Dach"), word("Haus"), entry("LEX", "Alpen")});
    history.undo();

    EXPECT_TRUE(history.removeReferenceToObject(word("Haus")));
    EXPECT_EQ(walk(history), "Hanse [Dach] Alpen");
    EXPECT_FALSE(history.removeReferencesToObjects("WBFREMD"));
    EXPECT_TRUE(history.removeReferencesToObjects("lex"));
    EXPECT_EQ(walk(history), "[Dach]");
}

// A step back or forward always leads to another entry.
TEST_F(TabHistory, ForgettingBringsNoEntryNextToItself) {
    LocalHistory history = historyOf({word("Haus"), entry("LEX", "Hanse"), word("Haus"),
                                      word("Dach"), entry("LEX", "Alpen"), word("Dach"),
                                      entry("LEX", "Hanse"), word("Dach"), word("Turm")});
    for (int step = 0; step < 4; ++step)
        history.undo();
    EXPECT_TRUE(history.removeReferencesToObjects("LEX"));
    EXPECT_EQ(walk(history), "Haus [Dach] Turm");
}

}  // namespace
