/*
 * Writes small book descriptions by hand, loads them through the database and checks what the
 * loaded book holds, from texts and entry ranges to indexes, search fields, updates and the
 * folders its files come from. A test first puts files into the empty data directory that the
 * Installation fixture provides, then calls load or LoadLex and asks the database or the returned
 * book. Several queries depend on the database's cursor, the current book, which loading and
 * looking up names move. Loops that load one id repeatedly therefore unload all books before the
 * next round.
 */
#include <unistd.h>

#include <functional>
#include <tuple>

#include "bookdb/update/updateinfo.h"
#include "bookmaker/hierarchywriter.h"
#include "bookmaker/pagedfilewriter.h"
#include "installation.h"
#include "search/fields/searchfieldlist.h"

using testing::ElementsAre;

namespace {

using Description = Installation;

// Blanks before a line letter and the blank and carriage return behind the text are dropped, so "
// BTitel \r" gives "Titel". Nothing behind the E line is read, or the title would be "later".
TEST_F(Description, GivesABookItsTextsAndFiles) {
    write("text.bof", "");
    const auto& book =
        load(30, "a",
             "  BTitel \r\nCkurz\nclang\nHHeim\nHWurzel\nHmehr\nUeins\nUzwei\nUdrei\n"
             "SFRAnce\nV101\nXmedien\nYsuche\nQanything\n"
             "I%1text.ki 1 0 0 0 7\nIother.fi 4\n"
             "D%12text 1 -100 16 3\nDrest.pco 500 600 112 4 0 0 1005\nE\nBlater");

    // The short name and the file system come out in capitals. The first U line is the book's
    // address, the second the one for updates, and the third changes neither.
    EXPECT_EQ(std::tie(book.shortName, book.title, book.bookURL, book.updateURL, book.fileSystem),
              std::tuple("A", "Titel", "eins", "zwei", "MEDIEN"));
    EXPECT_EQ(std::tie(book.language, book.formatVersion), std::tuple(eFrench, 101));
    // Lookup by short name ignores blanks around it and its case: " a " finds the book that is
    // stored as "A".
    EXPECT_EQ(database.getCopyright(" a "), "kurz");
    EXPECT_EQ(database.getLongCopyright("a"), "lang");
    EXPECT_EQ(database.GetSpecialSearchSpecs(30), "suche");
    // The first two H lines become the home collection, which is reported together with the short
    // name, and the root collection. The third H line shows up in neither.
    EXPECT_EQ(database.GetHomeCollection(), "Heim @ A");
    EXPECT_EQ(database.GetRootCollection(30), "Wurzel");
    EXPECT_EQ(database.booksWithoutHierarchy(), 1);

    ASSERT_EQ(book.dataFiles.size(), 2u);
    EXPECT_EQ(book.dataFiles[0].name, dataPath("text.bof"));
    // The -100 in the data line does not become the end of the section as written. The section
    // runs from 1 through 111, both included, so 0 and 112 fall just outside it.
    for (const auto& [entryPoint, inside] :
         {std::pair(0, false), {1, true}, {111, true}, {112, false}})
        EXPECT_EQ(database.isInMainBookSection(30, entryPoint), inside) << entryPoint;
    // The order of arguments differs: getDataType takes the book id first, while
    // getSpecialDataType, isInvisibleInHierarchy and FindDataFile take the entry point first.
    // Entry 600 still belongs to the second data line, as its upper bound counts, and 601 has no
    // file.
    EXPECT_EQ(database.getDataType(30, 600), kObjectData);
    EXPECT_EQ(database.getSpecialDataType(500, 30), 1005);
    EXPECT_TRUE(database.isInvisibleInHierarchy(500, 30));
    EXPECT_EQ(database.FindDataFile(601, 30), nullptr);

    // The second data line gives the range to the index that is named like the first.
    ASSERT_EQ(book.indexFiles.size(), 2u);
    const S_IndexFile& index = book.indexFiles[0];
    EXPECT_EQ(std::tie(index.type, index.extraValue, index.firstEntry, index.lastEntry),
              std::tuple(1, 7, 1u, 111u));
    // No data line is named like "other", so this index gets no range and does not even hold entry
    // 1.
    EXPECT_FALSE(book.indexFiles[1].holds(1));
}

TEST_F(Description, SaysWhyItIsRefused) {
    // The end line is missing here, so the file is written directly; describe would add one.
    write("cut.ld", "KCUT");
    // The version alone is no reason to refuse a book: the zlw book further down loads with a bare
    // V102.
    describe("newer", "V102 0");
    // The book's files would be looked for outside the data directory, or in a folder of it.
    write("outside.ld", "K../../outside\nE\n");
    write("below.ld", "Ksub/below\nE\n");
    // The two descriptions with a slash in their K line do have an end line, yet they are reported
    // with the same error as the one that was cut off.
    for (const auto& [name, error] : {std::pair("gone.ld", LoadError::NotReadable),
                                      {"cut.ld", LoadError::NoEndLine},
                                      {"outside.ld", LoadError::NoEndLine},
                                      {"below.ld", LoadError::NoEndLine},
                                      {"newer.ld", LoadError::Incompatible}}) {
        EXPECT_FALSE(database.LoadLex(name, 30, true));
        EXPECT_EQ(database.loadError(), error) << name;
    }
    // A refused description leaves no book behind. Book 7 is in the list without having been
    // loaded by the test.
    EXPECT_THAT(loadedIds(), ElementsAre(7));
}

TEST_F(Description, IsNotDamagedWithoutAShortName) {
    write("nameless.ld", "BOhne Namen\nE\n");
    EXPECT_TRUE(database.LoadLex("nameless.ld", 31, true));
    EXPECT_EQ(database.loadError(), LoadError::None);
}

TEST_F(Description, OneEditionOfOneTitleGetsTheUpdateField) {
    for (const int version : {101, 102}) {
        database.UnloadLexicons();
        std::vector<SearchField> fields, values;
        // Both rounds use the same G lines, so the version is the sole difference. The two lines
        // with a capital G give two fields and the one with a small g gives one value; version 102
        // adds a third field, 2 + 1 = 3.
        load(30, "zlw", 'V' + std::to_string(version) + "\nGA|a|S\nGB|b|L\ngB|x|X")
            .searchFields->getLists(fields, values);
        EXPECT_EQ(fields.size(), version == 102 ? 3u : 2u);
        EXPECT_EQ(values.size(), 1u);
    }
}

TEST_F(Description, AUserBooksFulltextIndexCountsOnceItHoldsKeys) {
    for (const std::size_t size : {1023, 1024}) {
        database.UnloadLexicons();
        // The bytes are all zero, so the size alone decides: 1023 bytes are too few and 1024 are
        // enough. The description names just the .ki file, and the full-text index is found beside
        // it.
        write("userbk0.fi", std::string(size, '\0'));
        load(10, "userbk0", "Iuserbk0.ki 1 0");

        C_LexDescription::IndexFileIterator index;
        EXPECT_EQ(database.FindIndexFile(index, 10, kFulltextIndex), size == 1024);
    }
}

TEST_F(Description, FilesAreTakenFromTheFirstFolderThatHasThem) {
    // A path comes back even when no such file exists, so a caller that needs the file must look
    // at readable.
    EXPECT_EQ(C_LexDescription::getExistingFileName("x", "ki", "sub"), root + "/sub/x.ki");
    EXPECT_FALSE(C_LexDescription::findExistingFile("x", "ki", "sub").readable);

    // The folders go from the last choice to the first. Files of earlier rounds stay in place, so
    // the newest one must win over all those before it.
    for (const std::string& path : {support::homePath(".tolvane/x.ki"), root + "/x.ki",
                                    dataPath("x.ki"), support::homePath(".tolvane/data/x.ki")}) {
        support::writeFile(path, "");
        // The name is lowered, its own extension is replaced and the dot before the new one is
        // optional: "X.OLD" with ".KI" becomes x.ki.
        EXPECT_EQ(C_LexDescription::getExistingFileName("X.OLD", ".KI"), path);
        EXPECT_EQ(C_LexDescription::getExistingFileName("X", "KI", {}, true), path);
        const C_LexDescription::ExistingFile found = C_LexDescription::findExistingFile("X", "KI");
        EXPECT_EQ(found.path, path);
        EXPECT_TRUE(found.readable);
    }
}

// Only a file is a book's file: a folder of its name is passed over, as is a link that leads to a
// folder or nowhere, also where the kept listing of the folder has seen a file of that name.
TEST_F(Description, FilesAreNeitherFoldersNorLinksToThem) {
    const std::string first = support::homePath(".tolvane/data/x.ki");
    const std::string next = dataPath("x.ki");
    support::writeFile(next, "");
    support::makeFolder(support::homePath(".tolvane/data/Folder"));
    // The returned step keeps a reference to first and a bare pointer to the target, so both
    // strings must live until the loop below has run.
    const auto linkTo = [&](const char* target) {
        return [&first, target] { ASSERT_EQ(::symlink(target, first.c_str()), 0); };
    };
    const std::tuple<const char*, std::function<void()>, bool> steps[] = {
        {"a file", [&] { support::writeFile(first, ""); }, true},
        {"a folder in its place", [&] { support::makeFolder(first); }, false},
        {"a link to a folder", linkTo("Folder"), false},
        {"a link that leads nowhere", linkTo("nowhere"), false},
        {"a link to a file", linkTo(next.c_str()), true},
        {"a file again", [&] { support::writeFile(first, ""); }, true},
    };
    for (const auto& [step, make, taken] : steps) {
        ::remove(first.c_str());
        // The name has to be free at this point, as symlink fails on one that exists. The remove
        // before it clears links and empty folders as well as files.
        make();
        EXPECT_EQ(C_LexDescription::getExistingFileName("x", "ki"), taken ? first : next) << step;
    }
}

TEST_F(Description, TheCursorEndsOnTheBookOrElseOnTheFirstOne) {
    load(8, "u");
    load(10, "u0");
    load(30, "a");

    // Looking up a name also moves the cursor, here to book 10, and -1 then stands for the current
    // book. Asking whether an id exists leaves the cursor where it is, whereas a failed name
    // lookup sends it to the first book, 7.
    EXPECT_EQ(database.GetLexId(" u0 "), 10);
    EXPECT_EQ(database.GetShortLexName(-1), "U0");
    EXPECT_FALSE(database.LexiconAlreadyExists(31));
    EXPECT_EQ(database.Lexicon().id, 10);
    EXPECT_EQ(database.GetLexId("none"), -1);
    EXPECT_EQ(database.Lexicon().id, 7);

    EXPECT_EQ(database.userBooksInstalled(false), 1);
    EXPECT_EQ(database.userBooksInstalled(true), 2);
    EXPECT_EQ(database.commercialBooksInstalled(), 1);
    database.UnloadLexicons();
    // With no books left, Lexicon still returns a book, whose id is 0.
    EXPECT_EQ(database.Lexicon().id, 0);
}

TEST_F(Description, AnUpdateIsReadAnewAndLetGoWhenItIsGone) {
    using bookmaker::ContentsNode;
    const auto contents = ContentsNode::collection(
        "A", {bookmaker::groupedSection("A-Z", {ContentsNode::document("Aal", 4)})});
    const auto installUpdate = [this](const std::string& text) {
        write("a_upd.upd", "NEW:<<Bach>> 9 200000000\n");
        ASSERT_TRUE(bookmaker::writePagedFile(dataPath("a_upd.bof"), text));
    };
    // The update and the contents must be there before the book is loaded, since loading reads
    // them without a call to loadUpdateInfo.
    installUpdate("@1Bach");
    ASSERT_TRUE(bookmaker::writeHierarchy(dataPath("a.hic"), contents));
    load(30, "a", "Ia.ki 1\nDa 1 20");

    // The entry point is far beyond the book's own range of 1 to 20, so its title and text can
    // come only from the update.
    S_result entry(kTextData, 30, 200000000);
    EXPECT_EQ(database.getTitle(&entry), "Bach");
    EXPECT_STREQ(database.getEntryData(&entry), "@1Bach");

    // The container is replaced under the same name, so loadUpdateInfo must let go of what was
    // read from the old one, or the old text would come back.
    installUpdate("@1Bach, der kleine Fluss");
    ASSERT_TRUE(database.loadUpdateInfo("a"));
    EXPECT_STREQ(database.getEntryData(&entry), "@1Bach, der kleine Fluss");

    // Removing the list is enough to end the update, although its container a_upd.bof stays. The
    // hierarchy then drops its update data and the entry falls back to the general title.
    unlink(dataPath("a_upd.upd").c_str());
    EXPECT_FALSE(database.loadUpdateInfo("a"));
    EXPECT_EQ(database.hierarchy(30)->updateInfo(), nullptr);
    EXPECT_EQ(database.getTitle(&entry), "Tolvane Eintrag");
}

}  // namespace
