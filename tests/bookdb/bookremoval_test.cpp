/*
 * Removes books from a sandboxed database and checks which files vanish, what the list file
 * all_ld.ml then holds and what the loaded database still offers. Files and list are written
 * first, then loaded, then a book is removed by its short name. Deletions are found by listing the
 * whole sandbox before and after the call, so a loss outside the data folder shows up too.
 */
#include <unistd.h>

#include <filesystem>
#include <set>

#include "bookmaker/book/bookwriter.h"
#include "installation.h"
#include "support/filesizelimit.h"
#include "support/samplelibrary.h"

using testing::ElementsAre;

namespace {

using Names = std::set<std::string>;

class BookRemoval : public Installation {
protected:
    static Names allFiles() {
        Names names;
        for (const auto& file :
             std::filesystem::recursive_directory_iterator(support::sandboxPath()))
            names.insert(file.path());
        return names;
    }

    /// The names of the files that removing the book deletes.
    Names deletedBy(const char* book) {
        const Names before = allFiles();
        EXPECT_TRUE(database.RemoveLexiconFiles(book));
        const Names after = allFiles();

        Names deleted;
        // Whole paths are compared but only file names are kept, so two deleted files of the same
        // name in different folders would show as one.
        for (const std::filesystem::path file : before) {
            if (!after.contains(file)) deleted.insert(file.filename());
        }
        return deleted;
    }
};

TEST_F(BookRemoval, DeletesTheBooksFilesAndItsLine) {
    ASSERT_TRUE(bookmaker::writeLibrary(support::sampleBooks(), root));
    write("lex_upd.upd", "NEW:<<Bach>> 9 200000000\n");
    write("lex_upd.ki", "");
    ASSERT_TRUE(reload());
    S_result entry(kTextData, 31, 1);
    ASSERT_TRUE(database.getEntryData(&entry));
    // Taken while lex is still off. The +1 below proves that lex counts, so a return to this
    // number after the removal means it no longer does.
    const int othersActive = database.activeCount();
    ASSERT_TRUE(database.ActivateLexicon("lex"));
    ASSERT_EQ(database.activeCount(), othersActive + 1);
    database.activateAllLexicons(true);

    EXPECT_EQ(deletedBy("lex"),
              (Names{"lex.ld",      "lex.bof",    "lex.idx",      "lex_cap.bof",  "lex_cap.idx",
                     "lex.ki",      "lex.fi",     "lex.ka",       "lex.fa",       "lex.fsk",
                     "lex.fsr",     "lex.hic",    "lex.abk",      "lex_med.fsd",  "lex_med.fsi",
                     "lex_upd.upd", "lex_upd.ki", "16_LEX_a.bmp", "32_LEX_a.bmp", "57_LEX_a.bmp"}));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 wb.ld\n32 wbfremd.ld\n");
    EXPECT_FALSE(database.getEntryData(&entry));

    // It stays loaded, but nothing brings it back into a search.
    EXPECT_THAT(activeIds(), ElementsAre(7, 30, 32));
    EXPECT_EQ(database.activeCount(), othersActive);
    database.DeactivateLexicon("lex");
    EXPECT_FALSE(database.ActivateLexicon("lex"));
    EXPECT_EQ(database.activeCount(), othersActive);
    std::vector<std::string> names;
    database.SetDescriptions(names, true);
    EXPECT_THAT(names, ElementsAre("P", "WB", "WBFREMD"));
}

TEST_F(BookRemoval, AHostileDescriptionDeletesNothingOfOthers) {
    const std::string outside = support::homePath("thesis.txt");
    for (const std::string& path :
         {outside, root + "/tvres.dat", root + "/notes.txt", dataPath("tvres.fsd"),
          dataPath("good.ki"), dataPath("evil.ki"), support::homePath(".tolvane/data/history.dat")})
        support::writeFile(path, "precious");
    // Through this link, link/thesis.txt reaches a file outside the data folder without any .. in
    // its path.
    ASSERT_EQ(symlink(support::homePath().c_str(), dataPath("link").c_str()), 0);
    describe("good", "Igood.ki 1");
    // Claims files of another book, the list itself, kelvo files and paths that leave the folder.
    // Of all these only evil.ki, named after the book, may go, along with evil.ld.
    describe("evil",
             "Ievil.ki 1\nIgood.ki 1\nIgood.ld 1\nIall_ld.ml 1\nIkelvo.ki 1\nIkelvo.fi 1\n"
             "Dkelvo.pco 1 9\nDhistory.dat 1 9\nDtvres.dat 1 9\nD../notes.txt 1 9\n"
             "Dlink/thesis.txt 1 9\nXtvres\nD" +
                 outside + " 1 9");
    ASSERT_TRUE(loadList("30 good.ld\n31 evil.ld\nunread rest\n"));

    EXPECT_EQ(deletedBy("evil"), (Names{"evil.ld", "evil.ki"}));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 good.ld\nunread rest\n");
}

// Without a short name, the files named after it would be those of the default database, such as
// its lexicon.
TEST_F(BookRemoval, ABookWithoutAShortNameLeavesTheFilesNamedByAnExtensionAlone) {
    for (const char* shared : {".fsa", ".fi1", ".fi2", ".hlp", ".hic", ".abk"})
        write(shared, "shared");
    write("a.ki", "");
    write("a.ld", "Ia.ki 1\nDa 1 9\nE\n");
    ASSERT_TRUE(loadList("30 a.ld\n"));

    EXPECT_EQ(deletedBy(""), (Names{"a.ld", "a.ki"}));
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "");
}

TEST_F(BookRemoval, LeavesTheBookWholeUnlessItsLineIsGone) {
    write("a.ki", "");
    load(30, "a", "Ia.ki 1\nDa 1 9");
    // The list changes after loading, so book 30 is in memory but has no line any more. The call
    // still returns true, as deletedBy expects, yet deletes nothing.
    write("all_ld.ml", "31 b.ld\n");
    EXPECT_EQ(deletedBy("a"), Names{});

    write("all_ld.ml", "30 a.ld\n31 b.ld\n");
    // The temporary limit lives until the end of this full expression: it covers the removal and
    // is lifted before the checks below. The call then fails, and list, files and loaded state
    // stay as they were.
    const bool removed = (support::FileSizeLimit(3), database.RemoveLexiconFiles("a"));

    EXPECT_FALSE(removed);
    EXPECT_EQ(support::readFile(dataPath("all_ld.ml")), "30 a.ld\n31 b.ld\n");
    EXPECT_TRUE(support::exists(dataPath("a.ki")));
    EXPECT_FALSE(database.IsRemovedLexicon(30));
}

}  // namespace
